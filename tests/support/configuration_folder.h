#pragma once

#include <QString>

// Makes the program keep its configuration file in this folder, through the environment variable
// the system names the user's configuration folder with, so that each test has its own.
void UseConfigurationFolder(const QString &folder);
