// The main window's layout data against what is known of it independently:
// the counts and the creation order, the places, texts and arrays written out
// by hand in expected_layout.h.
#include "expected_layout.h"
#include "main_window/layout.h"
#include "main_window/layout_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace expected {
// Readable failure messages for the place table.
void PrintTo(const Place& place, std::ostream* out)
{
    *out << place.name;
    if (place.index != kSingle)
        *out << "(" << place.index << ")";
}
} // namespace expected

namespace {

using fw::ControlSpec;
using fw::Kind;
using fw::NoIndex;
using mainwindow::Window1Controls;

using Key = std::pair<std::string, int>;

// Keys pair the name with the index, and single controls carry NoIndex, so a single control and an
// array element are told apart by the index alone in the maps and sets below.
Key KeyOf(const ControlSpec& c)
{
    return {c.name, c.index};
}

std::string Describe(const Key& key)
{
    // Uses the same spelling as PrintTo: {"Testo", 4} gives "Testo(4)" and {"GroupBox2", NoIndex}
    // gives "GroupBox2". It appears only in failure messages and traces.
    return key.second == NoIndex ? key.first : key.first + "(" + std::to_string(key.second) + ")";
}

// The one record with this name and index; fails the test when there is none.
const ControlSpec* Find(const std::string& name, int index)
{
    // This is a linear scan over the whole creation order that returns the first match.
    // EveryControlIsUnique is the check that rules out a second one. The comparison goes through
    // std::string's operator== against the record's C-string name.
    for (const ControlSpec& c : Window1Controls())
        if (c.name == name && c.index == index)
            return &c;
    // ADD_FAILURE does not stop the test, so every caller checks the result with ASSERT_NE or
    // ASSERT_TRUE before dereferencing it.
    ADD_FAILURE() << "no control " << Describe({name, index});
    return nullptr;
}

// Position of each control in the creation order.
std::map<Key, std::size_t> CreationPositions()
{
    std::map<Key, std::size_t> positions;
    const auto& controls = Window1Controls();
    // If a key appeared twice, the later position would overwrite the earlier one. The duplicate
    // itself is reported by EveryControlIsUnique, not here.
    for (std::size_t i = 0; i < controls.size(); ++i)
        positions[KeyOf(controls[i])] = i;
    return positions;
}

// Splits an event list at commas, e.g. "Open,Change" into {"Open", "Change"}. A null list, for a
// control with no events, gives an empty vector rather than one empty item.
std::vector<std::string> Split(const char* list)
{
    std::vector<std::string> items;
    if (!list)
        return items;
    std::stringstream stream(list);
    // getline yields no item for an empty input and none after a trailing comma. "a,,b" would
    // yield an empty middle item, which EventsAreThoseTheKindRaises would then report as an
    // unknown event.
    for (std::string item; std::getline(stream, item, ',');)
        items.push_back(item);
    return items;
}

// Lets nullable text fields be compared with EXPECT_EQ. After this, a null pointer and an empty
// text compare equal.
std::string Str(const char* text)
{
    return text ? text : "";
}

// ---------------------------------------------------------------------------
// Counts: 384 controls, 122 names, 87 single
// controls and 297 elements of 35 arrays.

TEST(Window1Layout, Counts)
{
    const auto& controls = Window1Controls();
    EXPECT_EQ(controls.size(), 384u);

    // names counts every distinct name, while singles and arrays split the names by whether the
    // record carries an index. So 87 + 35 must add up to the 122 names when no name is both.
    std::set<std::string> names, singles, arrays;
    int elements = 0;
    for (const ControlSpec& c : controls) {
        names.insert(c.name);
        if (c.index == NoIndex) {
            singles.insert(c.name);
        } else {
            arrays.insert(c.name);
            ++elements;
        }
    }
    EXPECT_EQ(names.size(), 122u);
    EXPECT_EQ(singles.size(), 87u);
    // Records without an index number 384 - 297 = 87. If that equals the count of distinct single
    // names, no single control is listed twice.
    EXPECT_EQ(controls.size() - elements, 87u) << "a single control appears more than once";
    EXPECT_EQ(arrays.size(), 35u);
    EXPECT_EQ(elements, 297);
    // A name used both as a single control and as an array would land in both sets; this check is
    // what makes 87 + 35 = 122 meaningful.
    for (const std::string& name : singles)
        EXPECT_EQ(arrays.count(name), 0u) << name << " is both a single control and an array";
}

TEST(Window1Layout, EveryControlIsUnique)
{
    // insert reports false in .second for a key already seen, so each extra occurrence of a key is
    // reported once.
    std::set<Key> seen;
    for (const ControlSpec& c : Window1Controls())
        EXPECT_TRUE(seen.insert(KeyOf(c)).second) << Describe(KeyOf(c)) << " twice";
}

// Controls per page, as the page layouts list them.
TEST(Window1Layout, ControlsPerPage)
{
    // operator[] inserts a zero count for any page first asked about. The size check at the end
    // therefore counts the five pages read here plus any other page the records use.
    std::map<int, int> perPage;
    for (const ControlSpec& c : Window1Controls())
        ++perPage[c.page];
    EXPECT_EQ(perPage[fw::OnWindow], 1);
    EXPECT_EQ(perPage[0], 83);
    EXPECT_EQ(perPage[1], 110);
    EXPECT_EQ(perPage[3], 3);
    // The remaining records are on page 2: 384 - 1 - 83 - 110 - 3 = 187.
    EXPECT_EQ(perPage[2], 384 - 1 - 83 - 110 - 3);
    // Five keys means the window plus pages 0 to 3, and no other page value in any record.
    EXPECT_EQ(perPage.size(), 5u);
}

// ---------------------------------------------------------------------------
// The tab panel: first, on the window, four captions.

TEST(Window1Layout, TabPanelComesFirst)
{
    // Other controls name TabPanel1 as their parent, and ParentsComeFirstOrNameNoControl needs
    // parents early. Here its exact position, the very first record, is pinned.
    const ControlSpec& tab = Window1Controls().front();
    EXPECT_STREQ(tab.name, "TabPanel1");
    EXPECT_EQ(tab.index, NoIndex);
    EXPECT_EQ(tab.kind, Kind::TabPanel);
    EXPECT_EQ(tab.page, fw::OnWindow);
    // The four tab captions are separated by carriage returns.
    EXPECT_STREQ(tab.text, "1° Turno - Gruppi\r2° Turno - Tabellone\rStatistiche\rCalendario");
    EXPECT_EQ(tab.textSize, 12);
    EXPECT_EQ(tab.bold, 1);
    EXPECT_STREQ(tab.events, "Open,Change");
    // The loop starts at 1 because only the tab panel itself may sit directly on the window. This
    // is what makes perPage[fw::OnWindow] equal to 1.
    for (std::size_t i = 1; i < Window1Controls().size(); ++i)
        EXPECT_NE(Window1Controls()[i].page, fw::OnWindow) << Window1Controls()[i].name;
}

// ---------------------------------------------------------------------------
// Creation order edge cases.

std::vector<int> IndexesInCreationOrder(const char* name)
{
    // Collects the index of each record with this name, in creation order. A single control would
    // contribute NoIndex.
    std::vector<int> indexes;
    for (const ControlSpec& c : Window1Controls())
        if (std::strcmp(c.name, name) == 0)
            indexes.push_back(c.index);
    return indexes;
}

struct ArrayOrderCase {
    const char* name;
    std::vector<int> indexes;
};

TEST(Window1Layout, ArraysAreCreatedInTheirLayoutOrder)
{
    // Each expected vector is the full creation order of that array, not a sorted set, so a
    // missing element, an extra element or a reordering is caught. For example, Trattino's element
    // 1 is created before element 0.
    const ArrayOrderCase cases[] = {
        {"Trattino", {1, 7, 9, 11, 3, 5, 2, 4, 0, 8, 10, 6}},
        {"Sfondo", {8, 9, 10, 11, 12, 13, 14}},
        {"Testo", {0, 4, 5, 3, 7, 8, 6, 1, 2, 9, 13, 12, 16, 17, 15, 10, 14, 11}},
        {"ColoreLegenda", {1, 2, 3, 4, 5, 6, 0}},
        {"Legenda", {1, 2, 3, 4, 5, 6, 0}},
        {"CampoDiffFuso", {1, 0}},
        {"TestoDifferenzaFuso", {1, 0}},
        {"tastoImpostaFuso", {1, 0}},
        {"MenuClassifica", {0, 1, 2, 3}},
        {"TestoDatatabellone", {0, 1, 2, 3, 4, 5, 6}},
    };
    // The whole vector is compared, so the count of elements is checked together with their order.
    for (const ArrayOrderCase& c : cases)
        EXPECT_EQ(IndexesInCreationOrder(c.name), c.indexes) << c.name;
}

TEST(Window1Layout, FirstAndLastControls)
{
    const auto& controls = Window1Controls();
    const char* first[] = {"TabPanel1", "GroupBox2", "MenuTipoStat", "StaticText22", "FrecceRotanti"};
    for (std::size_t i = 0; i < std::size(first); ++i)
        EXPECT_STREQ(controls[i].name, first[i]);
    EXPECT_STREQ(controls.back().name, "StaticText15");
}

// The bracket page's own creation order, box by box, written out a second
// time; among the page's controls the window's order must be this one.
TEST(Window1Layout, BracketPageOrderAgreesWithTheBracketTables)
{
    std::vector<Key> expected;
    // Builds the expected page-1 sequence. The default argument gives NoIndex for single controls.
    auto add = [&](const char* name, int index = NoIndex) { expected.push_back({name, index}); };
    // Sfondo elements 8 to 14 open the page, before any box.
    for (int i = 8; i <= 14; ++i)
        add("Sfondo", i);
    // One match box of the bracket holds the array names of its flags, team names and scores, and
    // the first of its two element indexes. It also holds its header rectangle, its
    // TestoDatatabellone element and its three lines.
    struct Box {
        const char *flags, *teams, *scores;
        int upper;
        const char* header;
        int date;
        const char *bottom, *left, *middle;
    };
    const Box boxes[] = {
        {"BandieraQuarti", "QuartiSquadra", "RisultatoQuarti", 0, "Rectangle9", 0, "Line25", "Line26", "Line27"},
        {"BandieraQuarti", "QuartiSquadra", "RisultatoQuarti", 2, "Rectangle10", 1, "Line28", "Line29", "Line30"},
        {"BandieraQuarti", "QuartiSquadra", "RisultatoQuarti", 4, "Rectangle11", 2, "Line31", "Line32", "Line33"},
        {"BandieraQuarti", "QuartiSquadra", "RisultatoQuarti", 6, "Rectangle12", 3, "Line34", "Line35", "Line36"},
        {"BandieraSemiFinali", "SemifinaleSquadra", "RisultatoSemiFinali", 0, "Rectangle14", 4, "Line44", "Line45",
         "Line46"},
        {"BandieraSemiFinali", "SemifinaleSquadra", "RisultatoSemiFinali", 2, "Rectangle15", 5, "Line47", "Line48",
         "Line49"},
        {"BandieraFinale", "FinaleSquadra", "RisultatoFinale", 0, "Rectangle13", 6, "Line43", "Line50", "Line51"},
    };
    // Each box adds 2 + 2 + 2 + 2 + 3 = 11 records, so the seven boxes give 77. With the 7 Sfondo
    // elements and the 26 records added after the loop, that makes 110, the page-1 count in
    // ControlsPerPage.
    for (const Box& b : boxes) {
        // The comma operator evaluates left to right, so upper comes before upper + 1. For
        // example, the second quarter-final box adds BandieraQuarti(2) and then BandieraQuarti(3).
        add(b.flags, b.upper), add(b.flags, b.upper + 1);
        add(b.teams, b.upper), add(b.teams, b.upper + 1);
        add(b.scores, b.upper), add(b.scores, b.upper + 1);
        add(b.header), add("TestoDatatabellone", b.date);
        add(b.bottom), add(b.left), add(b.middle);
    }
    add("Canvas2"), add("Canvas3"), add("StaticText8");
    add("Rectangle42"), add("BandieraClassifica", 0), add("BandieraClassifica", 1);
    add("ClassificaSquadra", 0), add("ClassificaSquadra", 1), add("Rectangle34"), add("StaticText3");
    add("Line97"), add("StaticText5"), add("StaticText6"), add("Line96"), add("Canvas4");
    // Element 1 of each time-zone array belongs to this page, which matches the page check in
    // TimeZoneStripsAreAlike.
    add("CampoDiffFuso", 1), add("tastoImpostaFuso", 1), add("TestoDifferenzaFuso", 1);
    for (const char* seed : {"StaticText1", "StaticText7", "StaticText9", "StaticText10", "StaticText12",
                             "StaticText13", "StaticText14", "StaticText15"})
        add(seed);

    // Filtering the window's order by page keeps the relative creation order. The vectors then
    // compare equal only if the page's controls appear exactly in this sequence, with nothing
    // extra and nothing missing.
    std::vector<Key> actual;
    for (const ControlSpec& c : Window1Controls())
        if (c.page == 1)
            actual.push_back(KeyOf(c));
    EXPECT_EQ(actual, expected);
}

// Every control comes after the control named as its parent; the parents
// that name no control are exactly those of the bracket page: "Sfondo$0" to
// "Sfondo$7" and Sfondo without an index.
TEST(Window1Layout, ParentsComeFirstOrNameNoControl)
{
    // Gives the position of every key, used to find each parent's place in the creation order.
    const auto positions = CreationPositions();
    std::set<std::string> missingParents;
    const auto& controls = Window1Controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const std::string parent = controls[i].parent;
        // Controls placed directly on the window must have an empty parent string. By
        // TabPanelComesFirst, that is only the tab panel.
        if (controls[i].page == fw::OnWindow) {
            EXPECT_EQ(parent, "");
            continue;
        }
        EXPECT_FALSE(parent.empty()) << controls[i].name;
        // A parent that is an array element is written as name$index, e.g. "Sfondo$3" becomes the
        // key {"Sfondo", 3}. Without a '$' the key carries NoIndex.
        Key parentKey{parent, NoIndex};
        if (const auto dollar = parent.find('$'); dollar != std::string::npos)
            parentKey = {parent.substr(0, dollar), std::stoi(parent.substr(dollar + 1))};
        const auto found = positions.find(parentKey);
        // Parents with no record are collected instead of failing at once, and the whole set is
        // compared at the end. So both an unexpected missing parent and an expected one that now
        // has a record make the test fail.
        if (found == positions.end()) {
            missingParents.insert(parent);
            continue;
        }
        // The child's position must be strictly greater than its parent's, i.e. the parent is
        // created first.
        EXPECT_LT(found->second, i) << Describe(KeyOf(controls[i])) << " before its parent " << parent;
        // When the parent sits on the window, the left side becomes the child's own page, so the
        // check always passes. Otherwise the child must be on the same page as its parent.
        EXPECT_EQ(controls[found->second].page == fw::OnWindow ? controls[i].page : controls[found->second].page,
                  controls[i].page)
            << Describe(KeyOf(controls[i])) << " is not on its parent's page";
    }
    const std::set<std::string> expected = {"Sfondo$0", "Sfondo$1", "Sfondo$2", "Sfondo$3",          "Sfondo$4",
                                            "Sfondo$5", "Sfondo$6", "Sfondo$7", "Sfondo$-2147483648"};
    EXPECT_EQ(missingParents, expected);
}

