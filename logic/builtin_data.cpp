/*
 * Builds the 165 lines of a new results database from built-in fixture and caption tables, and
 * checks an existing text against the fixed captions. rowsIn fills a row-indexed list with the
 * address and settings rows from the context, the caption table, the 24 group matches and the
 * group-order placeholders; the goals rows stay empty. BuiltInDatabaseRows picks the language
 * through the edition tests. FixedCaptions turns the same caption table into row and text pairs in
 * one language, and MisplacedCaption checks those pairs against a list of rows. Every row number
 * comes from the db map, so the tables here carry only texts.
 */
#include "builtin_data.h"

#include "database_rows.h"
#include "text.h"

#include <array>

namespace core {
namespace {

// Held as a QString so the row builders below can join fields with +. Both the address row's three
// fields and the settings row's fields use it.
const QString kSeparator = db::kFieldSeparator;

// A text of the file in its two languages.
struct Bilingual {
    const char* it;
    const char* en;
};

// One first-stage match: the match information line, the home and the away
// team; both goals rows stay empty.
struct FixtureMatch {
    int day; // of June 2008
    Bilingual weekday;
    const char* kickOff; // venue-local "hh,mm"
    Bilingual venue;
    Bilingual home;
    Bilingual away;
};

// The 24 group matches, group by group, each group's in match order.
// clang-format off
constexpr std::array<FixtureMatch, 24> kMatches{{
    // Group A
    {.day = 7, .weekday = {"Sabato", "Saturday"}, .kickOff = "18,00", .venue = {"Basilea", "Basel"}, .home = {"Svizzera", "Switzerland"}, .away = {"Repubblica Ceca", "Czech Republic"}},
    {.day = 7, .weekday = {"Sabato", "Saturday"}, .kickOff = "20,45", .venue = {"Ginevra", "Geneva"}, .home = {"Portogallo", "Portugal"}, .away = {"Turchia", "Turkey"}},
    {.day = 11, .weekday = {"Mercoledi", "Wednesday"}, .kickOff = "18,00", .venue = {"Ginevra", "Geneva"}, .home = {"Repubblica Ceca", "Czech Republic"}, .away = {"Portogallo", "Portugal"}},
    {.day = 11, .weekday = {"Mercoledi", "Wednesday"}, .kickOff = "20,45", .venue = {"Basilea", "Basel"}, .home = {"Svizzera", "Switzerland"}, .away = {"Turchia", "Turkey"}},
    {.day = 15, .weekday = {"Domenica", "Sunday"}, .kickOff = "20,45", .venue = {"Basilea", "Basel"}, .home = {"Svizzera", "Switzerland"}, .away = {"Portogallo", "Portugal"}},
    {.day = 15, .weekday = {"Domenica", "Sunday"}, .kickOff = "20,45", .venue = {"Ginevra", "Geneva"}, .home = {"Turchia", "Turkey"}, .away = {"Repubblica Ceca", "Czech Republic"}},
    // Group B
    {.day = 8, .weekday = {"Domenica", "Sunday"}, .kickOff = "18,00", .venue = {"Vienna", "Vienna"}, .home = {"Austria", "Austria"}, .away = {"Croazia", "Croatia"}},
    {.day = 8, .weekday = {"Domenica", "Sunday"}, .kickOff = "20,45", .venue = {"Klagenfurt", "Klagenfurt"}, .home = {"Germania", "Germany"}, .away = {"Polonia", "Poland"}},
    {.day = 12, .weekday = {"Giovedi", "Thursday"}, .kickOff = "18,00", .venue = {"Klagenfurt", "Klagenfurt"}, .home = {"Croazia", "Croatia"}, .away = {"Germania", "Germany"}},
    {.day = 12, .weekday = {"Giovedi", "Thursday"}, .kickOff = "20,45", .venue = {"Vienna", "Vienna"}, .home = {"Austria", "Austria"}, .away = {"Polonia", "Poland"}},
    {.day = 16, .weekday = {"Lunedi", "Monday"}, .kickOff = "20,45", .venue = {"Klagenfurt", "Klagenfurt"}, .home = {"Polonia", "Poland"}, .away = {"Croazia", "Croatia"}},
    {.day = 16, .weekday = {"Lunedi", "Monday"}, .kickOff = "20,45", .venue = {"Vienna", "Vienna"}, .home = {"Austria", "Austria"}, .away = {"Germania", "Germany"}},
    // Group C
    {.day = 9, .weekday = {"Lunedi", "Monday"}, .kickOff = "18,00", .venue = {"Zurigo", "Zurich"}, .home = {"Romania", "Romania"}, .away = {"Francia", "France"}},
    {.day = 9, .weekday = {"Lunedi", "Monday"}, .kickOff = "20,45", .venue = {"Berna", "Berne"}, .home = {"Olanda", "Netherlands"}, .away = {"Italia", "Italy"}},
    {.day = 13, .weekday = {"Venerdi", "Friday"}, .kickOff = "18,00", .venue = {"Zurigo", "Zurich"}, .home = {"Italia", "Italy"}, .away = {"Romania", "Romania"}},
    {.day = 13, .weekday = {"Venerdi", "Friday"}, .kickOff = "20,45", .venue = {"Berna", "Berne"}, .home = {"Olanda", "Netherlands"}, .away = {"Francia", "France"}},
    {.day = 17, .weekday = {"Martedi", "Tuesday"}, .kickOff = "20,45", .venue = {"Berna", "Berne"}, .home = {"Olanda", "Netherlands"}, .away = {"Romania", "Romania"}},
    {.day = 17, .weekday = {"Martedi", "Tuesday"}, .kickOff = "20,45", .venue = {"Zurigo", "Zurich"}, .home = {"Francia", "France"}, .away = {"Italia", "Italy"}},
    // Group D
    {.day = 10, .weekday = {"Martedi", "Tuesday"}, .kickOff = "18,00", .venue = {"Innsbruck", "Innsbruck"}, .home = {"Spagna", "Spain"}, .away = {"Russia", "Russia"}},
    {.day = 10, .weekday = {"Martedi", "Tuesday"}, .kickOff = "20,45", .venue = {"Salisburgo", "Salzburg"}, .home = {"Grecia", "Greece"}, .away = {"Svezia", "Sweden"}},
    {.day = 14, .weekday = {"Sabato", "Saturday"}, .kickOff = "18,00", .venue = {"Innsbruck", "Innsbruck"}, .home = {"Svezia", "Sweden"}, .away = {"Spagna", "Spain"}},
    {.day = 14, .weekday = {"Sabato", "Saturday"}, .kickOff = "20,45", .venue = {"Salisburgo", "Salzburg"}, .home = {"Grecia", "Greece"}, .away = {"Russia", "Russia"}},
    {.day = 18, .weekday = {"Mercoledi", "Wednesday"}, .kickOff = "20,45", .venue = {"Salisburgo", "Salzburg"}, .home = {"Grecia", "Greece"}, .away = {"Spagna", "Spain"}},
    {.day = 18, .weekday = {"Mercoledi", "Wednesday"}, .kickOff = "20,45", .venue = {"Innsbruck", "Innsbruck"}, .home = {"Russia", "Russia"}, .away = {"Svezia", "Sweden"}},
}};
// clang-format on

// A fixed caption at a row.
struct Caption {
    int row;
    Bilingual text;
};

// Listed in ascending row order (2, 4, 35, 66, 97, 128, 129, 134, 139, 144, 149, 158, 163).
// FixedCaptions keeps that order, so MisplacedCaption reports the lowest misplaced row first.
constexpr std::array<Caption, 13> kCaptions{{
    {.row = db::kActiveGroupCaptionRow, .text = {"Gruppo attivo:", "Active group:"}},
    {.row = db::GroupCaptionRow(1), .text = {"GruppoA:", "GroupA:"}},
    {.row = db::GroupCaptionRow(2), .text = {"GruppoB:", "GroupB:"}},
    {.row = db::GroupCaptionRow(3), .text = {"GruppoC:", "GroupC:"}},
    {.row = db::GroupCaptionRow(4), .text = {"GruppoD:", "GroupD:"}},
    {.row = db::kGroupOrdersCaptionRow, .text = {"CLASSIFICHE", "CLASSIFICATION"}},
    {.row = db::GroupOrderCaptionRow(1), .text = {"GruppoA:", "GroupA:"}},
    {.row = db::GroupOrderCaptionRow(2), .text = {"GruppoB:", "GroupB:"}},
    {.row = db::GroupOrderCaptionRow(3), .text = {"GruppoC:", "GroupC:"}},
    {.row = db::GroupOrderCaptionRow(4), .text = {"GruppoD:", "GroupD:"}},
    {.row = db::kQuarterFinalsCaptionRow, .text = {"Risultati Quarti:", "Quarter Finals Results:"}},
    {.row = db::kSemiFinalsCaptionRow, .text = {"Risultati Semifinali:", "Semifinals Results:"}},
    {.row = db::kFinalCaptionRow, .text = {"Risultato Finale:", "Finals Results:"}},
}};

// The words of a match information line that differ by language.
struct MatchLineWords {
    const char* month;
    const char* time;
};

enum class Language { Italian, English };

QString pick(const Bilingual& text, Language language)
{
    return QString::fromUtf8(language == Language::Italian ? text.it : text.en);
}

// "Sabato 7 Giugno 2008 - Ore 18,00 - Basilea" / "Saturday 7 June 2008 - Time 18,00 - Basel".
QString matchLine(const FixtureMatch& match, Language language)
{
    // Only the month name and the joiner before the kick-off differ by language; the rest of the
    // match line is shared.
    const MatchLineWords words =
        language == Language::Italian ? MatchLineWords{"Giugno", " - Ore "} : MatchLineWords{"June", " - Time "};
    // Laid out for kickoff::ParseGroupRow. Once the comma in the kick-off becomes a blank, "Sabato
    // 7 Giugno 2008 - Ore 18 00 - Basilea" has the day, month name, year, hour and minute as blank
    // fields 2, 3, 4, 7 and 8. MonthNumber maps both "Giugno" and "June" to 6. A weekday of two
    // words would shift every field.
    return pick(match.weekday, language) + " " + QString::number(match.day) + " " + words.month + " 2008" + words.time
           + match.kickOff + " - " + pick(match.venue, language);
}

// Builds the whole file in one language. The context supplies the address row, the hours of the
// settings row and the group-order placeholder text.
QStringList rowsIn(Language language, const BuiltInContext& context)
{
    // Index = row number; index 0 is dropped at the end. Rows not set below
    // (goals of every match) are empty lines.
    QStringList rows(db::kFileRows + 1);
    rows[db::kAddressRow] = context.webSiteURL + kSeparator + context.appVersion + kSeparator + context.docType;
    // A short settings row: group A, the hours, and an empty third field.
    rows[db::kSettingsRow] = "1" + kSeparator + fw::Str(context.timeZoneSecondsDiff / 3600) + kSeparator;
    for (const Caption& caption : kCaptions)
        rows[caption.row] = pick(caption.text, language);
    // Match i is match i % 6 of group i / 6 + 1, which fits the table's six-per-group order. For i
    // = 7 that gives group 2, match 1: the info line goes to row 31*2 - 26 + 5 = 41 and the teams
    // to rows 42 and 43, while rows 44 and 45, the goals, stay empty.
    for (int i = 0; i < int(kMatches.size()); ++i) {
        const int g = i / 6 + 1;
        const int k = i % 6;
        rows[db::MatchInfoRow(g, k)] = matchLine(kMatches[i], language);
        rows[db::HomeTeamRow(g, k)] = pick(kMatches[i].home, language);
        rows[db::AwayTeamRow(g, k)] = pick(kMatches[i].away, language);
    }
    // Every place of the four group orders (rows 130-133, 135-138, 140-143 and 145-148) starts out
    // holding the caller's placeholder text, not the one PlaceholderText gives.
    for (int g = 1; g <= 4; ++g)
        for (int p = 0; p < 4; ++p)
            rows[db::GroupOrderRow(g, p)] = context.daStabilireTxt;
    // Drops the unused index 0, so element i - 1 holds row i and the list has kFileRows (165)
    // lines.
    rows.removeFirst();
    return rows;
}

} // namespace

QStringList BuiltInDatabaseRows(const BuiltInContext& context)
{
    // Two separate tests, as App.CreaNuovoDatabase makes them.
    QStringList rows;
    // When both edition tests pass, the English lines, built last, replace the Italian ones. When
    // neither passes, the list stays empty.
    if (fw::IsItalianEdition(context.appLanguage))
        rows = rowsIn(Language::Italian, context);
    if (fw::IsEnglishEdition(context.appLanguage))
        rows = rowsIn(Language::English, context);
    return rows;
}

QString PlaceholderText(const QString& appLanguage)
{
    // The Italian test comes first, so it decides when both would pass.
    if (fw::IsItalianEdition(appLanguage))
        return "(da stabilire)";
    if (fw::IsEnglishEdition(appLanguage))
        return "(not fixed)";
    return {};
}

QList<RowCaption> FixedCaptions(const QString& appLanguage)
{
    QList<RowCaption> captions;
    // A language that is neither edition gives an empty list, and MisplacedCaption then finds
    // nothing misplaced.
    const bool italian = fw::IsItalianEdition(appLanguage);
    if (!italian && !fw::IsEnglishEdition(appLanguage))
        return captions;
    for (const Caption& caption : kCaptions)
        captions.append({caption.row, pick(caption.text, italian ? Language::Italian : Language::English)});
    return captions;
}

std::optional<RowCaption> MisplacedCaption(const QStringList& rows, const QList<RowCaption>& captions)
{
    // rows[0] is row 1, hence row - 1. A row below 1 or past the end of rows counts as misplaced
    // before any text is read. For example, a list of 100 rows whose first five captions match
    // reports the caption of row 128.
    for (const RowCaption& caption : captions)
        if (caption.row < 1 || caption.row > rows.size() || !fw::TextEqual(rows[caption.row - 1], caption.text))
            return caption;
    // An empty captions list also ends here.
    return std::nullopt;
}

} // namespace core
