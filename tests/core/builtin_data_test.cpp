// The lines of a new results database, checked through the row
// layout of the results database rather than through the built-in table itself.
#include "logic/builtin_data.h"
#include "logic/lookups.h"
#include "logic/text.h"

#include <QDate>
#include <QMap>
#include <QSet>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the line list that core::BuiltInDatabaseRows builds for a new results database, reading
// each line by its position. The list has three header lines, then four 31-line group blocks: a
// caption, then six matches, each with a fixture line, two team lines and two empty goals lines.
// After these come a standings section with one caption and four placeholder lines per group, and
// three knockout captions each followed by empty lines. The helpers turn a language, or a group,
// match and place, into a context or a 1-based line number, so every test works against the same
// layout. kRows is the full length expected for both accepted languages.
constexpr int kRows = 165;

core::BuiltInContext contextFor(const QString& language)
{
    // The placeholder text uses the same case-insensitive language test, so "it" also gets the
    // Italian one; the URL, version and doc type are the values row 1 is checked against in
    // SpotRows.
    return {
        .appLanguage = language,
        .daStabilireTxt = fw::TextEqual(language, "IT") ? "(da stabilire)" : "(not fixed)",
        .webSiteURL = "http://www.example.org/brisko2008/",
        .appVersion = "1.0",
        .docType = "brisko2008onlinedb",
        .timeZoneSecondsDiff = 0,
    };
}

// Row i of the new file (rows count from 1).
std::string row(const QStringList& rows, int i)
{
    return rows.at(i - 1).toStdString();
}

int matchRow(int g, int k)
{
    return 31 * g - 26 + 5 * k;
}
// Standings line for place p (0 to 3) of group g; the group captions sit at 129, 134, 139 and 144,
// so group 1 place 0 is 130 and group 4 place 3 is 130+15+3=148, the last line before the
// quarter-final caption.
int groupOrderRow(int g, int p)
{
    return 130 + 5 * (g - 1) + p;
}

// Third argument of FlagPictureName, indexed by the language loop counter: 0 for the Italian file,
// 1 for the English one.
const QString kDrawMarker[] = {"pareggio ?!!!", "draws ?!!!"};

} // namespace