// ---------------------------------------------------------------------------
// Places against the lists written out by hand.

class PlaceTest : public testing::TestWithParam<expected::Place> {};

TEST_P(PlaceTest, MatchesTheList)
{
    const expected::Place& want = GetParam();
    // Find reports a missing control itself, and the ASSERT then stops this instance before any
    // dereference.
    const ControlSpec* c = Find(want.name, want.index);
    ASSERT_NE(c, nullptr);
    // kAny marks a coordinate the list leaves open. Each of left, top, width and height is
    // compared only when the list gives it, while the page is always compared.
    if (want.left != expected::kAny) {
        EXPECT_EQ(c->left, want.left);
    }
    if (want.top != expected::kAny) {
        EXPECT_EQ(c->top, want.top);
    }
    if (want.width != expected::kAny) {
        EXPECT_EQ(c->width, want.width);
    }
    if (want.height != expected::kAny) {
        EXPECT_EQ(c->height, want.height);
    }
    EXPECT_EQ(c->page, want.page);
}

// Instance names join the parameter's position with the control name and, for an element, its
// index; a Place for Testo(4) at position 5 becomes 5_Testo_4. The leading position keeps names
// distinct even if the same control is listed more than once.
INSTANTIATE_TEST_SUITE_P(Lists, PlaceTest, testing::ValuesIn(expected::AllPlaces()),
                         [](const testing::TestParamInfo<expected::Place>& info) {
                             std::string name = std::to_string(info.index) + "_" + info.param.name;
                             if (info.param.index != NoIndex)
                                 name += "_" + std::to_string(info.param.index);
                             return name;
                         });

