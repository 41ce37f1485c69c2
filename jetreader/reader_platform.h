#pragma once

#include <string>

// What the reader needs of its system beyond libmdb, one small function each.

// Removes a variable from the reader's environment.
void ForgetVariable(const char *name);

// A descriptor of its own for what standard output was, in binary mode, while standard output
// itself goes where standard error goes. -1 when that cannot be done.
int TakeStandardOutput();

// Whether the path names a file without depending on the current folder.
bool IsAbsolutePath(const char *path);

// Whether the path names a regular file (no folder or device), however long the path.
bool IsRegularFile(const char *path);

// The name under which libmdb, which opens files through the C library's 8-bit calls, finds the
// file at path; empty when there is none (a path too long for those calls, on a volume that keeps
// no short names).
std::string NameForLibmdb(const char *path);
