#pragma once

// The program's name, version and icon, and the desktop entry it belongs to, so that the desktop
// and software centres show its windows as this program's. Set once, before the first window.
void IdentifyProgram();