// ---------------------------------------------------------------------------
// The 35 arrays: kind, exact index set, page.

TEST(Window1Layout, ArraysAgreeWithTheArrayTable)
{
    // Groups the array elements by name, keeping pointers into the records.
    std::map<std::string, std::vector<const ControlSpec*>> byName;
    for (const ControlSpec& c : Window1Controls())
        if (c.index != NoIndex)
            byName[c.name].push_back(&c);
    // This is compared before the loop below, because byName[a.name] there would insert an empty
    // entry for any array name the records lack.
    EXPECT_EQ(byName.size(), std::size(expected::kArrays));

    int total = 0;
    for (const expected::Array& a : expected::kArrays) {
        SCOPED_TRACE(a.name);
        std::set<int> indexes;
        for (const ControlSpec* c : byName[a.name]) {
            indexes.insert(c->index);
            EXPECT_EQ(c->kind, a.kind);
            // kPageIsIndex marks an array whose element n sits on page n, e.g. element 2 on page
            // 2. Otherwise every element must be on the listed page.
            EXPECT_EQ(c->page, a.page == expected::kPageIsIndex ? c->index : a.page);
        }
        std::set<int> want;
        // The expected indexes are the full range from first to last, so a gap, an extra index or
        // a shifted range fails. Duplicates are left to EveryControlIsUnique.
        for (int i = a.first; i <= a.last; ++i)
            want.insert(i);
        EXPECT_EQ(indexes, want);
        // Adds up the sizes of the ranges; a range from 8 to 14 counts 14 - 8 + 1 = 7. The total
        // must equal the 297 elements of Counts.
        total += a.last - a.first + 1;
    }
    EXPECT_EQ(total, 297);
}