TEST(BuiltInData, LineCountByLanguage)
{
    struct Case {
        const char* language;
        int lines;
    };
    // clang-format off
    const Case cases[] = {
        {"IT", kRows},
        {"EN", kRows},
        {"it", kRows}, // the one text equality ignores letter case
        {"En", kRows},
        {"FR", 0}, // neither language test holds: the file gets no lines
        {"", 0},
        {"ITA", 0},
        {" EN", 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // A recognised code must give the full list and any other code an empty one; there is no
        // fallback to a default language.
        EXPECT_EQ(core::BuiltInDatabaseRows(contextFor(c.language)).size(), c.lines);
    }
}

TEST(BuiltInData, LowerCaseLanguagePicksTheSameLines)
{
    // Stronger than the count test: lower-case codes must give the identical list, line for line,
    // not just the same length.
    EXPECT_EQ(core::BuiltInDatabaseRows(contextFor("it")), core::BuiltInDatabaseRows(contextFor("IT")));
    EXPECT_EQ(core::BuiltInDatabaseRows(contextFor("en")), core::BuiltInDatabaseRows(contextFor("EN")));
}

TEST(BuiltInData, SpotRows)
{
    struct Case {
        int row;
        const char* italian;
        const char* english;
    };
    // Sampled lines from every section: the header, each group caption with its first or last
    // match, the standings captions and placeholders, and the knockout captions with the empty
    // lines between and after them.
    const Case cases[] = {
        {1, "http://www.example.org/brisko2008/<->1.0<->brisko2008onlinedb",
         "http://www.example.org/brisko2008/<->1.0<->brisko2008onlinedb"},
        {2, "Gruppo attivo:", "Active group:"},
        {3, "1<->0<->", "1<->0<->"},
        {4, "GruppoA:", "GroupA:"},
        {5, "Sabato 7 Giugno 2008 - Ore 18,00 - Basilea", "Saturday 7 June 2008 - Time 18,00 - Basel"},
        {6, "Svizzera", "Switzerland"},
        {7, "Repubblica Ceca", "Czech Republic"},
        {8, "", ""},
        {9, "", ""},
        {10, "Sabato 7 Giugno 2008 - Ore 20,45 - Ginevra", "Saturday 7 June 2008 - Time 20,45 - Geneva"},
        {30, "Domenica 15 Giugno 2008 - Ore 20,45 - Ginevra", "Sunday 15 June 2008 - Time 20,45 - Geneva"},
        {31, "Turchia", "Turkey"},
        {32, "Repubblica Ceca", "Czech Republic"},
        {34, "", ""},
        {35, "GruppoB:", "GroupB:"},
        {36, "Domenica 8 Giugno 2008 - Ore 18,00 - Vienna", "Sunday 8 June 2008 - Time 18,00 - Vienna"},
        {37, "Austria", "Austria"},
        {38, "Croazia", "Croatia"},
        {46, "Giovedi 12 Giugno 2008 - Ore 18,00 - Klagenfurt", "Thursday 12 June 2008 - Time 18,00 - Klagenfurt"},
        {66, "GruppoC:", "GroupC:"},
        {67, "Lunedi 9 Giugno 2008 - Ore 18,00 - Zurigo", "Monday 9 June 2008 - Time 18,00 - Zurich"},
        {72, "Lunedi 9 Giugno 2008 - Ore 20,45 - Berna", "Monday 9 June 2008 - Time 20,45 - Berne"},
        {73, "Olanda", "Netherlands"},
        {74, "Italia", "Italy"},
        {93, "Francia", "France"},
        {94, "Italia", "Italy"},
        {97, "GruppoD:", "GroupD:"},
        {98, "Martedi 10 Giugno 2008 - Ore 18,00 - Innsbruck", "Tuesday 10 June 2008 - Time 18,00 - Innsbruck"},
        {103, "Martedi 10 Giugno 2008 - Ore 20,45 - Salisburgo", "Tuesday 10 June 2008 - Time 20,45 - Salzburg"},
        {118, "Mercoledi 18 Giugno 2008 - Ore 20,45 - Salisburgo", "Wednesday 18 June 2008 - Time 20,45 - Salzburg"},
        {123, "Mercoledi 18 Giugno 2008 - Ore 20,45 - Innsbruck", "Wednesday 18 June 2008 - Time 20,45 - Innsbruck"},
        {124, "Russia", "Russia"},
        {125, "Svezia", "Sweden"},
        {127, "", ""},
        {128, "CLASSIFICHE", "CLASSIFICATION"},
        {129, "GruppoA:", "GroupA:"},
        {130, "(da stabilire)", "(not fixed)"},
        {133, "(da stabilire)", "(not fixed)"},
        {134, "GruppoB:", "GroupB:"},
        {139, "GruppoC:", "GroupC:"},
        {144, "GruppoD:", "GroupD:"},
        {148, "(da stabilire)", "(not fixed)"},
        {149, "Risultati Quarti:", "Quarter Finals Results:"},
        {150, "", ""},
        {158, "Risultati Semifinali:", "Semifinals Results:"},
        {163, "Risultato Finale:", "Finals Results:"},
        {164, "", ""},
        {165, "", ""},
    };
    const QStringList italian = core::BuiltInDatabaseRows(contextFor("IT"));
    const QStringList english = core::BuiltInDatabaseRows(contextFor("EN"));
    // ASSERT stops the test on a wrong length, because row() reads by position and a shorter list
    // would be indexed past its end.
    ASSERT_EQ(italian.size(), kRows);
    ASSERT_EQ(english.size(), kRows);
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row));
        EXPECT_EQ(row(italian, c.row), c.italian);
        EXPECT_EQ(row(english, c.row), c.english);
    }
}

