/*
 * Maps team names to flag picture names, and month names to month numbers, by a linear search of
 * fixed tables that compares with fw::TextEqual. FlagPictureName picks the Italian or English name
 * column from the language, tries the 47 team entries in order, then tries the draw marker. For
 * Italian the caller supplies that marker; for English it is a fixed text. MonthNumber tries four
 * name columns in turn. Both functions return an empty name or -1 instead of failing.
 */
#include "lookups.h"

#include "text.h"

#include <array>

namespace core {
namespace {

// Flag name table, entries 1 to 47 (entry 48, the draw marker, is tried
// after them in FlagPictureName).
struct FlagEntry {
    const char* italian;
    const char* english;
    const char* picture;
};

// The picture name is shared by both languages; the language only picks which name column a team
// is compared with. So "Olanda" matches only in Italian and "Netherlands" only in English.
constexpr std::array<FlagEntry, 47> kFlags{{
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
}};

constexpr const char* kAlertPicture = "BandieraAlert";
constexpr const char* kEnglishDrawMarker = "draws ?!!!";

// Month name table, tried column by column, each column January to December.
using MonthColumn = std::array<const char*, 12>;
// The first column that holds the name wins. The names found in two columns ("May", "Feb", "Mar",
// "Nov") stand for the same month in both, so the column order changes no result.
constexpr std::array<MonthColumn, 4> kMonthColumns{{
    {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
    {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November",
     "December"},
    {"Gennaio", "Febbraio", "Marzo", "Aprile", "Maggio", "Giugno", "Luglio", "Agosto", "Settembre", "Ottobre",
     "Novembre", "Dicembre"},
    {"Gen", "Feb", "Mar", "Apr", "Mag", "Giu", "Lug", "Ago", "Set", "Ott", "Nov", "Dic"},
}};

} // namespace

QString FlagPictureName(const QString& team, const QString& language, const QString& drawMarker)
{
    // Names in the language's own words; any other language has none.
    const bool italian = fw::IsItalianEdition(language);
    if (!italian && !fw::IsEnglishEdition(language))
        return {};
    // A pointer to the chosen name member, so one loop serves both languages.
    const auto name = italian ? &FlagEntry::italian : &FlagEntry::english;
    for (const FlagEntry& entry : kFlags)
        if (fw::TextEqual(team, entry.*name))
            return entry.picture;
    // drawMarker is read only for Italian; English always compares with the fixed
    // kEnglishDrawMarker.
    if (fw::TextEqual(team, italian ? drawMarker : QString(kEnglishDrawMarker)))
        return kAlertPicture;
    return {};
}

int MonthNumber(const QString& name)
{
    // "Giugno" misses both English columns, matches the third column at index 5 and gives 6. A
    // name found in no column gives -1, which ParseGroupRow passes on as the month.
    for (const MonthColumn& column : kMonthColumns)
        for (int month = 0; month < 12; ++month)
            if (fw::TextEqual(name, column[month]))
                return month + 1;
    return -1;
}

} // namespace core