// ---------------------------------------------------------------------------
// The three disabled controls and the one hidden control.

TEST(Window1Layout, OnlyTheListedControlsAreDisabledOrHidden)
{
    // Controls are collected by name only, so the elements of an array count once. The expected
    // lists are compared as sets.
    std::set<std::string> disabled, hidden;
    for (const ControlSpec& c : Window1Controls()) {
        if (!c.enabled)
            disabled.insert(c.name);
        if (!c.visible)
            hidden.insert(c.name);
    }
    EXPECT_EQ(disabled, std::set<std::string>(std::begin(expected::kDisabled), std::end(expected::kDisabled)));
    EXPECT_EQ(hidden, std::set<std::string>(std::begin(expected::kHidden), std::end(expected::kHidden)));
    // FrecceRotanti is hidden but enabled.
    const ControlSpec* arrows = Find("FrecceRotanti", NoIndex);
    ASSERT_NE(arrows, nullptr);
    EXPECT_TRUE(arrows->enabled);
}

// ---------------------------------------------------------------------------
// Texts and rows against the lists written out by hand.

TEST(Window1Layout, TextsAgreeWithTheLists)
{
    // kTexts is checked against the text field and kRows against the rows field. A null field
    // matches an empty expected text through Str.
    for (const expected::Text& t : expected::kTexts) {
        const ControlSpec* c = Find(t.name, t.index);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(Str(c->text), t.text) << Describe(KeyOf(*c));
    }
    for (const expected::Text& t : expected::kRows) {
        const ControlSpec* c = Find(t.name, t.index);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(Str(c->rows), t.text) << Describe(KeyOf(*c));
    }
}

TEST(Window1Layout, LegendFillsAgreeWithTheStatisticsNotes)
{
    // Each listed fill is rebuilt as a hash colour string from its three components and compared
    // with the record's fillColor.
    for (const expected::Fill& f : expected::kLegendFills) {
        const ControlSpec* c = Find("ColoreLegenda", f.index);
        ASSERT_NE(c, nullptr);
        // The '#', six hex digits and the terminating null fit exactly in 8 bytes.
        char hex[8];
        // Upper-case %02X produces the form ColoursAreHashRRGGBB demands; red 255, green 0, blue 0
        // gives "#FF0000".
        std::snprintf(hex, sizeof hex, "#%02X%02X%02X", f.red, f.green, f.blue);
        EXPECT_STREQ(c->fillColor, hex) << "ColoreLegenda(" << f.index << ")";
    }
}

