// Flag and month-name lookups, against what the program is built from: the
// teams of the built-in tournament data in both languages, the flag pictures
// rendered from tools/flags.tsv, and the month names of the locales.
#include "core/picture_table.h"
#include "logic/builtin_data.h"
#include "logic/lookups.h"

#include <QFile>
#include <QLocale>
#include <QSet>
#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

const QString kItalianMarker = "pareggio ?!!!";
const QString kEnglishMarker = "draws ?!!!";

std::string pictureFor(const QString& team, const QString& language, const QString& drawMarker)
{
    return core::FlagPictureName(team, language, drawMarker).toStdString();
}

QStringList builtInRows(const QString& language)
{
    return core::BuiltInDatabaseRows(
        {.appLanguage = language, .daStabilireTxt = "-", .webSiteURL = "-", .appVersion = "-", .docType = "-"});
}

// Row numbers (from 1) of the teams of the 24 group matches: the match line
// of group g, match k is row 31g - 26 + 5k, its teams the two rows after it.
std::vector<int> teamRows()
{
    std::vector<int> rows;
    for (int g = 1; g <= 4; ++g)
        for (int k = 0; k < 6; ++k)
            for (int side : {1, 2})
                rows.push_back(31 * g - 26 + 5 * k + side);
    return rows;
}

// The flag set's pictures, by name: tools/flags.tsv, "number TAB name TAB code".
std::map<QString, int> renderedFlags()
{
    std::map<QString, int> flags;
    QFile file(BRISKO_SOURCE_DIR "/tools/flags.tsv");
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return flags;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QStringList fields = line.split('\t');
        if (fields.size() == 3)
            flags[fields[1]] = fields[0].toInt();
    }
    return flags;
}

} // namespace

// Every team of the tournament has its flag, the same in both languages, and
// it is a picture the program has: one of the flag set, else one drawn by
// our own generator.
TEST(Lookups, EveryTournamentTeamHasItsFlagInBothLanguages)
{
    const QStringList italian = builtInRows("IT");
    const QStringList english = builtInRows("EN");
    ASSERT_EQ(italian.size(), 165);
    ASSERT_EQ(english.size(), 165);
    const std::map<QString, int> rendered = renderedFlags();
    ASSERT_EQ(rendered.size(), 46u);
    QSet<QString> teams;
    for (int row : teamRows()) {
        const QString it = italian[row - 1];
        const QString en = english[row - 1];
        SCOPED_TRACE((it + " / " + en).toStdString());
        const std::string picture = pictureFor(it, "IT", kItalianMarker);
        EXPECT_NE(picture, "");
        EXPECT_EQ(pictureFor(en, "EN", kEnglishMarker), picture);
        const int number = core::PictureNumber(QString::fromStdString(picture));
        EXPECT_NE(number, -1);
        const auto fromFlagSet = rendered.find(QString::fromStdString(picture));
        if (fromFlagSet != rendered.end()) {
            EXPECT_EQ(number, fromFlagSet->second);
        }
        // Names are looked up in the edition's language only.
        EXPECT_EQ(pictureFor(it, "FR", kItalianMarker), "");
        EXPECT_EQ(pictureFor(en, "DE", kEnglishMarker), "");
        teams.insert(en);
    }
    EXPECT_EQ(teams.size(), 16);
}

// The flag set's pictures are named pictures, under the numbers the
// generator renders them to.
TEST(Lookups, TheFlagSetsPicturesAreNamedPictures)
{
    const std::map<QString, int> rendered = renderedFlags();
    ASSERT_FALSE(rendered.empty());
    for (const auto& [name, number] : rendered) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(core::PictureNumber(name), number);
    }
    EXPECT_NE(core::PictureNumber("BandieraAlert"), -1);
    EXPECT_NE(core::PictureNumber("SerbiaMontenegro"), -1); // drawn by our own generator
}

