#pragma once

#include <memory>

// Qt's file dialog keeps settings of its own (the folders visited, its columns, its sidebar),
// shared by every Qt program: it reads them when it is made and writes them when it is destroyed.
// The program keeps no settings but its configuration file, so while an instance lives a dialog
// reads none and, once destroyed before the instance, has left none: make the instance first.
class NoDialogSettings {
public:
    NoDialogSettings();
    ~NoDialogSettings();
    NoDialogSettings(const NoDialogSettings &) = delete;
    NoDialogSettings &operator=(const NoDialogSettings &) = delete;

private:
    struct Kept;
    std::unique_ptr<Kept> kept_;
};
