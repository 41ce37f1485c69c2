#include "calendar_test_fixture.h"
#include "text_folding.h"

namespace {

using namespace Module1;

class NameLookupTest : public CalendarTest {
protected:
    void SetUp() override {
        CalendarTest::SetUp();
        useCalendar({.saint = {
                         {1, 1, "Basil the Great, Archbishop of Caesarea"},
                         {12, 12, "Spyridon the Wonderworker"},
                         {12, 12, "Σπυρίδων ο Θαυματουργός"},
                         {2, 1, "Серафим Саровский"},
                         {19, 1, "Ёлка, a test of Cyrillic accents"},
                         {5, 3, "Saint's Day of a Town"},
                         {6, 3, "100% of the Forty"},
                         {7, 3, "Under_score"},
                         {8, 3, QVariant()},
                         {3, 2, "Bäsil of Example, a second Basil"},
                     }});
    }
    QStringList lookUp(const QString &typed) {
        SearchSaintsByName(typed);
        return saintLines();
    }
};

TEST_F(NameLookupTest, TypedTextIsABoundParameterNeverPartOfTheQuery) {
    SearchSaintsByName("Saint's");
    EXPECT_EQ(QuerySql, "SELECT [Day], [Month], [sText] FROM SAINT WHERE BeginsWith([sText], ?) "
                        "ORDER BY [Month], [Day];");
    EXPECT_EQ(saintLines(), QStringList{"05 03 Saint's Day of a Town"});
}

struct PrefixCase {
    const char *name;
    QString typed;
    QStringList lines;
};

TEST_F(NameLookupTest, MatchesTheBeginningIgnoringCaseAndAccents) {
    const QStringList basils = {"01 01 Basil the Great, Archbishop of Caesarea",
                                "03 02 Bäsil of Example, a second Basil"};
    const PrefixCase cases[] = {
        {"exact case", "Basil", basils},
        {"lower case", "basil", basils},
        {"upper case", "BASIL", basils},
        {"accent typed", "Basíl", basils},
        {"one letter", "s", {"05 03 Saint's Day of a Town", "12 12 Spyridon the Wonderworker"}},
        {"Greek without accents", "σπυριδων", {"12 12 Σπυρίδων ο Θαυματουργός"}},
        {"Greek capitals", "ΣΠΥΡΊΔΩΝ Ο", {"12 12 Σπυρίδων ο Θαυματουργός"}},
        {"Cyrillic lower case", "серафим", {"02 01 Серафим Саровский"}},
        {"Cyrillic without its accent", "елка", {"19 01 Ёлка, a test of Cyrillic accents"}},
        {"percent is a character", "100%", {"06 03 100% of the Forty"}},
        {"underscore is a character", "Under_", {"07 03 Under_score"}},
        {"quote then more", "Saint's D", {"05 03 Saint's Day of a Town"}},
        {"whole text", "Under_score", {"07 03 Under_score"}},
    };
    for (const PrefixCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lookUp(c.typed), c.lines);
    }
    EXPECT_TRUE(prompts.messages.isEmpty());
}

// Pasted text often carries them, and a calendar's text may too.
TEST_F(NameLookupTest, InvisibleFormatCharactersAreIgnoredOnBothSides) {
    const QStringList basils = {"01 01 Basil the Great, Archbishop of Caesarea",
                                "03 02 Bäsil of Example, a second Basil"};
    const struct {
        const char *name;
        QString typed;
    } cases[] = {
        {"right-to-left mark first", QString::fromUtf16(u"\u200FBasil")},
        {"zero-width space inside", QString::fromUtf16(u"Ba\u200Bsil")},
        {"joiners and a word joiner", QString::fromUtf16(u"B\u200C\u200Da\u2060sil")},
        {"byte-order mark", QString::fromUtf16(u"\uFEFFbasil")},
        {"left-to-right mark last", QString::fromUtf16(u"basil\u200E")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lookUp(c.typed), basils);
    }
    EXPECT_TRUE(TextFolding::BeginsWithFolded("Nic\u200Bholas", TextFolding::Fold(u"Nicholas")));
}

TEST_F(NameLookupTest, TextThatMatchesNothingShowsTheMessage) {
    const QStringList nothing = {"Under_scores",     "1000",      "%", "_", "'", "B%",
                                 "Basil' OR 1=1 --", "Σπυρίδωνα", "\n"};
    for (const QString &typed : nothing) {
        SCOPED_TRACE(typed.toStdString());
        EXPECT_TRUE(lookUp(typed).isEmpty());
        EXPECT_EQ(RowCount, 0);
    }
    EXPECT_EQ(prompts.messages.size(), nothing.size());
}