TEST(Lookups, FlagCases)
{
    struct Case {
        const char* team;
        const char* language;
        const char* drawMarker;
        const char* picture; // "" for none
    };
    const Case cases[] = {
        // Edge cases.
        {"Italy", "EN", "draws ?!!!", "Italy"},
        {"Italia", "EN", "draws ?!!!", ""},
        {"draws ?!!!", "EN", "draws ?!!!", "BandieraAlert"},
        {"(not fixed)", "EN", "draws ?!!!", ""},
        {"Olanda", "IT", "pareggio ?!!!", "Netherlands"},
        {"Netherlands", "IT", "pareggio ?!!!", ""},
        {"pareggio ?!!!", "IT", "pareggio ?!!!", "BandieraAlert"},
        {"(da stabilire)", "IT", "pareggio ?!!!", ""},
        {"Argentina", "IT", "pareggio ?!!!", "Argentina"},
        {"Argentina", "EN", "draws ?!!!", "Argentina"},
        {"Nigeria", "IT", "pareggio ?!!!", "Nigeria"},
        {"Nigeria", "EN", "draws ?!!!", "Nigeria"},
        {"USA", "IT", "pareggio ?!!!", "UnitedStates"},
        {"USA", "EN", "draws ?!!!", "UnitedStates"},
        // Pictures named otherwise than the team.
        {"Rep. of Ireland", "EN", "draws ?!!!", "Ireland"},
        {"Irlanda", "IT", "pareggio ?!!!", "Ireland"},
        {"Corea del Sud", "IT", "pareggio ?!!!", "SouthKorea"},
        {"Cote d'Ivoire", "EN", "draws ?!!!", "CotedIvoire"},
        {"Trinidad Tobago", "EN", "draws ?!!!", "Trinidadtobago"},
        {"Serbia Montenegro", "IT", "pareggio ?!!!", "SerbiaMontenegro"},
        // The other language's draw marker is no name.
        {"draws ?!!!", "IT", "pareggio ?!!!", ""},
        {"pareggio ?!!!", "EN", "draws ?!!!", ""},
        // Italian compares with the marker it is given, English with its own text.
        {"X!", "IT", "X!", "BandieraAlert"},
        {"pareggio ?!!!", "IT", "X!", ""},
        {"X!", "EN", "X!", ""},
        {"draws ?!!!", "EN", "X!", "BandieraAlert"},
        // Empty, padded, misspelt and unknown names.
        {"", "IT", "pareggio ?!!!", ""},
        {"", "EN", "draws ?!!!", ""},
        {"Italia ", "IT", "pareggio ?!!!", ""},
        {"Italy ", "EN", "draws ?!!!", ""},
        {" Italy", "EN", "draws ?!!!", ""},
        {"draws ?!!! ", "EN", "draws ?!!!", ""},
        {"Itlay", "EN", "draws ?!!!", ""},
        {"Atlantis", "EN", "draws ?!!!", ""},
        {"Switzerland", "IT", "pareggio ?!!!", ""},
        {"Svizzera", "EN", "draws ?!!!", ""},
        // The one text equality ignores letter case, in names and language.
        {"ITALY", "EN", "draws ?!!!", "Italy"},
        {"olanda", "IT", "pareggio ?!!!", "Netherlands"},
        {"DRAWS ?!!!", "EN", "draws ?!!!", "BandieraAlert"},
        {"Italia", "it", "pareggio ?!!!", "Italy"},
        {"Italy", "en", "draws ?!!!", "Italy"},
        // Any other language gives none, also for the draw markers.
        {"Italy", "FR", "draws ?!!!", ""},
        {"Italia", "", "pareggio ?!!!", ""},
        {"draws ?!!!", "ES", "draws ?!!!", ""},
        {"pareggio ?!!!", "FR", "pareggio ?!!!", ""},
        {"Italy", "ENG", "draws ?!!!", ""},
        // Following the algorithm: an Italian run with an empty marker (App not
        // set up) takes an empty name for the marker.
        {"", "IT", "", "BandieraAlert"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.team + "\" " + c.language + " marker \"" + c.drawMarker + "\"");
        EXPECT_EQ(pictureFor(c.team, c.language, c.drawMarker), c.picture);
    }
}

// The month names and abbreviations of both languages, as the locales spell
// them, and the month of every kick-off text of the built-in data.
TEST(Lookups, EveryMonthNameOfBothLanguages)
{
    const QLocale locales[] = {QLocale(QLocale::English, QLocale::UnitedStates),
                               QLocale(QLocale::Italian, QLocale::Italy)};
    for (const QLocale& locale : locales)
        for (int month = 1; month <= 12; ++month)
            for (QLocale::FormatType format : {QLocale::LongFormat, QLocale::ShortFormat}) {
                const QString name = locale.standaloneMonthName(month, format);
                SCOPED_TRACE(name.toStdString());
                EXPECT_EQ(core::MonthNumber(name), month);
            }
    for (const QString& language : {QString("IT"), QString("EN")}) {
        const QStringList rows = builtInRows(language);
        for (int g = 1; g <= 4; ++g)
            for (int k = 0; k < 6; ++k) {
                // "Sabato 7 Giugno 2008 - Ore 18,00 - Basilea": the month is the third word.
                const QString line = rows[31 * g - 26 + 5 * k - 1];
                SCOPED_TRACE(line.toStdString());
                EXPECT_EQ(core::MonthNumber(line.section(' ', 2, 2)), 6);
            }
    }
}

TEST(Lookups, MonthCases)
{
    struct Case {
        const char* text;
        int number;
    };
    // clang-format off
    const Case cases[] = {
        {"Giugno", 6}, {"June", 6}, {"Jun", 6}, {"Giu", 6},
        {"Novembre", 11}, {"Mag", 5}, {"Set", 9}, {"Dic", 12},
        // Letter case does not count.
        {"giugno", 6}, {"JUNE", 6}, {"dIc", 12},
        // Misses: anything after the name, padding, other languages, numbers.
        {"", -1}, {"Giugno 2008", -1}, {"June,", -1}, {"Jun.", -1}, {" June", -1}, {"June ", -1},
        {"Juni", -1}, {"Juin", -1}, {"Junio", -1}, {"Janvier", -1}, {"Sept", -1}, {"Ju", -1},
        {"6", -1}, {"06", -1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(core::MonthNumber(c.text), c.number);
    }
}
