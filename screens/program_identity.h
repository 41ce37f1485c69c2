#pragma once

#include <QIcon>

// The program's name, version and icon, and the desktop entry it belongs to, so that the desktop
// and software centres show its windows as this program's. Set once, before the first window.
void IdentifyProgram();

// The icon built into the program: the picture the desktop shows, in the one form (a drawing, or
// pictures at fixed sizes) that the system's Qt can show without a plugin it lacks.
QIcon BuiltInProgramIcon();
