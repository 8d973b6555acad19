// Flag and month-name lookups.
#include "core/lookups.h"
#include "core/picture_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const QString kItalianMarker = "pareggio ?!!!";
const QString kEnglishMarker = "draws ?!!!";

// The flag name table, entries 1 to 47.
struct Flag {
    const char* italian;
    const char* english;
    const char* picture;
};
const Flag kFlagTable[] = {
    {"Argentina", "Argentina", "Argentina"},
    {"Belgio", "Belgium", "Belgium"},
    {"Brasile", "Brazil", "Brazil"},
    {"Camerun", "Cameroon", "Cameroon"},
    {"Cina", "China", "China"},
    {"Costa Rica", "Costa Rica", "CostaRica"},
    {"Croazia", "Croatia", "Croatia"},
    {"Danimarca", "Denmark", "Denmark"},
    {"Ecuador", "Ecuador", "Ecuador"},
    {"Inghilterra", "England", "England"},
    {"Francia", "France", "France"},
    {"Germania", "Germany", "Germany"},
    {"Irlanda", "Rep. of Ireland", "Ireland"},
    {"Italia", "Italy", "Italy"},
    {"Giappone", "Japan", "Japan"},
    {"Corea del Sud", "Korea Republic", "SouthKorea"},
    {"Messico", "Mexico", "Mexico"},
    {"Nigeria", "Nigeria", "Nigeria"},
    {"Paraguay", "Paraguay", "Paraguay"},
    {"Polonia", "Poland", "Poland"},
    {"Portogallo", "Portugal", "Portugal"},
    {"Russia", "Russia", "Russia"},
    {"Arabia Saudita", "Saudi Arabia", "SaudiArabia"},
    {"Senegal", "Senegal", "Senegal"},
    {"Slovenia", "Slovenia", "Slovenia"},
    {"Sudafrica", "South Africa", "SouthAfrica"},
    {"Spagna", "Spain", "Spain"},
    {"Svezia", "Sweden", "Sweden"},
    {"Tunisia", "Tunisia", "Tunisia"},
    {"Turchia", "Turkey", "Turkey"},
    {"Uruguay", "Uruguay", "Uruguay"},
    {"USA", "USA", "UnitedStates"},
    {"Trinidad Tobago", "Trinidad Tobago", "Trinidadtobago"},
    {"Costa d'Avorio", "Cote d'Ivoire", "CotedIvoire"},
    {"Olanda", "Netherlands", "Netherlands"},
    {"Serbia Montenegro", "Serbia Montenegro", "SerbiaMontenegro"},
    {"Iran", "Iran", "Iran"},
    {"Angola", "Angola", "Angola"},
    {"Ghana", "Ghana", "Ghana"},
    {"Repubblica Ceca", "Czech Republic", "CzechRepublic"},
    {"Australia", "Australia", "Australia"},
    {"Svizzera", "Switzerland", "Switzerland"},
    {"Togo", "Togo", "Togo"},
    {"Ucraina", "Ukraine", "Ukraine"},
    {"Grecia", "Greece", "Greece"},
    {"Austria", "Austria", "Austria"},
    {"Romania", "Romania", "Romania"},
};

// The picture a name has in the other language's list, "" for none: names
// that read the same in both languages keep their flag.
QString pictureIn(const char* Flag::*column, const QString& name)
{
    for (const Flag& flag : kFlagTable)
        if (name.compare(flag.*column, Qt::CaseInsensitive) == 0)
            return flag.picture;
    return {};
}

std::string pictureFor(const QString& team, const QString& language, const QString& drawMarker)
{
    return core::FlagPictureName(team, language, drawMarker).toStdString();
}

} // namespace

TEST(Lookups, EveryTeamNameInBothLanguages)
{
    ASSERT_EQ(std::size(kFlagTable), 47u);
    for (const Flag& flag : kFlagTable) {
        SCOPED_TRACE(std::string(flag.italian) + " / " + flag.english);
        EXPECT_EQ(pictureFor(flag.italian, "IT", kItalianMarker), flag.picture);
        EXPECT_EQ(pictureFor(flag.english, "EN", kEnglishMarker), flag.picture);
        // The other language's name gives none, unless it reads the same.
        EXPECT_EQ(pictureFor(flag.english, "IT", kItalianMarker), pictureIn(&Flag::italian, flag.english).toStdString());
        EXPECT_EQ(pictureFor(flag.italian, "EN", kEnglishMarker), pictureIn(&Flag::english, flag.italian).toStdString());
        // A third language knows no name.
        EXPECT_EQ(pictureFor(flag.italian, "FR", kItalianMarker), "");
        EXPECT_EQ(pictureFor(flag.english, "DE", kEnglishMarker), "");
        // Every picture handed out is a named picture.
        EXPECT_NE(core::PictureNumber(flag.picture), -1);
    }
    EXPECT_NE(core::PictureNumber("BandieraAlert"), -1);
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

TEST(Lookups, EveryMonthText)
{
    // Month name table: number, then the four columns.
    struct Month {
        int number;
        const char* texts[4];
    };
    const Month months[] = {
        {1, {"Jan", "January", "Gennaio", "Gen"}},
        {2, {"Feb", "February", "Febbraio", "Feb"}},
        {3, {"Mar", "March", "Marzo", "Mar"}},
        {4, {"Apr", "April", "Aprile", "Apr"}},
        {5, {"May", "May", "Maggio", "Mag"}},
        {6, {"Jun", "June", "Giugno", "Giu"}},
        {7, {"Jul", "July", "Luglio", "Lug"}},
        {8, {"Aug", "August", "Agosto", "Ago"}},
        {9, {"Sep", "September", "Settembre", "Set"}},
        {10, {"Oct", "October", "Ottobre", "Ott"}},
        {11, {"Nov", "November", "Novembre", "Nov"}},
        {12, {"Dec", "December", "Dicembre", "Dic"}},
    };
    int texts = 0;
    for (const Month& month : months)
        for (const char* text : month.texts) {
            SCOPED_TRACE(text);
            EXPECT_EQ(core::MonthNumber(text), month.number);
            ++texts;
        }
    EXPECT_EQ(texts, 48);
}

TEST(Lookups, MonthCases)
{
    struct Case {
        const char* text;
        int number;
    };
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
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(core::MonthNumber(c.text), c.number);
    }
}