TEST(BuiltInData, RowOneAndPlaceholderComeFromTheContext)
{
    core::BuiltInContext context = contextFor("EN");
    // Every context field is changed away from contextFor's values, so matching row 1 and the
    // sixteen standings lines shows they are taken from the context; row 1 joins URL, version and
    // doc type with "<->".
    context.webSiteURL = "http://127.0.0.1:8080/brisko2008/";
    context.appVersion = "2.5";
    context.docType = "marker";
    context.daStabilireTxt = "(placeholder)";
    const QStringList rows = core::BuiltInDatabaseRows(context);
    ASSERT_EQ(rows.size(), kRows);
    EXPECT_EQ(row(rows, 1), "http://127.0.0.1:8080/brisko2008/<->2.5<->marker");
    for (int g = 1; g <= 4; ++g)
        for (int p = 0; p < 4; ++p) {
            SCOPED_TRACE("group " + std::to_string(g) + " place " + std::to_string(p));
            EXPECT_EQ(row(rows, groupOrderRow(g, p)), "(placeholder)");
        }
}

TEST(BuiltInData, SettingsRow)
{
    struct Case {
        double seconds;
        const char* row3;
    };
    const Case cases[] = {
        {0, "1<->0<->"}, // the only value at the time of creation
        {7200, "1<->2<->"},
        {-5400, "1<->-1.5<->"},
    };
    for (const char* language : {"IT", "EN"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(language) + " " + c.row3);
            core::BuiltInContext context = contextFor(language);
            context.timeZoneSecondsDiff = c.seconds;
            const QStringList rows = core::BuiltInDatabaseRows(context);
            ASSERT_EQ(rows.size(), kRows);
            const QString settings = rows.at(2);
            EXPECT_EQ(settings.toStdString(), c.row3);
            // Read back by the settings-row rules: group A, the difference, no proxy.
            EXPECT_EQ(static_cast<int>(fw::Val(settings)), 1);
            EXPECT_EQ(fw::Val(fw::NthField(settings, "<->", 2)) * 3600, c.seconds);
            // Fields after the trailing separator must read as empty.
            for (int field = 3; field <= 5; ++field)
                EXPECT_TRUE(fw::NthField(settings, "<->", field).isEmpty());
        }
}

TEST(BuiltInData, OnlyLayoutRowsHoldText)
{
    // Rows with text: 1 to 3, the captions, three rows per match and the group
    // orders; every goals row (group and knockout) is an empty line.
    QSet<int> filled{1, 2, 3, 128, 149, 158, 163};
    for (int g = 1; g <= 4; ++g) {
        // 31g-27 is each group's caption (4, 35, 66, 97), and 129+5(g-1) is its standings caption
        // (129, 134, 139, 144).
        filled << 31 * g - 27 << 129 + 5 * (g - 1);
        for (int k = 0; k < 6; ++k)
            filled << matchRow(g, k) << matchRow(g, k) + 1 << matchRow(g, k) + 2;
        for (int p = 0; p < 4; ++p)
            filled << groupOrderRow(g, p);
    }
    // The set must hold 3+4+72+4+1+16+3 = 103 distinct lines; if two helper formulas hit the same
    // line, the set would be smaller and the test stops here.
    ASSERT_EQ(filled.size(), 3 + 4 + 72 + 4 + 1 + 16 + 3);
    for (const char* language : {"IT", "EN"}) {
        const QStringList rows = core::BuiltInDatabaseRows(contextFor(language));
        ASSERT_EQ(rows.size(), kRows);
        for (int i = 1; i <= kRows; ++i) {
            SCOPED_TRACE(std::string(language) + " row " + std::to_string(i));
            // A line must be empty exactly when it is not in the set, so both stray text and a
            // missing caption fail.
            EXPECT_EQ(rows.at(i - 1).isEmpty(), !filled.contains(i));
            // A line break inside an entry would split it into two lines of the file and shift
            // every later position.
            EXPECT_FALSE(rows.at(i - 1).contains('\n') || rows.at(i - 1).contains('\r'));
        }
    }
}

