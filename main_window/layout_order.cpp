// Main window frame and creation order: the tab panel, and the
// fixed sequence in which the 384 controls are created, which puts the page
// tables together into Window1Controls().
#include "main_window/layout.h"
#include "main_window/layout_pages.h"

#include <QtGlobal>

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

// clang-format off
namespace mainwindow {
namespace layout {
namespace {

using fw::ControlSpec;
using fw::Kind;
using fw::NoIndex;

// A run of the creation order: a single control
// ("TabPanel1"), elements in the order listed ({"Trattino", {1, 7, 9, 11}}) or
// an ascending index range ({"Risultato", Range{0, 11}}).
struct Range {
    int from, to;
};
struct Run {
    // Implicit on purpose, so that a single control reads as its bare name.
    Run(const char* name) : name(name), indexes{NoIndex} {}
    Run(const char* name, std::initializer_list<int> indexes) : name(name), indexes(indexes) {}
    Run(const char* name, Range range) : name(name)
    {
        for (int i = range.from; i <= range.to; ++i)
            indexes.push_back(i);
    }
    const char* name;
    std::vector<int> indexes;
};

void Append(std::vector<ControlKey>& order, std::initializer_list<Run> runs)
{
    for (const Run& run : runs)
        for (int index : run.indexes)
            order.push_back({run.name, index});
}

// Step 6: the quarter-finals' header rectangles and their three lines.
struct BoxPieces {
    const char* headerBar;
    const char* lines[3];
};
constexpr BoxPieces kQuarterFinalPieces[4] = {
    {"Rectangle9", {"Line25", "Line26", "Line27"}},
    {"Rectangle10", {"Line28", "Line29", "Line30"}},
    {"Rectangle11", {"Line31", "Line32", "Line33"}},
    {"Rectangle12", {"Line34", "Line35", "Line36"}},
};
// Step 7: the same for the semi-finals.
constexpr BoxPieces kSemiFinalPieces[2] = {
    {"Rectangle14", {"Line44", "Line45", "Line46"}},
    {"Rectangle15", {"Line47", "Line48", "Line49"}},
};

// Steps 6 and 7: for box b of a round, its flags, team labels and score
// fields 2b, 2b + 1, its header rectangle, its date label and its lines.
void AppendMatchBox(std::vector<ControlKey>& order, const char* flags, const char* teams,
                    const char* scores, int b, const BoxPieces& pieces, int dateLabel)
{
    Append(order, {
        {flags, {2 * b, 2 * b + 1}},
        {teams, {2 * b, 2 * b + 1}},
        {scores, {2 * b, 2 * b + 1}},
        pieces.headerBar,
        {"TestoDatatabellone", {dateLabel}},
        pieces.lines[0], pieces.lines[1], pieces.lines[2],
    });
}

std::string Describe(const char* name, int index)
{
    return index == NoIndex ? std::string(name) : std::string(name) + "(" + std::to_string(index) + ")";
}

[[noreturn]] void LayoutError(const std::string& message)
{
    qFatal("Window1 layout: %s", message.c_str());
}

} // namespace

// The tab panel, the only control on the window itself.
std::vector<ControlSpec> FrameControls()
{
    return {
        {.name = "TabPanel1", .kind = Kind::TabPanel,
         .left = -4, .top = 1, .width = 600, .height = 464, .page = fw::OnWindow, .parent = "",
         .text = "1° Turno - Gruppi\r2° Turno - Tabellone\rStatistiche\rCalendario",
         .textSize = 12, .bold = 1,
         .events = "Open,Change"},
    };
}

std::vector<ControlKey> CreationOrder()
{
    std::vector<ControlKey> order;

    // 1.
    Append(order, {
        "TabPanel1", "GroupBox2", "MenuTipoStat", "StaticText22", "FrecceRotanti", "Canvas7",
        "Canvas5", "TestoPrimo", "TestoSecondo", {"MenuClassifica", {0, 1}}, "TestoTerzo",
        {"MenuClassifica", {2}}, "TestoQuarto", {"MenuClassifica", {3}}, "Rectangle21",
        "Rectangle24",
    });

    // 2. For r = 0 to 15: BandieraStat r, then TestoSquadraStat r.
    for (int r = 0; r <= 15; ++r)
        Append(order, {{"BandieraStat", {r}}, {"TestoSquadraStat", {r}}});

    // 3.
    Append(order, {
        "Line57", "GroupBox3", {"ColoreLegenda", Range{1, 6}}, "GroupBox1",
        {"TastoGruppo", Range{0, 3}}, {"Risultato", Range{0, 11}},
    });

    // 4.
    Append(order, {
        {"Trattino", {1, 7, 9, 11}}, {"Testo", {0}}, {"Bandiera", {0, 1}}, {"Testo", {4, 5}},
        {"Bandiera", {2, 3}}, {"Trattino", {3}}, {"Testo", {3, 7, 8}}, {"Bandiera", {4, 5}},
        {"Trattino", {5}}, {"Testo", {6, 1, 2}}, {"ImmaginePallone", Range{0, 2}},
        {"Trattino", {2, 4, 0}}, {"Testo", {9}}, {"Bandiera", {6, 7}}, {"Testo", {13}},
        {"Bandiera", {8, 9}}, {"Testo", {12, 16, 17}}, {"Bandiera", {10, 11}},
        {"Testo", {15, 10}}, {"ImmaginePallone", Range{3, 5}}, {"Trattino", {8, 10, 6}},
        {"Testo", {14, 11}}, {"Separator1", Range{0, 4}},
    });

    // 5.
    Append(order, {{"Sfondo", Range{8, 14}}});

    // 6. For each quarter-final q = 0 to 3.
    for (int q = 0; q <= 3; ++q) {
        AppendMatchBox(order, "BandieraQuarti", "QuartiSquadra", "RisultatoQuarti", q,
                       kQuarterFinalPieces[q], q);
    }

    // 7. For each semi-final s = 0, 1.
    for (int s = 0; s <= 1; ++s) {
        AppendMatchBox(order, "BandieraSemiFinali", "SemifinaleSquadra", "RisultatoSemiFinali", s,
                       kSemiFinalPieces[s], 4 + s);
    }

    // 8.
    Append(order, {
        {"BandieraFinale", {0, 1}}, {"FinaleSquadra", {0, 1}}, {"RisultatoFinale", {0, 1}},
        "Rectangle13", {"TestoDatatabellone", {6}}, "Line43", "Line50", "Line51", "Canvas2",
        "Canvas3", "StaticText8", "Rectangle42", {"BandieraClassifica", {0, 1}},
        {"ClassificaSquadra", {0, 1}}, "Rectangle34", "StaticText3", "Line97", "StaticText5",
        "StaticText6", "Line96",
    });

    // 9.
    Append(order, {
        "StaticText2", "StaticText18", "StaticText19", "StaticText26", "StaticText27",
        "StaticText28", "StaticText56", "Canvas4", "StaticText11", "Line37",
        {"ColoreLegenda", {0}}, "Line38", "Line53", "Line54", "Line55", "Line94", "Line98",
        "Line60", "Line62",
    });

    // 10. For r = 0 to 15: the seven counters of row r.
    for (int r = 0; r <= 15; ++r) {
        Append(order, {
            {"TestoPuntiStat", {r}}, {"TestoGiocateStat", {r}}, {"TestoVittorieStat", {r}},
            {"TestoPareggiStat", {r}}, {"TestoSconfitteStat", {r}}, {"TestoRetiFatteStat", {r}},
            {"TestoRetiSubiteStat", {r}},
        });
    }

    // 11.
    Append(order, {
        {"CampoDiffFuso", {1}}, {"tastoImpostaFuso", {1}}, {"TestoDifferenzaFuso", {1}},
        {"CampoDiffFuso", {0}}, {"TestoDifferenzaFuso", {0}}, {"Legenda", Range{1, 6}},
        {"Legenda", {0}}, "BevelButton1", {"tastoImpostaFuso", {0}}, "StaticText4",
        "ListBoxCalendario", "PopupMenuFiltroCalendario", "GroupBox4", "TastoEsportaTXT",
        "TastoEsportaHTML", "StaticText1", "StaticText7", "StaticText9", "StaticText10",
        "StaticText12", "StaticText13", "StaticText14", "StaticText15",
    });

    return order;
}

std::vector<ControlSpec> ArrangeInCreationOrder(const std::vector<ControlKey>& order,
                                                const std::vector<ControlSpec>& records)
{
    // Names are compared exactly: the layout's own names, not program texts.
    std::map<std::pair<std::string, int>, std::size_t> byKey;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!byKey.emplace(std::make_pair(std::string(records[i].name), records[i].index), i).second)
            LayoutError("two records for " + Describe(records[i].name, records[i].index));
    }