// ---------------------------------------------------------------------------
// Events: only events that the kind raises,
// and the 86 handlers from TabPanel1_Open to TastoEsportaHTML_Action.

TEST(Window1Layout, EventsAreThoseTheKindRaises)
{
    // Each event name maps to the kinds that may bind it. An event missing from this table is
    // reported as unknown.
    const std::map<std::string, std::set<Kind>> kindsOf = {
        {"Open",
         {Kind::TabPanel, Kind::GroupBox, Kind::PopupMenu, Kind::StaticText, Kind::Rectangle, Kind::EditField,
          Kind::BevelButton, Kind::ListBox}},
        {"Change", {Kind::TabPanel, Kind::PopupMenu}},
        {"Paint", {Kind::Canvas}},
        {"MouseDown", {Kind::Canvas, Kind::EditField}},
        {"MouseUp", {Kind::EditField}},
        {"GotFocus", {Kind::EditField}},
        {"KeyDown", {Kind::EditField}},
        {"TextChange", {Kind::EditField}},
        {"Action", {Kind::BevelButton}},
        {"CompareRows", {Kind::ListBox}},
        {"CellTextPaint", {Kind::ListBox}},
        {"CellClick", {Kind::ListBox}},
        {"CellBackgroundPaint", {Kind::ListBox}},
    };
    for (const ControlSpec& c : Window1Controls()) {
        const auto events = Split(c.events);
        // A set built from the list is smaller than the list exactly when an event repeats.
        // "Open,Open", for example, gives a set of one against a list of two.
        EXPECT_EQ(std::set<std::string>(events.begin(), events.end()).size(), events.size())
            << Describe(KeyOf(c)) << " binds an event twice";
        for (const std::string& event : events) {
            const auto kinds = kindsOf.find(event);
            // ASSERT stops the whole test at the first unknown event, so later controls are not
            // checked in that run.
            ASSERT_NE(kinds, kindsOf.end()) << "unknown event " << event;
            EXPECT_EQ(kinds->second.count(c.kind), 1u) << Describe(KeyOf(c)) << " cannot raise " << event;
        }
    }
}

TEST(Window1Layout, EightySixHandlersInBindingOrder)
{
    // Handler names are kept in first-binding order. A vector with a linear search is used, not a
    // set, because front() and back() check the order of first appearance.
    std::vector<std::string> handlers;
    std::map<std::string, std::string> eventsOfArray;
    for (const ControlSpec& c : Window1Controls()) {
        for (const std::string& event : Split(c.events)) {
            // The handler is the name plus the event, without the index, so all elements of an
            // array map to one handler; every Risultato element gives Risultato_Open, for example.
            const std::string handler = std::string(c.name) + "_" + event;
            if (std::find(handlers.begin(), handlers.end(), handler) == handlers.end())
                handlers.push_back(handler);
        }
        // The elements of an array share one set of handlers.
        if (c.index != NoIndex) {
            // emplace keeps the first element's list and reports whether it was new. Each later
            // element must bind exactly the same event string, order included.
            const auto [it, first] = eventsOfArray.emplace(c.name, Str(c.events));
            if (!first) {
                EXPECT_EQ(it->second, Str(c.events)) << Describe(KeyOf(c));
            }
        }
    }
    // ASSERT rather than EXPECT, so front() and back() below are reached only with a vector of the
    // expected size.
    ASSERT_EQ(handlers.size(), 86u);
    EXPECT_EQ(handlers.front(), "TabPanel1_Open");
    EXPECT_EQ(handlers.back(), "TastoEsportaHTML_Action");
}

struct EventsCase {
    const char* name;
    int index;
    const char* events;
};

// Events in the order the page layouts bind them, including handlers with no
// effect (they are bound all the same).
TEST(Window1Layout, EventsInBindingOrder)
{
    // Lists are compared as whole strings, so both membership and binding order count. A nullptr
    // entry means the control binds no events.
    const EventsCase cases[] = {
        {"Risultato", 0, "GotFocus,MouseDown,MouseUp,Open,KeyDown"},
        {"RisultatoQuarti", 0, "Open,GotFocus,MouseUp,MouseDown,TextChange"},
        {"RisultatoSemiFinali", 0, "Open,GotFocus,MouseDown,MouseUp,TextChange"},
        {"RisultatoFinale", 0, "Open,GotFocus,MouseDown,MouseUp,TextChange"},
        {"TastoGruppo", 0, "MouseDown,Paint"},
        {"CampoDiffFuso", 0, "TextChange,Open"},
        {"CampoDiffFuso", 1, "TextChange,Open"},
        {"tastoImpostaFuso", 1, "Open,Action"},
        {"ListBoxCalendario", NoIndex, "CompareRows,CellTextPaint,CellClick,CellBackgroundPaint,Open"},
        {"PopupMenuFiltroCalendario", NoIndex, "Open,Change"},
        {"MenuTipoStat", NoIndex, "Open,Change"},
        {"TestoSquadraStat", 5, "Open"},
        {"StaticText11", NoIndex, "Open"},
        {"ColoreLegenda", 3, "Open"},
        {"TastoEsportaHTML", NoIndex, "Open,Action"},
        {"Testo", 4, "Open"},
        {"QuartiSquadra", 4, "Open"},
        {"Trattino", 0, nullptr},
        {"Separator1", 0, nullptr},
        {"TestoPuntiStat", 0, nullptr},
        {"FrecceRotanti", NoIndex, nullptr},
        {"StaticText5", NoIndex, nullptr},
        {"StaticText1", NoIndex, nullptr},
        {"Rectangle42", NoIndex, nullptr},
    };
    for (const EventsCase& e : cases) {
        const ControlSpec* c = Find(e.name, e.index);
        ASSERT_NE(c, nullptr);
        // Str on both sides makes a null list and an empty one equal.
        EXPECT_EQ(Str(c->events), Str(e.events)) << Describe(KeyOf(*c));
    }
}

