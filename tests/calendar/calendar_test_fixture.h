#pragma once

#include "fixture_database.h"
#include "module1.h"
#include "qt_printers.h"
#include "recording_prompts.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Every test starts from a fresh data module, in its own scratch folder, with its own
// configuration folder, and with prompts that answer for the user.
class CalendarTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scratch.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch.filePath("config")));
        Module1::ResetForTesting();
        Module1::SetUserPrompts(&prompts);
        previousDirectory = QDir::currentPath();
    }
    void TearDown() override {
        Module1::ResetForTesting();
        Module1::SetUserPrompts(nullptr);
        QDir::setCurrent(previousDirectory);
    }

    QString pathOf(const QString &name) const { return scratch.filePath(name); }

    // Writes the fixture and makes it the configured database.
    void useCalendar(const CalendarFixture &fixture, const QString &name = "calendar.mdb") {
        WriteCalendarDatabase(pathOf(name), fixture);
        Module1::DatabasePath = pathOf(name);
    }

    QStringList saintLines() const {
        QStringList lines;
        for (int i = 1; i <= Module1::RowCount; ++i)
            lines << Module1::SaintLine(i);
        return lines;
    }

    QTemporaryDir scratch;
    RecordingPrompts prompts;
    QString previousDirectory;
};
