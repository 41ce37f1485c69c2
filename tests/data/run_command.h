#pragma once

#include <string>
#include <vector>

struct CommandResult {
    int exitCode = -1;  // -1 when the command did not end normally
    std::string output; // standard output and standard error, interleaved
};

// Runs a program with its arguments, without a shell, and waits for it.
CommandResult RunCommand(const std::vector<std::string> &arguments);
