#include "builtin_data.h"

#include "text.h"

#include <array>

namespace core {
namespace {

constexpr int kRowCount = 165;
const QString kSeparator = "<->";

// A text of the file in its two languages.
struct Bilingual {
    const char* it;
    const char* en;
};

// One first-stage match: the match information line, the home and the away
// team, starting at row (31g - 26 + 5k); both goals rows stay empty.
struct FixtureMatch {
    int row;
    int day; // of June 2008
    Bilingual weekday;
    const char* kickOff; // venue-local "hh,mm"
    Bilingual venue;
    Bilingual home;
    Bilingual away;
};

// The 24 group matches.
// clang-format off
constexpr std::array<FixtureMatch, 24> kMatches{{
    // Group A
    {.row = 5, .day = 7, .weekday = {"Sabato", "Saturday"}, .kickOff = "18,00", .venue = {"Basilea", "Basel"}, .home = {"Svizzera", "Switzerland"}, .away = {"Repubblica Ceca", "Czech Republic"}},
    {.row = 10, .day = 7, .weekday = {"Sabato", "Saturday"}, .kickOff = "20,45", .venue = {"Ginevra", "Geneva"}, .home = {"Portogallo", "Portugal"}, .away = {"Turchia", "Turkey"}},
    {.row = 15, .day = 11, .weekday = {"Mercoledi", "Wednesday"}, .kickOff = "18,00", .venue = {"Ginevra", "Geneva"}, .home = {"Repubblica Ceca", "Czech Republic"}, .away = {"Portogallo", "Portugal"}},
    {.row = 20, .day = 11, .weekday = {"Mercoledi", "Wednesday"}, .kickOff = "20,45", .venue = {"Basilea", "Basel"}, .home = {"Svizzera", "Switzerland"}, .away = {"Turchia", "Turkey"}},
    {.row = 25, .day = 15, .weekday = {"Domenica", "Sunday"}, .kickOff = "20,45", .venue = {"Basilea", "Basel"}, .home = {"Svizzera", "Switzerland"}, .away = {"Portogallo", "Portugal"}},
    {.row = 30, .day = 15, .weekday = {"Domenica", "Sunday"}, .kickOff = "20,45", .venue = {"Ginevra", "Geneva"}, .home = {"Turchia", "Turkey"}, .away = {"Repubblica Ceca", "Czech Republic"}},
    // Group B
    {.row = 36, .day = 8, .weekday = {"Domenica", "Sunday"}, .kickOff = "18,00", .venue = {"Vienna", "Vienna"}, .home = {"Austria", "Austria"}, .away = {"Croazia", "Croatia"}},
    {.row = 41, .day = 8, .weekday = {"Domenica", "Sunday"}, .kickOff = "20,45", .venue = {"Klagenfurt", "Klagenfurt"}, .home = {"Germania", "Germany"}, .away = {"Polonia", "Poland"}},
    {.row = 46, .day = 12, .weekday = {"Giovedi", "Thursday"}, .kickOff = "18,00", .venue = {"Klagenfurt", "Klagenfurt"}, .home = {"Croazia", "Croatia"}, .away = {"Germania", "Germany"}},
    {.row = 51, .day = 12, .weekday = {"Giovedi", "Thursday"}, .kickOff = "20,45", .venue = {"Vienna", "Vienna"}, .home = {"Austria", "Austria"}, .away = {"Polonia", "Poland"}},
    {.row = 56, .day = 16, .weekday = {"Lunedi", "Monday"}, .kickOff = "20,45", .venue = {"Klagenfurt", "Klagenfurt"}, .home = {"Polonia", "Poland"}, .away = {"Croazia", "Croatia"}},
    {.row = 61, .day = 16, .weekday = {"Lunedi", "Monday"}, .kickOff = "20,45", .venue = {"Vienna", "Vienna"}, .home = {"Austria", "Austria"}, .away = {"Germania", "Germany"}},
    // Group C
    {.row = 67, .day = 9, .weekday = {"Lunedi", "Monday"}, .kickOff = "18,00", .venue = {"Zurigo", "Zurich"}, .home = {"Romania", "Romania"}, .away = {"Francia", "France"}},
    {.row = 72, .day = 9, .weekday = {"Lunedi", "Monday"}, .kickOff = "20,45", .venue = {"Berna", "Berne"}, .home = {"Olanda", "Netherlands"}, .away = {"Italia", "Italy"}},
    {.row = 77, .day = 13, .weekday = {"Venerdi", "Friday"}, .kickOff = "18,00", .venue = {"Zurigo", "Zurich"}, .home = {"Italia", "Italy"}, .away = {"Romania", "Romania"}},
    {.row = 82, .day = 13, .weekday = {"Venerdi", "Friday"}, .kickOff = "20,45", .venue = {"Berna", "Berne"}, .home = {"Olanda", "Netherlands"}, .away = {"Francia", "France"}},
    {.row = 87, .day = 17, .weekday = {"Martedi", "Tuesday"}, .kickOff = "20,45", .venue = {"Berna", "Berne"}, .home = {"Olanda", "Netherlands"}, .away = {"Romania", "Romania"}},
    {.row = 92, .day = 17, .weekday = {"Martedi", "Tuesday"}, .kickOff = "20,45", .venue = {"Zurigo", "Zurich"}, .home = {"Francia", "France"}, .away = {"Italia", "Italy"}},
    // Group D
    {.row = 98, .day = 10, .weekday = {"Martedi", "Tuesday"}, .kickOff = "18,00", .venue = {"Innsbruck", "Innsbruck"}, .home = {"Spagna", "Spain"}, .away = {"Russia", "Russia"}},
    {.row = 103, .day = 10, .weekday = {"Martedi", "Tuesday"}, .kickOff = "20,45", .venue = {"Salisburgo", "Salzburg"}, .home = {"Grecia", "Greece"}, .away = {"Svezia", "Sweden"}},
    {.row = 108, .day = 14, .weekday = {"Sabato", "Saturday"}, .kickOff = "18,00", .venue = {"Innsbruck", "Innsbruck"}, .home = {"Svezia", "Sweden"}, .away = {"Spagna", "Spain"}},
    {.row = 113, .day = 14, .weekday = {"Sabato", "Saturday"}, .kickOff = "20,45", .venue = {"Salisburgo", "Salzburg"}, .home = {"Grecia", "Greece"}, .away = {"Russia", "Russia"}},
    {.row = 118, .day = 18, .weekday = {"Mercoledi", "Wednesday"}, .kickOff = "20,45", .venue = {"Salisburgo", "Salzburg"}, .home = {"Grecia", "Greece"}, .away = {"Spagna", "Spain"}},
    {.row = 123, .day = 18, .weekday = {"Mercoledi", "Wednesday"}, .kickOff = "20,45", .venue = {"Innsbruck", "Innsbruck"}, .home = {"Russia", "Russia"}, .away = {"Svezia", "Sweden"}},
}};
// clang-format on

// A fixed caption at a row.
struct Caption {
    int row;
    Bilingual text;
};

constexpr std::array<Caption, 14> kCaptions{{
    {.row = 2, .text = {"Gruppo attivo:", "Active group:"}},
    {.row = 4, .text = {"GruppoA:", "GroupA:"}},
    {.row = 35, .text = {"GruppoB:", "GroupB:"}},
    {.row = 66, .text = {"GruppoC:", "GroupC:"}},
    {.row = 97, .text = {"GruppoD:", "GroupD:"}},
    {.row = 128, .text = {"CLASSIFICHE", "CLASSIFICATION"}},
    {.row = 129, .text = {"GruppoA:", "GroupA:"}},
    {.row = 134, .text = {"GruppoB:", "GroupB:"}},
    {.row = 139, .text = {"GruppoC:", "GroupC:"}},
    {.row = 144, .text = {"GruppoD:", "GroupD:"}},
    {.row = 149, .text = {"Risultati Quarti:", "Quarter Finals Results:"}},
    {.row = 158, .text = {"Risultati Semifinali:", "Semifinals Results:"}},
    {.row = 163, .text = {"Risultato Finale:", "Finals Results:"}},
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
    const MatchLineWords words =
        language == Language::Italian ? MatchLineWords{"Giugno", " - Ore "} : MatchLineWords{"June", " - Time "};
    return pick(match.weekday, language) + " " + QString::number(match.day) + " " + words.month + " 2008" + words.time
           + match.kickOff + " - " + pick(match.venue, language);
}

QStringList rowsIn(Language language, const BuiltInContext& context)
{
    // Index = row number; index 0 is dropped at the end. Rows not set below
    // (goals of every match) are empty lines.
    QStringList rows(kRowCount + 1);
    rows[1] = context.webSiteURL + kSeparator + context.appVersion + kSeparator + context.docType;
    // A short settings row: group A, the hours, and an empty third field.
    rows[3] = "1" + kSeparator + fw::Str(context.timeZoneSecondsDiff / 3600) + kSeparator;
    for (const Caption& caption : kCaptions)
        rows[caption.row] = pick(caption.text, language);
    for (const FixtureMatch& match : kMatches) {
        rows[match.row] = matchLine(match, language);
        rows[match.row + 1] = pick(match.home, language);
        rows[match.row + 2] = pick(match.away, language);
    }
    for (int g = 1; g <= 4; ++g)
        for (int p = 0; p < 4; ++p)
            rows[130 + 5 * (g - 1) + p] = context.daStabilireTxt;
    rows.removeFirst();
    return rows;
}

} // namespace

QStringList BuiltInDatabaseRows(const BuiltInContext& context)
{
    // Two separate tests, as App.CreaNuovoDatabase makes them.
    QStringList rows;
    if (fw::TextEqual(context.appLanguage, "IT"))
        rows = rowsIn(Language::Italian, context);
    if (fw::TextEqual(context.appLanguage, "EN"))
        rows = rowsIn(Language::English, context);
    return rows;
}

QList<RowCaption> FixedCaptions(const QString& appLanguage)
{
    QList<RowCaption> captions;
    const bool italian = fw::TextEqual(appLanguage, "IT");
    if (!italian && !fw::TextEqual(appLanguage, "EN"))
        return captions;
    for (const Caption& caption : kCaptions)
        if (caption.row > 0)
            captions.append({caption.row, pick(caption.text, italian ? Language::Italian : Language::English)});
    return captions;
}

std::optional<RowCaption> MisplacedCaption(const QStringList& rows, const QList<RowCaption>& captions)
{
    for (const RowCaption& caption : captions)
        if (caption.row < 1 || caption.row > rows.size() || !fw::TextEqual(rows[caption.row - 1], caption.text))
            return caption;
    return std::nullopt;
}

} // namespace core
