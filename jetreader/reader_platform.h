#pragma once

// What the reader needs of its system beyond libmdb, one small function each.

// Removes a variable from the reader's environment.
void ForgetVariable(const char *name);

// A descriptor of its own for what standard output was, in binary mode, while standard output
// itself goes where standard error goes. -1 when that cannot be done.
int TakeStandardOutput();

// Whether the path names a file without depending on the current folder.
bool IsAbsolutePath(const char *path);
