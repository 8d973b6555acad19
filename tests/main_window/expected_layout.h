/*
 * Holds the main window's expected layout as constant tables: where each control sits and on which
 * page, which control arrays exist with their kinds and index ranges, which controls start
 * disabled or hidden, the Italian captions and list rows, and the legend swatch colours. Places
 * are spread over several tables; AllPlaces merges them into one vector and expands the statistics
 * columns into sixteen rows each and the two legend arrays into seven elements each. kAny marks a
 * value that is not written out, and kSingle marks an entry that is not an array element.
 */
#pragma once
// The main window's controls written out a second time, by hand and never
// derived from the layout tables in main_window/: each control's place, page
// and text, the control arrays, and the legend colours of the statistics page.
// The layout data test and the tests of the built window check against them.
#include "framework/layout.h"

#include <climits>
#include <iterator>
#include <vector>

namespace expected {

// INT_MIN lies far below any coordinate in these tables (the lowest real one is TabPanel1's left
// of -4), so it cannot be mistaken for a written value.
constexpr int kAny = INT_MIN;           // no value written out here
// Takes the framework's own value, so an entry's index compares directly with the index the
// framework gives a single control.
constexpr int kSingle = fw::NoIndex;    // a single control, not an array element
// Goes in the page field, which otherwise holds 0 to 3 in kServicePlaces and 2 in the statistics
// entries.
constexpr int kOnWindow = fw::OnWindow; // lies on the window itself (TabPanel1 only)

// A control's place: Left, Top, Width, Height in window pixels and its page
// (TabPanel1's Value, counted from 0).
struct Place {
    // Together with index, this identifies one control. The same pair can appear in more than one
    // table: MenuTipoStat is in both kServicePlaces and kStatisticsPlaces.
    const char* name;
    // An array element's position, or kSingle. Ranges do not always start at 0: Sfondo's entries
    // run from 8 to 14.
    int index;
    // Each of the four can be kAny on its own; FrecceRotanti has only its size, 16 by 16, written
    // out.
    int left, top, width, height;
    // 0 groups, 1 bracket, 2 statistics, 3 schedule, in the order of TabPanel1's captions, or
    // kOnWindow.
    int page;
};

// Places of the controls on every page; an array's elements one per row.
inline constexpr Place kServicePlaces[] = {
    // TabPanel1
    {"TabPanel1", kSingle, -4, 1, 600, 464, kOnWindow},
    // Groups page (page 0)
    {"GroupBox1", kSingle, 18, 43, 73, 284, 0},
    {"GroupBox2", kSingle, 109, 43, 475, 337, 0},
    {"TastoGruppo", 0, 30, 71, 48, 48, 0},
    {"TastoGruppo", 1, 30, 135, 48, 48, 0},
    {"TastoGruppo", 2, 30, 199, 48, 48, 0},
    {"TastoGruppo", 3, 30, 263, 48, 48, 0},
    {"Testo", 0, 123, 72, 420, 18, 0},
    {"Testo", 3, 123, 123, 420, 18, 0},
    {"Testo", 6, 123, 174, 420, 18, 0},
    {"Testo", 9, 123, 225, 420, 18, 0},
    {"Testo", 12, 123, 276, 420, 18, 0},
    {"Testo", 15, 123, 327, 420, 18, 0},
    {"Testo", 1, 145, 95, 130, 16, 0},
    {"Testo", 4, 145, 146, 130, 16, 0},
    {"Testo", 7, 145, 197, 130, 16, 0},
    {"Testo", 10, 145, 248, 130, 16, 0},
    {"Testo", 13, 145, 299, 130, 16, 0},
    {"Testo", 16, 145, 350, 130, 16, 0},
    {"Testo", 2, 367, 95, 130, 16, 0},
    {"Testo", 5, 367, 146, 130, 16, 0},
    {"Testo", 8, 367, 197, 130, 16, 0},
    {"Testo", 11, 367, 248, 130, 16, 0},
    {"Testo", 14, 367, 299, 130, 16, 0},
    {"Testo", 17, 367, 350, 130, 16, 0},
    {"Risultato", 0, 506, 92, 23, 22, 0},
    {"Risultato", 2, 506, 141, 23, 22, 0},
    {"Risultato", 4, 506, 192, 23, 22, 0},
    {"Risultato", 6, 507, 245, 23, 22, 0},
    {"Risultato", 8, 507, 294, 23, 22, 0},
    {"Risultato", 10, 507, 345, 23, 22, 0},
    {"Risultato", 1, 546, 92, 23, 22, 0},
    {"Risultato", 3, 546, 141, 23, 22, 0},
    {"Risultato", 5, 546, 192, 23, 22, 0},
    {"Risultato", 7, 546, 245, 23, 22, 0},
    {"Risultato", 9, 546, 294, 23, 22, 0},
    {"Risultato", 11, 546, 345, 23, 22, 0},
    {"Bandiera", 0, 283, 95, 25, 16, 0},
    {"Bandiera", 2, 283, 146, 25, 16, 0},
    {"Bandiera", 4, 283, 197, 25, 16, 0},
    {"Bandiera", 6, 283, 248, 25, 16, 0},
    {"Bandiera", 8, 283, 299, 25, 16, 0},
    {"Bandiera", 10, 283, 350, 25, 16, 0},
    {"Bandiera", 1, 333, 95, 25, 16, 0},
    {"Bandiera", 3, 333, 146, 25, 16, 0},
    {"Bandiera", 5, 333, 197, 25, 16, 0},
    {"Bandiera", 7, 333, 248, 25, 16, 0},
    {"Bandiera", 9, 333, 299, 25, 16, 0},
    {"Bandiera", 11, 333, 350, 25, 16, 0},
    {"ImmaginePallone", 0, 121, 95, 15, 15, 0},
    {"ImmaginePallone", 1, 121, 146, 15, 15, 0},
    {"ImmaginePallone", 2, 121, 197, 15, 15, 0},
    {"ImmaginePallone", 3, 121, 248, 15, 15, 0},
    {"ImmaginePallone", 4, 121, 299, 15, 15, 0},
    {"ImmaginePallone", 5, 121, 350, 15, 15, 0},
    {"MenuClassifica", 0, 216, 393, 130, 20, 0},
    {"MenuClassifica", 1, 216, 428, 130, 20, 0},
    {"MenuClassifica", 2, 452, 393, 130, 20, 0},
    {"MenuClassifica", 3, 452, 428, 130, 20, 0},
    {"TestoPrimo", kSingle, 118, 395, 94, 17, 0},
    {"TestoSecondo", kSingle, 118, 430, 94, 17, 0},
    {"TestoTerzo", kSingle, 355, 395, 94, 17, 0},
    {"TestoQuarto", kSingle, 355, 431, 94, 17, 0},
    {"BevelButton1", kSingle, 18, 387, 73, 63, 0},
    // Time-zone strips (element 0 on page 0, element 1 on page 1)
    {"TestoDifferenzaFuso", 0, 350, 34, 140, 20, 0},
    {"CampoDiffFuso", 0, 493, 33, 55, 21, 0},
    {"tastoImpostaFuso", 0, 547, 33, 36, 21, 0},
    {"TestoDifferenzaFuso", 1, 350, 34, 140, 20, 1},
    {"CampoDiffFuso", 1, 493, 33, 55, 21, 1},
    {"tastoImpostaFuso", 1, 547, 33, 36, 21, 1},
    // Bracket page (page 1)
    {"QuartiSquadra", 0, 72, 74, 100, 16, 1},
    {"QuartiSquadra", 1, 72, 94, 100, 16, 1},
    {"QuartiSquadra", 2, 72, 178, 100, 16, 1},
    {"QuartiSquadra", 3, 72, 198, 100, 16, 1},
    {"QuartiSquadra", 4, 72, 282, 100, 16, 1},
    {"QuartiSquadra", 5, 72, 302, 100, 16, 1},
    {"QuartiSquadra", 6, 72, 387, 100, 16, 1},
    {"QuartiSquadra", 7, 72, 406, 100, 16, 1},
    {"SemifinaleSquadra", 0, 247, 122, 100, 16, 1},
    {"SemifinaleSquadra", 1, 247, 142, 100, 16, 1},
    {"SemifinaleSquadra", 2, 247, 330, 100, 16, 1},
    {"SemifinaleSquadra", 3, 247, 350, 100, 16, 1},
    {"FinaleSquadra", 0, 423, 211, 115, 16, 1},
    {"FinaleSquadra", 1, 423, 234, 115, 16, 1},
    {"ClassificaSquadra", 0, 477, 391, 100, 16, 1},
    {"ClassificaSquadra", 1, 477, 424, 100, 16, 1},
    {"RisultatoQuarti", 0, 175, 72, 16, 20, 1},
    {"RisultatoQuarti", 1, 175, 91, 16, 20, 1},
    {"RisultatoQuarti", 2, 175, 176, 16, 20, 1},
    {"RisultatoQuarti", 3, 175, 195, 16, 20, 1},
    {"RisultatoQuarti", 4, 175, 280, 16, 20, 1},
    {"RisultatoQuarti", 5, 175, 299, 16, 20, 1},
    {"RisultatoQuarti", 6, 175, 384, 16, 20, 1},
    {"RisultatoQuarti", 7, 175, 403, 16, 20, 1},
    {"RisultatoSemiFinali", 0, 350, 120, 16, 20, 1},
    {"RisultatoSemiFinali", 1, 350, 139, 16, 20, 1},
    {"RisultatoSemiFinali", 2, 350, 328, 16, 20, 1},
    {"RisultatoSemiFinali", 3, 350, 347, 16, 20, 1},
    {"RisultatoFinale", 0, 563, 209, 16, 20, 1},
    {"RisultatoFinale", 1, 563, 232, 16, 20, 1},
    {"BandieraQuarti", 0, 41, 74, 25, 16, 1},
    {"BandieraQuarti", 1, 41, 93, 25, 16, 1},
    {"BandieraQuarti", 2, 41, 178, 25, 16, 1},
    {"BandieraQuarti", 3, 41, 197, 25, 16, 1},
    {"BandieraQuarti", 4, 41, 282, 25, 16, 1},
    {"BandieraQuarti", 5, 41, 301, 25, 16, 1},
    {"BandieraQuarti", 6, 41, 386, 25, 16, 1},
    {"BandieraQuarti", 7, 41, 405, 25, 16, 1},
    {"BandieraSemiFinali", 0, 216, 122, 25, 16, 1},
    {"BandieraSemiFinali", 1, 216, 141, 25, 16, 1},
    {"BandieraSemiFinali", 2, 216, 330, 25, 16, 1},
    {"BandieraSemiFinali", 3, 216, 349, 25, 16, 1},
    {"BandieraFinale", 0, 391, 211, 25, 16, 1},
    {"BandieraFinale", 1, 391, 234, 25, 16, 1},
    {"BandieraClassifica", 0, 446, 391, 25, 16, 1},
    {"BandieraClassifica", 1, 446, 424, 25, 16, 1},
    {"Sfondo", 8, kAny, kAny, kAny, kAny, 1},
    {"Sfondo", 9, kAny, kAny, kAny, kAny, 1},
    {"Sfondo", 10, kAny, kAny, kAny, kAny, 1},
    {"Sfondo", 11, kAny, kAny, kAny, kAny, 1},
    {"Sfondo", 12, kAny, kAny, kAny, kAny, 1},
    {"Sfondo", 13, kAny, kAny, kAny, kAny, 1},
    {"Sfondo", 14, kAny, kAny, kAny, kAny, 1},
    {"TestoDatatabellone", 0, kAny, kAny, kAny, kAny, 1},
    {"TestoDatatabellone", 1, kAny, kAny, kAny, kAny, 1},
    {"TestoDatatabellone", 2, kAny, kAny, kAny, kAny, 1},
    {"TestoDatatabellone", 3, kAny, kAny, kAny, kAny, 1},
    {"TestoDatatabellone", 4, kAny, kAny, kAny, kAny, 1},
    {"TestoDatatabellone", 5, kAny, kAny, kAny, kAny, 1},
    {"TestoDatatabellone", 6, kAny, kAny, kAny, kAny, 1},
    {"Canvas2", kSingle, 191, 60, 19, 364, 1},
    {"Canvas3", kSingle, 366, 109, 19, 284, 1},
    {"Canvas4", kSingle, 385, 366, 42, 83, 1},
    {"StaticText8", kSingle, 408, 178, 152, 12, 1},
    {"StaticText3", kSingle, 427, 365, 152, 20, 1},
    {"StaticText1", kSingle, kAny, kAny, kAny, kAny, 1},
    {"StaticText7", kSingle, kAny, kAny, kAny, kAny, 1},
    {"StaticText9", kSingle, kAny, kAny, kAny, kAny, 1},
    {"StaticText10", kSingle, kAny, kAny, kAny, kAny, 1},
    {"StaticText12", kSingle, kAny, kAny, kAny, kAny, 1},
    {"StaticText13", kSingle, kAny, kAny, kAny, kAny, 1},
    {"StaticText14", kSingle, kAny, kAny, kAny, kAny, 1},
    {"StaticText15", kSingle, kAny, kAny, kAny, kAny, 1},
    {"StaticText5", kSingle, kAny, kAny, kAny, kAny, 1},
    {"StaticText6", kSingle, kAny, kAny, kAny, kAny, 1},
    // Statistics page (page 2)
    {"MenuTipoStat", kSingle, 180, 57, 180, 20, 2},
    // Schedule page (page 3)
    {"StaticText4", kSingle, 171, 46, 75, 17, 3},
    {"PopupMenuFiltroCalendario", kSingle, 256, 45, 170, 20, 3},
    {"ListBoxCalendario", kSingle, 7, 76, 579, 370, 3},
};

// Places of the statistics page's single controls (page 2).
// clang-format off
inline constexpr Place kStatisticsPlaces[] = {
    {"MenuTipoStat", kSingle, kAny, kAny, kAny, kAny, 2},
    {"StaticText22", kSingle, kAny, kAny, kAny, kAny, 2},
    {"FrecceRotanti", kSingle, kAny, kAny, 16, 16, 2},
    {"StaticText56", kSingle, kAny, kAny, kAny, kAny, 2},
    {"StaticText11", kSingle, kAny, kAny, kAny, kAny, 2},
    {"StaticText2", kSingle, kAny, kAny, kAny, kAny, 2},
    {"StaticText18", kSingle, kAny, kAny, kAny, kAny, 2},
    {"StaticText19", kSingle, kAny, kAny, kAny, kAny, 2},
    {"StaticText26", kSingle, kAny, kAny, kAny, kAny, 2},
    {"StaticText27", kSingle, kAny, kAny, kAny, kAny, 2},
    {"StaticText28", kSingle, kAny, kAny, kAny, kAny, 2},
    {"GroupBox3", kSingle, kAny, kAny, kAny, kAny, 2},
    {"GroupBox4", kSingle, kAny, kAny, kAny, kAny, 2},
    {"TastoEsportaTXT", kSingle, kAny, kAny, kAny, kAny, 2},
    {"TastoEsportaHTML", kSingle, kAny, kAny, kAny, kAny, 2},
};
// clang-format on

// The statistics table's arrays: element r (one per team row) at top 116 + 20r;
// the flags at left 29, 25 by 16.
struct TableColumn {
    // Base name of a per-row array; AllPlaces gives it the indexes 0 to 15.
    const char* name;
    // Copied unchanged into all sixteen rows, so a kAny here is kAny in every row.
    int left, width, height;
};
// Only BandieraStat has values written out; for the other eight columns AllPlaces writes out just
// the page and the row tops.
inline constexpr TableColumn kStatisticsTableColumns[] = {
    {"BandieraStat", 29, 25, 16},
    {"TestoSquadraStat", kAny, kAny, kAny},
    {"TestoPuntiStat", kAny, kAny, kAny},
    {"TestoGiocateStat", kAny, kAny, kAny},
    {"TestoVittorieStat", kAny, kAny, kAny},
    {"TestoPareggiStat", kAny, kAny, kAny},
    {"TestoSconfitteStat", kAny, kAny, kAny},
    {"TestoRetiFatteStat", kAny, kAny, kAny},
    {"TestoRetiSubiteStat", kAny, kAny, kAny},
};
// The legend arrays, ColoreLegenda (0 to 6) and Legenda (0 to 6), page 2, placed anywhere.
inline constexpr const char* kLegendArrays[] = {"ColoreLegenda", "Legenda"};

// Every place above; a control placed in two of the lists appears twice.
inline std::vector<Place> AllPlaces()
{
    // Service places come first and keep their table order.
    std::vector<Place> places(std::begin(kServicePlaces), std::end(kServicePlaces));
    // MenuTipoStat enters a second time here with only its page, after its full place from
    // kServicePlaces.
    places.insert(places.end(), std::begin(kStatisticsPlaces), std::end(kStatisticsPlaces));
    // Column by column: all 16 rows of one column come before the next, 144 entries in all. Row 3
    // of BandieraStat becomes {BandieraStat, 3, 29, 176, 25, 16, 2}, since 116 + 20 × 3 = 176.
    for (const TableColumn& c : kStatisticsTableColumns)
        for (int r = 0; r < 16; ++r)
            places.push_back({c.name, r, c.left, 116 + 20 * r, c.width, c.height, 2});
    // Fourteen entries, elements 0 to 6 of each legend array, with only page 2 fixed; the same
    // ranges appear for both names in kArrays.
    for (const char* name : kLegendArrays)
        for (int i = 0; i < 7; ++i)
            places.push_back({name, i, kAny, kAny, kAny, kAny, 2});
    // Built anew on each call; callers get their own copy.
    return places;
}

// The 35 control arrays, with their kinds, index ranges and pages.
constexpr int kPageIsIndex = -2; // element 0 on page 0, element 1 on page 1
// One control array: the framework kind shared by all its elements and an inclusive index range.
struct Array {
    const char* name;
    fw::Kind kind;
    // Both bounds are inclusive: Sfondo 8 to 14 is seven elements, Testo 0 to 17 is eighteen.
    int first, last;
    // A page from 0 to 2, or kPageIsIndex for the three time-zone arrays, whose element i lies on
    // page i, as kServicePlaces shows for CampoDiffFuso.
    int page;
};
// Listed page by page. Trattino and Separator1 have a kind and a range here but no entry in any
// place list, so no position is written out for them.
inline constexpr Array kArrays[] = {
    {"MenuClassifica", fw::Kind::PopupMenu, 0, 3, 0},
    {"TastoGruppo", fw::Kind::Canvas, 0, 3, 0},
    {"Testo", fw::Kind::StaticText, 0, 17, 0},
    {"Risultato", fw::Kind::EditField, 0, 11, 0},
    {"Bandiera", fw::Kind::Canvas, 0, 11, 0},
    {"Trattino", fw::Kind::StaticText, 0, 11, 0},
    {"ImmaginePallone", fw::Kind::Canvas, 0, 5, 0},
    {"Separator1", fw::Kind::Separator, 0, 4, 0},
    {"CampoDiffFuso", fw::Kind::EditField, 0, 1, kPageIsIndex},
    {"TestoDifferenzaFuso", fw::Kind::StaticText, 0, 1, kPageIsIndex},
    {"tastoImpostaFuso", fw::Kind::BevelButton, 0, 1, kPageIsIndex},
    {"Sfondo", fw::Kind::Rectangle, 8, 14, 1},
    {"QuartiSquadra", fw::Kind::StaticText, 0, 7, 1},
    {"BandieraQuarti", fw::Kind::Canvas, 0, 7, 1},
    {"RisultatoQuarti", fw::Kind::EditField, 0, 7, 1},
    {"SemifinaleSquadra", fw::Kind::StaticText, 0, 3, 1},
    {"BandieraSemiFinali", fw::Kind::Canvas, 0, 3, 1},
    {"RisultatoSemiFinali", fw::Kind::EditField, 0, 3, 1},
    {"FinaleSquadra", fw::Kind::StaticText, 0, 1, 1},
    {"BandieraFinale", fw::Kind::Canvas, 0, 1, 1},
    {"RisultatoFinale", fw::Kind::EditField, 0, 1, 1},
    {"ClassificaSquadra", fw::Kind::StaticText, 0, 1, 1},
    {"BandieraClassifica", fw::Kind::Canvas, 0, 1, 1},
    {"TestoDatatabellone", fw::Kind::StaticText, 0, 6, 1},
    {"TestoSquadraStat", fw::Kind::StaticText, 0, 15, 2},
    {"BandieraStat", fw::Kind::Canvas, 0, 15, 2},
    {"TestoPuntiStat", fw::Kind::StaticText, 0, 15, 2},
    {"TestoGiocateStat", fw::Kind::StaticText, 0, 15, 2},
    {"TestoVittorieStat", fw::Kind::StaticText, 0, 15, 2},
    {"TestoPareggiStat", fw::Kind::StaticText, 0, 15, 2},
    {"TestoSconfitteStat", fw::Kind::StaticText, 0, 15, 2},
    {"TestoRetiFatteStat", fw::Kind::StaticText, 0, 15, 2},
    {"TestoRetiSubiteStat", fw::Kind::StaticText, 0, 15, 2},
    {"Legenda", fw::Kind::StaticText, 0, 6, 2},
    {"ColoreLegenda", fw::Kind::Rectangle, 0, 6, 2},
};

// The only controls created disabled or hidden.
inline constexpr const char* kDisabled[] = {"MenuTipoStat", "TastoEsportaTXT", "TastoEsportaHTML"};
// FrecceRotanti is also the only statistics control whose size is written out in
// kStatisticsPlaces.
inline constexpr const char* kHidden[] = {"FrecceRotanti"};

// Layout texts (Italian). For TabPanel1 the captions, for popups and the list
// box the rows, separated by "\r".
struct Text {
    const char* name;
    // kSingle, or the element that has this text; each element of TestoDifferenzaFuso,
    // tastoImpostaFuso, TestoDatatabellone and Legenda has its own entry.
    int index;
    // Split on "\r", TabPanel1's text gives four captions, one for each of pages 0 to 3.
    const char* text;
};
// Entries for one array sit together in index order, so TestoDatatabellone 0 to 6 and Legenda 0 to
// 6 each read as a run.
inline constexpr Text kTexts[] = {
    // Captions and labels
    {"TabPanel1", kSingle, "1° Turno - Gruppi\r2° Turno - Tabellone\rStatistiche\rCalendario"},
    {"GroupBox1", kSingle, "Gruppi:"},
    {"GroupBox2", kSingle, "Incontri:"},
    {"TestoPrimo", kSingle, "1° Classificato:"},
    {"TestoSecondo", kSingle, "2° Classificato:"},
    {"TestoTerzo", kSingle, "3° Classificato:"},
    {"TestoQuarto", kSingle, "4° Classificato:"},
    {"BevelButton1", kSingle, "Donate...."},
    {"TestoDifferenzaFuso", 0, "Differenza Fuso (ore):"},
    {"TestoDifferenzaFuso", 1, "Differenza Fuso (ore):"},
    {"tastoImpostaFuso", 0, "..."},
    {"tastoImpostaFuso", 1, "..."},
    {"TestoDatatabellone", 0, "19/6/2008 - Ore 20,45 - Basilea"},
    {"TestoDatatabellone", 1, "20/6/2008 - Ore 20,45 - Vienna"},
    {"TestoDatatabellone", 2, "21/6/2008 - Ore 20,45 - Basilea"},
    {"TestoDatatabellone", 3, "22/6/2008 - Ore 20,45 - Vienna"},
    {"TestoDatatabellone", 4, "25/6/2008 - Ore 20,45 - Basilea"},
    {"TestoDatatabellone", 5, "26/6/2008 - Ore 20,45 - Vienna"},
    {"TestoDatatabellone", 6, "29/6/2008 - Ore 20,45 - Vienna"},
    {"StaticText8", kSingle, "FINALE"},
    {"StaticText3", kSingle, "CLASSIFICA FINALE"},
    {"StaticText1", kSingle, "1A)"},
    {"StaticText7", kSingle, "2B)"},
    {"StaticText9", kSingle, "1B)"},
    {"StaticText10", kSingle, "2A)"},
    {"StaticText12", kSingle, "1C)"},
    {"StaticText13", kSingle, "2D)"},
    {"StaticText14", kSingle, "1D)"},
    {"StaticText15", kSingle, "2C)"},
    {"StaticText5", kSingle, "1°"},
    {"StaticText6", kSingle, "2°"},
    {"StaticText4", kSingle, "Visualizza:"},
    // Statistics page
    {"StaticText22", kSingle, "Visualizza:"},
    {"StaticText56", kSingle, "Squadra"},
    {"StaticText11", kSingle, "Pt"},
    {"StaticText2", kSingle, "I"},
    {"StaticText18", kSingle, "V"},
    {"StaticText19", kSingle, "P"},
    {"StaticText26", kSingle, "S"},
    {"StaticText27", kSingle, "RF"},
    {"StaticText28", kSingle, "RS"},
    {"GroupBox3", kSingle, "Legenda:"},
    {"GroupBox4", kSingle, "Esporta dati:"},
    {"TastoEsportaTXT", kSingle, "Formato Testo ..."},
    {"TastoEsportaHTML", kSingle, "Formato HTML ..."},
    {"Legenda", 0, "Pt = punti"},
    {"Legenda", 1, "I = incontri"},
    {"Legenda", 2, "V = vittorie"},
    {"Legenda", 3, "P = pareggi"},
    {"Legenda", 4, "S = sconfitte"},
    {"Legenda", 5, "RF = reti fatte"},
    {"Legenda", 6, "RS = reti subite"},
};
// Kept apart from kTexts because these are item lists: MenuTipoStat splits into three rows and
// ListBoxCalendario into seven. The first MenuTipoStat row ends in a space, and that space is part
// of the expected row.
inline constexpr Text kRows[] = {
    {"MenuTipoStat", kSingle, "Incontri 1° Turno \rIncontri 2° Turno\rTutti gli Incontri"},
    {"ListBoxCalendario", kSingle, "TimeStamp\rData - Ora\rSquadra\r-\r-\rSquadra\rLocalità"},
};

// The legend swatches' fills, as red, green, blue.
struct Fill {
    // Element of ColoreLegenda, 0 to 6; each index is listed once and at its own position, so
    // kLegendFills[i].index == i.
    int index;
    // Each component from 0 to 255, as in an ordinary 8-bit colour.
    int red, green, blue;
};
// Seven fills, one for each ColoreLegenda element in kArrays; the Legenda text with the same index
// names what that colour marks.
inline constexpr Fill kLegendFills[] = {
    {0, 255, 253, 209}, {1, 234, 234, 255}, {2, 249, 249, 249}, {3, 242, 242, 242},
    {4, 234, 234, 234}, {5, 255, 242, 242}, {6, 255, 229, 219},
};

} // namespace expected