    std::vector<bool> used(records.size(), false);
    std::vector<ControlSpec> arranged;
    arranged.reserve(order.size());
    for (const ControlKey& key : order) {
        const auto found = byKey.find({std::string(key.name), key.index});
        if (found == byKey.end())
            LayoutError("no layout record for " + Describe(key.name, key.index) + " of the creation order");
        if (used[found->second])
            LayoutError(Describe(key.name, key.index) + " comes twice in the creation order");
        used[found->second] = true;
        arranged.push_back(records[found->second]);
    }
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!used[i])
            LayoutError(Describe(records[i].name, records[i].index) + " is missing from the creation order");
    }
    return arranged;
}

} // namespace layout

const std::vector<fw::ControlSpec>& Window1Controls()
{
    static const std::vector<fw::ControlSpec> controls = [] {
        std::vector<fw::ControlSpec> all;
        for (auto page : {layout::FrameControls, layout::GroupsPageControls,
                          layout::BracketPageControls, layout::StatisticsPageControls,
                          layout::SchedulePageControls}) {
            std::vector<fw::ControlSpec> records = page();
            all.insert(all.end(), records.begin(), records.end());
        }
        return layout::ArrangeInCreationOrder(layout::CreationOrder(), all);
    }();
    return controls;
}

} // namespace mainwindow
// clang-format on
