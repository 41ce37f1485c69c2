// The configuration file on Windows: the path in an 8-bit code page, as the earlier program wrote
// it, or in UTF-8 behind a byte-order mark when the code page cannot hold it. Where the file lives
// (the user's application data, then C:\Kelvaran.CFG) is checked by the installer's end-to-end
// test under Wine, which owns a whole Wine prefix.

#include "configuration_line.h"
#include "configuration_text_windows.h"

#include <gtest/gtest.h>

namespace {

using namespace ConfigurationText;

struct CodePageCase {
    const char *name;
    unsigned codePage;
    QString path;
    QByteArray bytes;
};

TEST(WindowsConfigurationText, PathsOfEarlierProgramsReadAndWriteInTheirCodePage) {
    const CodePageCase cases[] = {
        {"Cyrillic in 1251", 1251, u"C:\\Календари\\Святцы.mdb"_qs,
         "C:\\\xCA\xE0\xEB\xE5\xED\xE4\xE0\xF0\xE8\\\xD1\xE2\xFF\xF2\xF6\xFB.mdb"},
        {"accented in 1252", 1252, u"C:\\Données\\Église.mdb"_qs,
         "C:\\Donn\xE9"
         "es\\\xC9glise.mdb"},
        {"plain in 1252", 1252, u"C:\\Kelvaran\\KelvaranCalender.mdb"_qs,
         "C:\\Kelvaran\\KelvaranCalender.mdb"},
    };
    for (const CodePageCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodePathIn(c.bytes, false, c.codePage), c.path);
        const Encoded encoded = EncodePathIn(c.path, c.codePage);
        EXPECT_FALSE(encoded.markedUtf8);
        EXPECT_EQ(encoded.bytes, c.bytes);
    }
}

TEST(WindowsConfigurationText, PathTheCodePageCannotHoldIsWrittenInMarkedUtf8) {
    const QString georgian = u"C:\\კალენდარი\\Калентарь.mdb"_qs;
    for (const unsigned codePage : {1251u, 1252u}) {
        const Encoded encoded = EncodePathIn(georgian, codePage);
        EXPECT_TRUE(encoded.markedUtf8);
        EXPECT_EQ(encoded.bytes, georgian.toUtf8());
        EXPECT_EQ(DecodePathIn(encoded.bytes, true, codePage), georgian);
    }
    // No best-fit look-alike: "ł" is not written as "l" in 1252, which would name another file.
    EXPECT_TRUE(EncodePathIn(u"C:\\Łódź.mdb"_qs, 1252).markedUtf8);
}

TEST(WindowsConfigurationText, MarkedLineIsReadAsUtf8WhateverTheCodePage) {
    const QByteArray content = "\xEF\xBB\xBF\"C:\\\xE1\x83\x99.mdb\"\r\n";
    EXPECT_EQ(Module1::DecodeConfiguration(content), u"C:\\ კ.mdb"_qs.remove(3, 1));
    const QString plain = "C:\\Kelvaran\\KelvaranCalender.mdb";
    EXPECT_EQ(Module1::EncodeConfiguration(plain), "\"C:\\Kelvaran\\KelvaranCalender.mdb\"\r\n");
}

} // namespace