// ---------------------------------------------------------------------------
// Settings of single controls that the pages rely on.

TEST(Window1Layout, ScheduleList)
{
    const ControlSpec* list = Find("ListBoxCalendario", NoIndex);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->kind, Kind::ListBox);
    EXPECT_EQ(list->columnCount, 7);
    // The widths are compared as one raw comma-separated string.
    EXPECT_STREQ(list->columnWidths, "0,110,140,20,20,140");
    EXPECT_TRUE(list->hasHeading);
    EXPECT_EQ(list->textSize, 11);
    EXPECT_EQ(list->bold, 0);
}

TEST(Window1Layout, PopupsStartOnRowZero)
{
    for (const ControlSpec& c : Window1Controls()) {
        // listIndex is checked only for popup menus; other kinds are not inspected.
        if (c.kind == Kind::PopupMenu) {
            EXPECT_EQ(c.listIndex, 0) << Describe(KeyOf(c));
        }
    }
}

struct LimitCase {
    const char* name;
    int limit;
};

// Score fields take two characters, the time-zone fields any number.
TEST(Window1Layout, EditFieldLimits)
{
    // There is one limit per edit-field name, and it applies to every element of an array with
    // that name.
    const LimitCase cases[] = {
        {"Risultato", 2},       {"RisultatoQuarti", 2}, {"RisultatoSemiFinali", 2},
        {"RisultatoFinale", 2}, {"CampoDiffFuso", 0},
    };
    int fields = 0;
    for (const ControlSpec& c : Window1Controls()) {
        if (c.kind != Kind::EditField)
            continue;
        ++fields;
        // Matches by name only, so all elements of an array share one expected limit.
        const auto match = std::find_if(std::begin(cases), std::end(cases),
                                        [&](const LimitCase& l) { return c.name == std::string(l.name); });
        // An edit field whose name is missing from the table stops the test here.
        ASSERT_NE(match, std::end(cases)) << c.name;
        EXPECT_EQ(c.limitText, match->limit) << Describe(KeyOf(c));
    }
    // The sum, 28, is the total number of edit fields the records may hold.
    EXPECT_EQ(fields, 12 + 8 + 4 + 2 + 2);
}

// Element 1 of the time-zone strip is element 0 on the bracket page.
TEST(Window1Layout, TimeZoneStripsAreAlike)
{
    // For each of the three time-zone arrays, element 0 must be on page 0 and element 1 on page 1.
    // The two must agree on every property compared below, placement included.
    for (const char* name : {"TestoDifferenzaFuso", "CampoDiffFuso", "tastoImpostaFuso"}) {
        const ControlSpec* groups = Find(name, 0);
        const ControlSpec* bracket = Find(name, 1);
        ASSERT_TRUE(groups && bracket);
        EXPECT_EQ(groups->page, 0);
        EXPECT_EQ(bracket->page, 1);
        EXPECT_EQ(groups->kind, bracket->kind);
        EXPECT_EQ(groups->left, bracket->left);
        EXPECT_EQ(groups->top, bracket->top);
        EXPECT_EQ(groups->width, bracket->width);
        EXPECT_EQ(groups->height, bracket->height);
        // Str lets a null text on one side match an empty text on the other.
        EXPECT_EQ(Str(groups->text), Str(bracket->text));
        EXPECT_EQ(groups->textSize, bracket->textSize);
        EXPECT_EQ(groups->bold, bracket->bold);
        EXPECT_EQ(groups->textAlign, bracket->textAlign);
        EXPECT_EQ(Str(groups->textColor), Str(bracket->textColor));
        EXPECT_EQ(groups->limitText, bracket->limitText);
        EXPECT_EQ(Str(groups->picture), Str(bracket->picture));
        EXPECT_EQ(Str(groups->events), Str(bracket->events));
    }
}

struct PictureCase {
    const char* name;
    int index;
    const char* picture;
};

