#include "file_permissions.h"

// Windows keeps no Unix file modes, and Wine, which runs these tests, grants what the Unix user
// may: a folder cannot be made read-only for the program here. Its tests read such a folder as
// any other one.
ModesEnforced::ModesEnforced() = default;
ModesEnforced::~ModesEnforced() = default;

ReadOnlyFolder::ReadOnlyFolder(const QString &path)
    : folder(path) {}
ReadOnlyFolder::~ReadOnlyFolder() = default;