TEST_F(NameLookupTest, EmptyTextListsEveryRowWithATextByMonthThenDay) {
    const QStringList lines = lookUp("");
    EXPECT_EQ(lines,
              (QStringList{"01 01 Basil the Great, Archbishop of Caesarea",
                           "02 01 Серафим Саровский", "19 01 Ёлка, a test of Cyrillic accents",
                           "03 02 Bäsil of Example, a second Basil", "05 03 Saint's Day of a Town",
                           "06 03 100% of the Forty", "07 03 Under_score",
                           "12 12 Spyridon the Wonderworker", "12 12 Σπυρίδων ο Θαυματουργός"}));
}

TEST(TextFolding, FoldsCaseAccentsLigaturesAndSharpS) {
    using TextFolding::BeginsWithFolded;
    using TextFolding::Fold;
    EXPECT_TRUE(BeginsWithFolded("Straße", Fold(u"STRASS")));
    EXPECT_TRUE(BeginsWithFolded("Straße", Fold(u"stras")));
    EXPECT_TRUE(BeginsWithFolded("ﬁnbarr", Fold(u"Fin")));
    EXPECT_TRUE(BeginsWithFolded("E\xCC\x81tienne", Fold(u"étienne"))); // decomposed accent
    EXPECT_TRUE(BeginsWithFolded("ΆΓΙΟΣ", Fold(u"αγιος")));
    EXPECT_TRUE(BeginsWithFolded("𝐀bc", Fold(u"ab"))); // outside the Basic Multilingual Plane
    EXPECT_FALSE(BeginsWithFolded("Bas", Fold(u"Basil")));
    EXPECT_TRUE(BeginsWithFolded("", Fold(u"")));
}

// Comparing a row byte by byte, ASCII without decoding, agrees with folding the whole row: for
// every text, each fold of a beginning of every text is found exactly where the whole fold
// begins with it.
TEST(TextFolding, RowComparisonAgreesWithFoldingTheWholeRow) {
    using TextFolding::BeginsWithFolded;
    using TextFolding::Fold;
    const QString texts[] = {"Nicholas of Myra",
                             "NICHOLAS",
                             "nich",
                             "Nïcholas",
                             "Straße",
                             "STRASSE",
                             "ﬁnbarr",
                             "E\u0301tienne",
                             "Étienne",
                             "Σπυρίδων",
                             "ΣΠΥΡΊΔΩΝ",
                             "Ёлка",
                             "Елка",
                             "Серафим",
                             "İstanbul",
                             "ıstanbul",
                             "Istanbul",
                             "Ni\u200Bcholas",
                             "\u200ENich",
                             "a\u00ADb",
                             "100% of the Forty",
                             "Under_score",
                             "𝐀bc",
                             "Abc",
                             "П'ятниця",
                             "П\u2019ятниця",
                             "П\u02BCятниця"};
    for (const QString &text : texts) {
        const QByteArray row = text.toUtf8();
        const std::u32string wholeFold = Fold(text);
        for (const QString &other : texts)
            for (qsizetype length = 0; length <= other.size(); ++length) {
                const std::u32string prefix = Fold(QStringView(other).first(length));
                EXPECT_EQ(BeginsWithFolded({row.constData(), size_t(row.size())}, prefix),
                          wholeFold.starts_with(prefix))
                    << text.toStdString() << " / " << other.first(length).toStdString();
            }
    }
}

TEST(TextFolding, AnApostropheMatchesHoweverItIsWritten) {
    using TextFolding::BeginsWithFolded;
    using TextFolding::Fold;
    for (const char *written : {"П'ятниця", "П\u2019ятниця", "П\u02BCятниця"})
        for (const char16_t *typed : {u"п'ятниця", u"п\u2019ятниця", u"п\u02BCятниця"})
            EXPECT_TRUE(BeginsWithFolded(written, Fold(typed))) << written;
    EXPECT_FALSE(BeginsWithFolded("Пятниця", Fold(u"п'ятниця")));
}

TEST(TextFolding, MalformedUtf8NeverMatchesPastItsEnd) {
    using TextFolding::BeginsWithFolded;
    using TextFolding::Fold;
    const std::string cut("Ab\xE2\x82", 4);    // a three-byte character cut short
    const std::string stray("\x80\xFFz", 3);   // bytes that begin nothing
    const std::string overlong("\xC0\xAF", 2); // "/" written the long way
    EXPECT_TRUE(BeginsWithFolded(cut, Fold(u"ab")));
    EXPECT_FALSE(BeginsWithFolded(cut, Fold(u"ab€")));
    EXPECT_TRUE(BeginsWithFolded(stray, Fold(u"\uFFFD\uFFFDz")));
    EXPECT_FALSE(BeginsWithFolded(overlong, Fold(u"/")));
}

} // namespace