TEST(Window1Layout, Pictures)
{
    // clang-format off
    const PictureCase cases[] = {
        {"tastoImpostaFuso", 0, "TimeZoneWIN"}, {"tastoImpostaFuso", 1, "TimeZoneWIN"},
        {"BevelButton1", NoIndex, "logopaypalcombo"}, {"Canvas2", NoIndex, "LineeQuartiSemiFinali"},
        {"Canvas3", NoIndex, "LineeSemiFinaliFinale"}, {"Canvas4", NoIndex, "CoppadelMondo"},
        {"Canvas5", NoIndex, "GironiABCD"}, {"Canvas7", NoIndex, "GrigliaStatistiche"},
    };
    // clang-format on
    int withPicture = 0;
    for (const ControlSpec& c : Window1Controls())
        withPicture += c.picture != nullptr;
    EXPECT_EQ(withPicture, static_cast<int>(std::size(cases)));
    for (const PictureCase& p : cases) {
        const ControlSpec* c = Find(p.name, p.index);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(Str(c->picture), p.picture);
    }
}

// A line's box is the bounding box of its end points and one of its sides is 0.
TEST(Window1Layout, LinesAreBoundedByTheirEndPoints)
{
    int lines = 0;
    for (const ControlSpec& c : Window1Controls()) {
        if (c.kind != Kind::Line)
            continue;
        ++lines;
        SCOPED_TRACE(c.name);
        // One axis must stay fixed, so every line is horizontal, vertical or a single point.
        EXPECT_TRUE(c.x1 == c.x2 || c.y1 == c.y2);
        // left and top are the smaller coordinates, and width and height are the spans. End points
        // at x = 35 and x = 189 would give left 35 and width 154.
        EXPECT_EQ(c.left, std::min(c.x1, c.x2));
        EXPECT_EQ(c.top, std::min(c.y1, c.y2));
        EXPECT_EQ(c.width, std::abs(c.x2 - c.x1));
        EXPECT_EQ(c.height, std::abs(c.y2 - c.y1));
        EXPECT_EQ(c.borderWidth, 1);
        EXPECT_STREQ(c.borderColor, "#000000");
    }
    // That is 18 + 4 + 1 + 10 = 33 lines in total.
    EXPECT_EQ(lines, 18 + 4 + 1 + 10); // six regular boxes, final, ranking, statistics
    const ControlSpec* bottom = Find("Line25", NoIndex);
    ASSERT_NE(bottom, nullptr);
    // "for the bottom line of quarter-final 0: 35, 110, 154, 0"
    EXPECT_EQ(std::vector<int>({bottom->left, bottom->top, bottom->width, bottom->height}),
              std::vector<int>({35, 110, 154, 0}));
    const ControlSpec* rule = Find("Line57", NoIndex);
    ASSERT_NE(rule, nullptr);
    // "for Line57: 26, 96, 291, 0"
    EXPECT_EQ(std::vector<int>({rule->left, rule->top, rule->width, rule->height}), std::vector<int>({26, 96, 291, 0}));
}

TEST(Window1Layout, ColoursAreHashRRGGBB)
{
    // regex_match must match the whole string, so only '#' followed by exactly six upper-case hex
    // digits passes. "#ff0000" and "#FFF" both fail.
    const std::regex colour("#[0-9A-F]{6}");
    for (const ControlSpec& c : Window1Controls()) {
        // Checks all four colour fields, skipping each one that is null.
        for (const char* value : {c.textColor, c.fillColor, c.borderColor, c.borderColor2}) {
            if (value) {
                EXPECT_TRUE(std::regex_match(value, colour)) << Describe(KeyOf(c)) << ": " << value;
            }
        }
    }
}

struct LookCase {
    const char* name;
    int index;
    int textSize;
    int bold;
    const char* textColor;
};

// Where the elements of an array differ in look, and the looks they share.
TEST(Window1Layout, LooksThatTheArrayTableGives)
{
    // Each row gives one element's text size, bold flag and text colour. A nullptr colour expects
    // none, since it compares through Str as empty.
    const LookCase cases[] = {
        {"Testo", 3, 10, 0, "#000000"},
        {"Testo", 4, 12, 1, "#000000"},
        {"Testo", 5, 12, 1, "#000000"},
        {"Trattino", 7, 12, 1, "#000000"},
        {"Risultato", 7, 12, 1, "#000000"},
        {"CampoDiffFuso", 0, 11, 1, "#CC0000"},
        {"TestoDifferenzaFuso", 1, 10, 0, "#000000"},
        {"tastoImpostaFuso", 0, 10, 1, nullptr},
        {"QuartiSquadra", 6, 11, 1, "#000000"},
        {"SemifinaleSquadra", 3, 11, 1, "#000000"},
        {"FinaleSquadra", 1, 11, 1, "#000000"},
        {"ClassificaSquadra", 0, 11, 1, "#C90A0D"},
        {"ClassificaSquadra", 1, 11, 1, "#000000"},
        {"RisultatoQuarti", 5, 12, 1, "#000000"},
        {"TestoDatatabellone", 0, 9, 0, "#FFFFFF"},
        {"TestoDatatabellone", 5, 9, 0, "#FFFFFF"},
        {"TestoDatatabellone", 6, 9, 0, "#000000"},
        {"TestoSquadraStat", 15, 11, 1, "#000000"},
        {"TestoRetiSubiteStat", 9, 12, 0, "#000000"},
        {"Legenda", 6, 10, 0, "#000000"},
    };
    for (const LookCase& l : cases) {
        const ControlSpec* c = Find(l.name, l.index);
        ASSERT_NE(c, nullptr);
        SCOPED_TRACE(Describe(KeyOf(*c)));
        EXPECT_EQ(c->textSize, l.textSize);
        EXPECT_EQ(c->bold, l.bold);
        EXPECT_EQ(Str(c->textColor), Str(l.textColor));
    }
}