TEST(BuiltInData, MatchLinesParseToTheirJuneDates)
{
    // Day names by QDate::dayOfWeek (1 = Monday), independent of the data.
    const QStringList weekdays[] = {
        {"Lunedi", "Martedi", "Mercoledi", "Giovedi", "Venerdi", "Sabato", "Domenica"},
        {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"},
    };
    const QStringList italian = core::BuiltInDatabaseRows(contextFor("IT"));
    const QStringList english = core::BuiltInDatabaseRows(contextFor("EN"));
    const QStringList* files[] = {&italian, &english};
    const QString timeWord[] = {"Ore", "Time"};
    for (int g = 1; g <= 4; ++g)
        for (int k = 0; k < 6; ++k) {
            SCOPED_TRACE("group " + std::to_string(g) + " match " + std::to_string(k));
            QStringList fieldsOf[2];
            for (int language = 0; language < 2; ++language) {
                // The parse every display makes of a fixture text.
                const QString line = fw::ReplaceAll(files[language]->at(matchRow(g, k) - 1), ",", " ");
                auto field = [&](int n) { return fw::NthField(line, " ", n); };
                const int day = static_cast<int>(fw::Val(field(2)));
                // The date is valid and in June only if MonthNumber maps both "Giugno" and "June"
                // to 6.
                const QDate date(2008, core::MonthNumber(field(3)), day);
                ASSERT_TRUE(date.isValid());
                EXPECT_EQ(date.month(), 6);
                EXPECT_EQ(field(4), "2008");
                // The weekday name is checked against the calendar: 7 June 2008 has dayOfWeek 6,
                // so index 5 gives "Sabato" or "Saturday".
                EXPECT_EQ(field(1), weekdays[language].at(date.dayOfWeek() - 1));
                EXPECT_EQ(field(5), "-");
                EXPECT_EQ(field(6), timeWord[language]);
                const int hour = static_cast<int>(fw::Val(field(7)));
                const int minute = static_cast<int>(fw::Val(field(8)));
                EXPECT_TRUE((hour == 18 && minute == 0) || (hour == 20 && minute == 45));
                EXPECT_EQ(field(9), "-");
                // Field 10 is only the first word of the venue; being non-empty is enough here,
                // and the whole venue is compared in VenuesPairAcrossLanguages.
                EXPECT_FALSE(field(10).isEmpty());
                fieldsOf[language] = {field(2), field(7), field(8)};
            }
            // Day, hour and minute are compared as text, so the two files must spell them the same
            // way.
            EXPECT_EQ(fieldsOf[0], fieldsOf[1]); // same day and time in both files
        }
}

TEST(BuiltInData, VenuesPairAcrossLanguages)
{
    const QMap<QString, QString> englishVenue{
        {"Basilea", "Basel"}, {"Ginevra", "Geneva"}, {"Vienna", "Vienna"},       {"Klagenfurt", "Klagenfurt"},
        {"Zurigo", "Zurich"}, {"Berna", "Berne"},    {"Innsbruck", "Innsbruck"}, {"Salisburgo", "Salzburg"},
    };
    const QStringList italian = core::BuiltInDatabaseRows(contextFor("IT"));
    const QStringList english = core::BuiltInDatabaseRows(contextFor("EN"));
    for (int g = 1; g <= 4; ++g)
        for (int k = 0; k < 6; ++k) {
            SCOPED_TRACE("row " + std::to_string(matchRow(g, k)));
            const QString it = italian.at(matchRow(g, k) - 1);
            const QString en = english.at(matchRow(g, k) - 1);
            // The venue is everything after the last " - ", which is 3 characters long, so a venue
            // name keeps all of its words.
            const QString itVenue = it.mid(it.lastIndexOf(" - ") + 3);
            const QString enVenue = en.mid(en.lastIndexOf(" - ") + 3);
            ASSERT_TRUE(englishVenue.contains(itVenue)) << itVenue.toStdString();
            // The Italian venue must map to the English line's venue for the same match, which
            // pairs the two files line by line.
            EXPECT_EQ(englishVenue.value(itVenue), enVenue);
        }
}

TEST(BuiltInData, GroupsAndTheirTeams)
{
    struct Group {
        QStringList italian;
        QStringList english;
    };
    // The sixteen teams, by group.
    const Group groups[] = {
        {{"Svizzera", "Repubblica Ceca", "Portogallo", "Turchia"},
         {"Switzerland", "Czech Republic", "Portugal", "Turkey"}},
        {{"Austria", "Croazia", "Germania", "Polonia"}, {"Austria", "Croatia", "Germany", "Poland"}},
        {{"Romania", "Francia", "Olanda", "Italia"}, {"Romania", "France", "Netherlands", "Italy"}},
        {{"Spagna", "Russia", "Grecia", "Svezia"}, {"Spain", "Russia", "Greece", "Sweden"}},
    };
    for (int language = 0; language < 2; ++language) {
        const QStringList rows = core::BuiltInDatabaseRows(contextFor(language == 0 ? "IT" : "EN"));
        ASSERT_EQ(rows.size(), kRows);
        for (int g = 1; g <= 4; ++g) {
            SCOPED_TRACE(std::string(language == 0 ? "IT" : "EN") + " group " + std::to_string(g));
            const QStringList& expected = language == 0 ? groups[g - 1].italian : groups[g - 1].english;
            // The group's four names, in the file's language, as a set so their order does not
            // matter.
            const QSet<QString> teams(expected.begin(), expected.end());
            // Matches 0 and 1 name all four teams.
            const QSet<QString> firstTwo{rows.at(matchRow(g, 0)), rows.at(matchRow(g, 0) + 1), rows.at(matchRow(g, 1)),
                                         rows.at(matchRow(g, 1) + 1)};
            EXPECT_EQ(firstTwo, teams);
            // Every match is between two different teams of the group, and each
            // team plays three matches.
            QMap<QString, int> played;
            for (int k = 0; k < 6; ++k) {
                // at() is zero-based, so index matchRow(g,k) is line matchRow+1, the home team,
                // and the next index is the away team.
                const QString home = rows.at(matchRow(g, k));
                const QString away = rows.at(matchRow(g, k) + 1);
                EXPECT_TRUE(teams.contains(home)) << home.toStdString();
                EXPECT_TRUE(teams.contains(away)) << away.toStdString();
                EXPECT_NE(home, away);
                ++played[home];
                ++played[away];
            }
            for (const QString& team : expected)
                EXPECT_EQ(played.value(team), 3) << team.toStdString();
        }
    }
}

TEST(BuiltInData, EveryTeamHasAFlagInItsLanguage)
{
    for (int language = 0; language < 2; ++language) {
        const QString code = language == 0 ? "IT" : "EN";
        const QStringList rows = core::BuiltInDatabaseRows(contextFor(code));
        ASSERT_EQ(rows.size(), kRows);
        for (int g = 1; g <= 4; ++g)
            for (int k = 0; k < 6; ++k)
                for (int side = 1; side <= 2; ++side) {
                    // Side 1 reads the home team line and side 2 the away team line of the match.
                    const QString team = rows.at(matchRow(g, k) + side - 1);
                    SCOPED_TRACE(code.toStdString() + " " + team.toStdString());
                    // Every team name, in its file's own language, must give a non-empty picture
                    // name.
                    EXPECT_FALSE(core::FlagPictureName(team, code, kDrawMarker[language]).isEmpty());
                }
        // The placeholder is no team.
        EXPECT_TRUE(core::FlagPictureName(rows.at(groupOrderRow(1, 0) - 1), code, kDrawMarker[language]).isEmpty());
    }
}