struct FillCase {
    const char* name;
    int index;
    const char* fill;
};

// The header bars' colours; Sfondo grey until it opens.
TEST(Window1Layout, BracketFills)
{
    // clang-format off
    const FillCase cases[] = {
        {"Rectangle9", NoIndex, "#3657D1"}, {"Rectangle10", NoIndex, "#3657D1"},
        {"Rectangle11", NoIndex, "#3657D1"}, {"Rectangle12", NoIndex, "#3657D1"},
        {"Rectangle14", NoIndex, "#2F40D8"}, {"Rectangle15", NoIndex, "#2F40D8"},
        {"Rectangle13", NoIndex, "#FFEA05"}, {"Rectangle34", NoIndex, "#FFF42B"},
        {"Sfondo", 8, "#DDDDDD"}, {"Sfondo", 14, "#DDDDDD"},
    };
    // clang-format on
    for (const FillCase& f : cases) {
        // Sfondo(8) and Sfondo(14) are the first and last Sfondo elements the bracket page
        // creates.
        const ControlSpec* c = Find(f.name, f.index);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(Str(c->fillColor), f.fill) << Describe(KeyOf(*c));
    }
}

// The dashes and score fields are not on a grid.
TEST(Window1Layout, GroupsPageIrregularities)
{
    // There are six rows, k = 0 to 5. The code treats Trattino(2k) as the dash between flags,
    // Trattino(2k + 1) as the dash between scores and Risultato(2k) as the home score.
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE("row " + std::to_string(k));
        const ControlSpec* flagsDash = Find("Trattino", 2 * k);
        const ControlSpec* scoresDash = Find("Trattino", 2 * k + 1);
        const ControlSpec* home = Find("Risultato", 2 * k);
        ASSERT_TRUE(flagsDash && scoresDash && home);
        // Row 3, for example, gives a flags dash at 314, a home score at 507 and a score dash at
        // 531. Row 2 gives 313, 506 and 530.
        EXPECT_EQ(flagsDash->left, k == 0 || k == 3 ? 314 : 313);
        EXPECT_EQ(home->left, k <= 2 ? 506 : 507);
        EXPECT_EQ(scoresDash->left, k <= 2 ? 530 : 531);
        EXPECT_EQ(std::vector<int>({flagsDash->width, flagsDash->height}), std::vector<int>({13, 16}));
        EXPECT_STREQ(flagsDash->text, "-");
        EXPECT_STREQ(scoresDash->text, "-");
        // Only the first ball lies in the match box.
        const ControlSpec* ball = Find("ImmaginePallone", k);
        ASSERT_NE(ball, nullptr);
        // Parent names are compared as C strings; rows 1 to 5 hang directly off TabPanel1.
        EXPECT_STREQ(ball->parent, k == 0 ? "GroupBox2" : "TabPanel1");
    }
    // The time-zone strip lies over the match box's top edge and comes after it.
    const auto positions = CreationPositions();
    // at() throws for a key with no record, and gtest reports the exception as a failure of the
    // test.
    EXPECT_GT(positions.at({"CampoDiffFuso", 0}), positions.at({"GroupBox2", NoIndex}));
    const ControlSpec* field = Find("CampoDiffFuso", 0);
    const ControlSpec* button = Find("tastoImpostaFuso", 0);
    ASSERT_TRUE(field && button);
    // The button starts on the field's last pixel column, left + width - 1, so the two overlap by
    // one pixel.
    EXPECT_EQ(button->left, field->left + field->width - 1);
}

// ---------------------------------------------------------------------------
// The assembly refuses any mismatch between the order and the tables.

using mainwindow::layout::ArrangeInCreationOrder;
using mainwindow::layout::ControlKey;

TEST(Window1LayoutDeathTest, MismatchIsAProgrammingError)
{
    // The threadsafe style re-executes the test binary for each death test instead of forking the
    // current process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // There are two records, A as a single control and B as element 2. Every other field is left
    // to its default by the designated initialisers.
    const std::vector<ControlSpec> records = {{.name = "A"}, {.name = "B", .index = 2}};
    // Each call passes an order and records that disagree in one way, and it must end the process
    // with a message matching the regular expression, hence the escaped parentheses. This order
    // lacks B(2).
    EXPECT_DEATH(ArrangeInCreationOrder({{"A", NoIndex}}, records), "B\\(2\\) is missing");
    // The order has an entry, C, with no record.
    EXPECT_DEATH(ArrangeInCreationOrder({{"A", NoIndex}, {"B", 2}, {"C", NoIndex}}, records), "no layout record for C");
    // The same key appears twice in the order.
    EXPECT_DEATH(ArrangeInCreationOrder({{"A", NoIndex}, {"A", NoIndex}, {"B", 2}}, records), "A comes twice");
    // Two records share the same key.
    EXPECT_DEATH(ArrangeInCreationOrder({{"A", NoIndex}}, {{.name = "A"}, {.name = "A"}}), "two records for A");
    // A matching order succeeds, and the result follows the order rather than the records, so B(2)
    // comes first.
    EXPECT_EQ(ArrangeInCreationOrder({{"B", 2}, {"A", NoIndex}}, records).front().index, 2);
}

} // namespace
