// The built main window: its controls' places, pages, stacking, states and
// texts against the lists written out by hand, the handlers its open
// event runs and the events that reach each handler, the flag paint handlers,
// and captions that must fit their boxes in the English edition.
#include "core/app.h"
#include "expected_layout.h"
#include "framework/listbox.h"
#include "framework/picture.h"
#include "framework/seams.h"
#include "main_window/layout.h"
#include "main_window/window1.h"
#include "support/app_fixture.h"
#include "support/content_places.h"
#include "support/handler_trace.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using expected::kAny;
using fw::NoIndex;
using testsupport::InContent;
using testsupport::PaintOrder;

// One handler call as the window's trace sees it.
struct Call {
    // The handler's name: the control's name and the event joined by an underscore, as the trace
    // reports it and as the open-order check rebuilds it from name() + "_Open".
    QString handler;
    // NoIndex for a handler of a single control or of the window itself, so a case can write
    // {"TabPanel1_Change"} with the name alone; otherwise the element's index.
    int index = NoIndex;
    // The defaulted comparison checks name and index together, so std::find over a trace and
    // EXPECT_EQ on vectors of calls match both.
    bool operator==(const Call&) const = default;
};

// Googletest finds this overload by argument-dependent lookup and uses it in failure messages,
// printing for example Risultato_KeyDown(3), or the bare name when there is no index.
void PrintTo(const Call& call, std::ostream* out)
{
    *out << call.handler.toStdString();
    if (call.index != NoIndex)
        *out << "(" << call.index << ")";
}

// Failure messages name a control the same way: Sfondo(8) for an element of an array, GroupBox2
// for a single control.
std::string Describe(const fw::Control& control)
{
    std::string name = control.name().toStdString();
    return control.index() == NoIndex ? name : name + "(" + std::to_string(control.index()) + ")";
}

// The text a control shows: captions and rows joined by CR, as the lists write them.
QString TextOf(const fw::Control& control)
{
    // Only tab panels, popups and list boxes fill these lines; the single-text kinds return early,
    // and a control of any other kind gives an empty string.
    QStringList lines;
    if (auto* text = dynamic_cast<const fw::StaticText*>(&control))
        return text->text();
    if (auto* box = dynamic_cast<const fw::GroupBox*>(&control))
        return box->caption();
    if (auto* button = dynamic_cast<const fw::BevelButton*>(&control))
        return button->caption();
    if (auto* field = dynamic_cast<const fw::EditField*>(&control))
        return field->text();
    // One caption per page, so the English tab panel reads "1° Stage - Groups\r2° Stage -
    // Table\rStatistics\rSchedule".
    if (auto* tabs = dynamic_cast<const fw::TabPanel*>(&control)) {
        for (int page = 0; page < tabs->pageCount(); ++page)
            lines << tabs->caption(page);
    } else if (auto* popup = dynamic_cast<const fw::PopupMenu*>(&control)) {
        for (int row = 0; row < popup->listCount(); ++row)
            lines << popup->list(row);
    } else if (auto* list = dynamic_cast<const fw::ListBox*>(&control)) {
        // Only the column headings are taken, not the rows a list holds.
        for (int column = 0; column < list->columnCount(); ++column)
            lines << list->heading(column);
    }
    // CR as separator matches the way the expected lists and the cases below write multi-row
    // texts.
    return lines.join('\r');
}

// Two controls show together when either lies on the window itself or both
// on the same page.
bool ShowTogether(const fw::Control& a, const fw::Control& b)
{
    // A control on two different pages can never show with the other one, so how the two stack
    // does not matter to the stacking test.
    return a.page() == fw::OnWindow || b.page() == fw::OnWindow || a.page() == b.page();
}

// The area of a widget its parents let show, in the content area's coordinates.
QRect ShownPart(const QWidget* widget, const QWidget* content)
{
    // Starts from the widget's own rectangle; each ancestor up to the content area then cuts it,
    // so a parent that is smaller than its child or placed apart from it shrinks the result.
    QRect shown = InContent(widget, content);
    for (const QWidget* parent = widget->parentWidget(); parent && parent != content; parent = parent->parentWidget())
        shown &= InContent(parent, content);
    // Last the content area itself cuts it, so a widget reaching past the window's edge is not
    // counted as cut by a parent.
    return shown & content->rect();
}

// The sixteen team names as the results rows give them, group by group.
QStringList TeamNames(const App& app)
{
    // Each group takes 31 rows and its teams sit at four fixed offsets: group 1 reads rows 6, 7,
    // 11 and 12, group 4 reads rows 99, 100, 104 and 105.
    QStringList names;
    for (int g = 1; g <= 4; ++g)
        for (int row : {31 * g - 25, 31 * g - 24, 31 * g - 20, 31 * g - 19})
            names << app.Riga[row];
    // Sixteen names, group A's four first; index 0 is the team the schedule filter lists first
    // among its team rows.
    return names;
}

// Opens the application as start-up does (pictures by name, the font family
// it picks, the results database read and its settings taken) and builds the
// main window, recording every handler call.
class Window1Test : public testsupport::AppFixture {
protected:
    void SetUp() override
    {
        // The base setup runs first so the application environment exists before pictures and
        // fonts are set.
        AppFixture::SetUp();
        // Kept before any change so TearDown can put the application font back for the next test.
        savedFont = QApplication::font();
        // Pictures come by name from NamedPicture, the same source the flag, group-button and ball
        // tests compare their pixels against.
        fw::SetPictureResolver(NamedPicture);
        // The family is taken only when it is installed; otherwise the default family stays, and
        // the caption measurements in Fits follow whichever is in use.
        if (QFontDatabase::families().contains("Liberation Sans"))
            fw::SetSystemFontFamily("Liberation Sans");
        // Widgets using the application font get the chosen family at size 12, not bold.
        QApplication::setFont(fw::SystemFont(12, false));
    }
    void TearDown() override
    {
        // The recorder captures this fixture, so it is replaced by an empty callback before the
        // application is torn down and nothing records into a fixture being destroyed.
        testsupport::ObserveWindow1Handlers({});
        AppFixture::TearDown();
        // An empty family undoes the choice made in SetUp.
        fw::SetSystemFontFamily({});
        QApplication::setFont(savedFont);
    }

    Window1& openWindow(const QString& language = "EN")
    {
        // English by default; the cases pass "IT" or "FR" to see the other editions.
        App& app = openApp(language);
        if (!app.NomeDB.isEmpty()) { // a language without a database file name reads none
            app.LeggiDatabase();
            app.LeggiRigaImpostazioni();
        }
        // Tracing starts before Windows::get, which the misbinding test shows building a window on
        // first request, so the handlers run while opening land in trace; the first check of the
        // opening order relies on this.
        traceHandlers();
        return *fw::Windows::get<Window1>();
    }
    // Records every handler call of the main window in trace.
    void traceHandlers()
    {
        // Every handler call the window reports is appended in the order it runs.
        testsupport::ObserveWindow1Handlers([this](const QString& handler, int index) {
            trace.push_back({handler, index});
        });
    }

    // Tests clear it after opening and before acting so only the calls their action causes remain.
    std::vector<Call> trace;
    QFont savedFont;
};

// ---------------------------------------------------------------------------
// The window and its controls' places.

TEST_F(Window1Test, IsAFixedSizeDocumentWindowWithTheMenuBar)
{
    Window1& window = openWindow();
    EXPECT_EQ(window.title(), "ZUVA Brisko 2008");
    // The content area's 593-pixel width is also the room Fits gives the row of tabs.
    EXPECT_EQ(window.content()->size(), QSize(593, 462));
    QMainWindow* frame = window.frameWidget();
    // Equal minimum and maximum sizes keep the frame from being resized, which matches the missing
    // maximise button below.
    EXPECT_EQ(frame->minimumSize(), frame->maximumSize());
    EXPECT_TRUE(frame->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(frame->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_NE(frame->menuWidget(), nullptr);
    // The window's settings name the application's own menu bar.
    EXPECT_EQ(window.settings().menuBar, app->Menu());
    EXPECT_EQ(window.TabPanel1()->value(), 0);
}

// What the open handlers move: in either language the match box loses a
// pixel; in English the group-order popups widen and the right-hand ones,
// with their labels, move left.
struct Move {
    const char* name;
    // NoIndex for a single control, otherwise the element's index.
    int index;
    // The rectangle the control must have in the content area's coordinates once the open handlers
    // have run.
    int left, top, width, height;
};
// These moves hold in every edition, French included.
const Move kBothLanguages[] = {
    {"GroupBox2", NoIndex, 109, 43, 474, 337},
};
// clang-format off
const Move kEnglishOnly[] = {
    {"TestoTerzo", NoIndex, 335, 395, 94, 17},
    {"TestoQuarto", NoIndex, 335, 431, 94, 17},
    {"MenuClassifica", 0, 216, 393, 150, 20},
    {"MenuClassifica", 1, 216, 428, 150, 20},
    {"MenuClassifica", 2, 432, 393, 150, 20},
    {"MenuClassifica", 3, 432, 428, 150, 20},
};
// clang-format on

class Window1ByLanguage : public Window1Test, public testing::WithParamInterface<const char*> {};

TEST_P(Window1ByLanguage, ControlsStandAtTheListedPlacesOnTheirPages)
{
    const QString language = GetParam();
    Window1& window = openWindow(language);
    // Keyed by name and index; English moves are added after the shared ones, and operator[] would
    // let an English entry replace a shared one for the same control.
    std::map<std::pair<QString, int>, QRect> moved;
    for (const Move& m : kBothLanguages)
        moved[{m.name, m.index}] = QRect(m.left, m.top, m.width, m.height);
    // Only "EN" takes the English moves; "IT" and "FR" leave those popups and labels at their
    // listed places.
    if (language == "EN") {
        for (const Move& m : kEnglishOnly)
            moved[{m.name, m.index}] = QRect(m.left, m.top, m.width, m.height);
    }

    for (const expected::Place& place : expected::AllPlaces()) {
        // Every listed place must name a control that exists, so a renamed or dropped control
        // fails here before its values are compared.
        const fw::Control* control = window.control(place.name, place.index);
        ASSERT_NE(control, nullptr) << place.name << " " << place.index;
        SCOPED_TRACE(Describe(*control));
        // Moved controls are checked below; kAny marks a value the list does not give.
        const QRect got = InContent(control->widget(), window.content());
        // A moved control skips the four comparisons against the list but still has its page
        // checked below.
        if (!moved.contains({place.name, place.index})) {
            const std::pair<int, int> values[] = {{place.left, got.left()},
                                                  {place.top, got.top()},
                                                  {place.width, got.width()},
                                                  {place.height, got.height()}};
            // Each pair holds the listed value and the measured one; a listed kAny skips only that
            // one value.
            for (const auto& [want, is] : values) {
                if (want != kAny) {
                    EXPECT_EQ(is, want);
                }
            }
        }
        // The page is checked for every listed control, moved or not.
        EXPECT_EQ(control->page(), place.page);
    }
    // The open handlers' moves, from the listed places.
    for (const auto& [key, rect] : moved)
        EXPECT_EQ(InContent(window.control(key.first, key.second)->widget(), window.content()), rect)
            << key.first.toStdString();
}

TEST_P(Window1ByLanguage, OnlyThePageShownShowsItsControls)
{
    Window1& window = openWindow(GetParam());
    fw::TabPanel* tabs = window.TabPanel1();
    // The pages are shown from the last down to the first, ending on the groups page the window
    // opens on.
    for (int page = 3; page >= 0; --page) {
        tabs->setValue(page);
        for (const fw::Control* control : window.controls()) {
            // A control lying on the window shows whatever page is chosen.
            const bool onPage = control->page() == fw::OnWindow || control->page() == page;
            // A control's own hidden flag wins: it stays hidden even with its page shown.
            EXPECT_EQ(control->widget()->isVisibleTo(window.content()), onPage && control->visible())
                << Describe(*control) << " with page " << page << " shown";
            // Nothing between it and the content area cuts a shown control.
            const QWidget* widget = control->widget();
            // Only a control that is actually showing is checked for clipping; its shown part must
            // equal its own rectangle cut by the content area alone.
            if (widget->isVisibleTo(window.content())) {
                EXPECT_EQ(ShownPart(widget, window.content()),
                          InContent(widget, window.content()) & window.content()->rect())
                    << Describe(*control);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, Window1ByLanguage, testing::Values("EN", "IT", "FR"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// ---------------------------------------------------------------------------
// Creation and stacking.

TEST_F(Window1Test, CreatesTheLayoutsControlsInOrderStackedInThatOrder)
{
    Window1& window = openWindow();
    const std::vector<fw::Control*>& controls = window.controls();
    const std::vector<fw::ControlSpec>& layout = mainwindow::Window1Controls();
    // 384 controls, one per layout record.
    ASSERT_EQ(controls.size(), 384u);
    ASSERT_EQ(layout.size(), controls.size());
    for (std::size_t i = 0; i < controls.size(); ++i) {
        // Matching name, index and kind at each position proves the controls are built one per
        // record in the layout's order.
        EXPECT_EQ(controls[i]->name(), QString::fromUtf8(layout[i].name)) << i;
        EXPECT_EQ(controls[i]->index(), layout[i].index) << i;
        EXPECT_EQ(controls[i]->kind(), layout[i].kind) << i;
    }

    // Each control's widget is painted above every widget created before it
    // that can show with it; also a widget its page put off, asked for here
    // the last first.
    for (auto control = controls.rbegin(); control != controls.rend(); ++control)
        (*control)->widget();
    // The content area's widgets in the order they are painted; a lower position means drawn
    // earlier, so underneath.
    const std::vector<const QWidget*> painted = PaintOrder(window.content());
    std::vector<std::ptrdiff_t> level(controls.size());
    for (std::size_t i = 0; i < controls.size(); ++i) {
        // A widget missing from the order gets the order's length as its level, which the next
        // assertion rejects.
        level[i] = std::find(painted.begin(), painted.end(), controls[i]->widget()) - painted.begin();
        ASSERT_LT(level[i], std::ptrdiff_t(painted.size())) << Describe(*controls[i]);
    }
    // Every pair is compared in creation order: for i before j, the later control must be drawn
    // over the earlier one whenever the two can show together.
    for (std::size_t j = 0; j < controls.size(); ++j)
        for (std::size_t i = 0; i < j; ++i)
            if (ShowTogether(*controls[i], *controls[j])) {
                EXPECT_LT(level[i], level[j]) << Describe(*controls[j]) << " over " << Describe(*controls[i]);
            }
}

TEST_F(Window1Test, OverlapsStackAsDesigned)
{
    struct Above {
        // The control that must be drawn on top.
        const char* upper;
        int upperIndex;
        // The control it must cover.
        const char* lower;
        int lowerIndex;
    };
    // clang-format off
    const Above cases[] = {
        {"TestoDifferenzaFuso", 0, "GroupBox2", NoIndex},    // the strip covers the match box's top edge
        {"CampoDiffFuso", 0, "GroupBox2", NoIndex},
        {"tastoImpostaFuso", 0, "CampoDiffFuso", 0},         // one pixel over the field's right edge
        {"TastoGruppo", 0, "GroupBox1", NoIndex},
        {"Rectangle24", NoIndex, "Rectangle21", NoIndex},    // the header bar hides the white rectangle
        {"StaticText56", NoIndex, "Rectangle24", NoIndex},
        {"BandieraStat", 0, "Canvas5", NoIndex},
        {"TestoPuntiStat", 15, "Canvas7", NoIndex},
        {"Rectangle9", NoIndex, "RisultatoQuarti", 0},       // header bar over the upper score field's top row
        {"TestoDatatabellone", 0, "Rectangle9", NoIndex},
        {"RisultatoQuarti", 1, "RisultatoQuarti", 0},
        {"QuartiSquadra", 0, "Sfondo", 8},
        {"TestoDatatabellone", 6, "Rectangle13", NoIndex},
        {"StaticText3", NoIndex, "Rectangle34", NoIndex},
        {"Rectangle34", NoIndex, "Rectangle42", NoIndex},
        {"Canvas4", NoIndex, "Rectangle42", NoIndex},        // the trophy covers the ranking box's left edge
        {"Canvas4", NoIndex, "Rectangle34", NoIndex},
        {"Legenda", 0, "GroupBox3", NoIndex},
        {"TastoEsportaHTML", NoIndex, "GroupBox4", NoIndex},
    };
    // clang-format on
    Window1& window = openWindow();
    // Each page's widgets as its first showing makes them.
    app->StatisticheDaAggiornare = false;
    // The statistics page is shown first with no refresh pending, and the last page shown is the
    // groups page, so every page's widgets exist before the order is read.
    for (int page : {2, 1, 3, 0})
        window.TabPanel1()->setValue(page);
    const std::vector<const QWidget*> painted = PaintOrder(window.content());
    // A missing control gives -1, after its own failure; a control whose widget is not in the
    // order gets the order's length.
    auto level = [&](const char* name, int index) {
        const fw::Control* control = window.control(name, index);
        EXPECT_NE(control, nullptr) << name;
        return control ? std::find(painted.begin(), painted.end(), control->widget()) - painted.begin() : -1;
    };
    // A greater level means painted later, so the upper control is drawn over the lower one.
    for (const Above& c : cases)
        EXPECT_GT(level(c.upper, c.upperIndex), level(c.lower, c.lowerIndex)) << c.upper << " over " << c.lower;
}

TEST_F(Window1Test, OnlyTheListedControlsStartDisabledOrHidden)
{
    Window1& window = openWindow();
    // Their page, with nothing for the page switch to bring up to date.
    app->StatisticheDaAggiornare = false;
    // Page 2 is shown without a refresh so the controls' states are the ones opening left.
    window.TabPanel1()->setValue(2);
    // Works on any array of names, so kDisabled and kHidden are searched the same way.
    auto listed = [](const auto& names, const QString& name) {
        return std::find(std::begin(names), std::end(names), name) != std::end(names);
    };
    for (const fw::Control* control : window.controls()) {
        // The lists give names only, so every element of an array shares the one state.
        const bool disabled = listed(expected::kDisabled, control->name());
        const bool hidden = listed(expected::kHidden, control->name());
        // The control's flag and its widget's state must agree, each against the list.
        EXPECT_EQ(control->enabled(), !disabled) << Describe(*control);
        EXPECT_EQ(control->widget()->isEnabled(), !disabled) << Describe(*control);
        // visible() is the control's own flag, not whether its page is shown.
        EXPECT_EQ(control->visible(), !hidden) << Describe(*control);
    }
    // Beyond its flag, the widget is not showing at all with the statistics page up.
    EXPECT_FALSE(window.FrecceRotanti()->widget()->isVisible());
}

TEST_F(Window1Test, ArrayElementsAreReachedByTheirIndexes)
{
    Window1& window = openWindow();
    // The match boxes have indexes 8 to 14 only.
    struct Box {
        int index, left, top, width, height;
    };
    // Four quarter-final boxes at left 35 spaced 104 pixels apart, two semi-final boxes at left
    // 210, and the final's larger box at left 385.
    const Box boxes[] = {
        {8, 35, 72, 156, 39},    {9, 35, 176, 156, 39},   {10, 35, 280, 156, 39},  {11, 35, 384, 156, 39},
        {12, 210, 120, 156, 39}, {13, 210, 328, 156, 39}, {14, 385, 208, 193, 45},
    };
    for (const Box& b : boxes) {
        fw::Rectangle* box = window.Sfondo(b.index);
        ASSERT_NE(box, nullptr) << b.index;
        // The widget's geometry, relative to its parent, not the content-area coordinates used by
        // the place tests.
        EXPECT_EQ(box->widget()->geometry(), QRect(b.left, b.top, b.width, b.height)) << b.index;
        EXPECT_EQ(box->page(), 1);
        EXPECT_EQ(box->fillColor(), QColor("#FFFFFF")) << b.index; // turned white when it opened
        EXPECT_EQ(box->borderColor(), QColor("#DDDDDD")) << b.index;
    }
    // Indexes just outside 8 to 14, and a negative one, return nullptr rather than any other
    // element.
    for (int missing : {-1, 0, 7, 15})
        EXPECT_EQ(window.Sfondo(missing), nullptr) << missing;

    // One element on each of two pages, in the same place.
    struct Strip {
        int index, page;
    };
    // Element 0 lies on page 0 and element 1 on page 1, so the same strip appears on the groups
    // and bracket pages.
    for (const Strip s : {Strip{0, 0}, Strip{1, 1}}) {
        EXPECT_EQ(window.CampoDiffFuso(s.index)->page(), s.page);
        EXPECT_EQ(window.TestoDifferenzaFuso(s.index)->page(), s.page);
        EXPECT_EQ(window.tastoImpostaFuso(s.index)->page(), s.page);
        // Both elements stand at the same place, so the strip does not move between the two pages.
        EXPECT_EQ(window.CampoDiffFuso(s.index)->widget()->geometry(), QRect(493, 33, 55, 21));
        EXPECT_NE(window.tastoImpostaFuso(s.index)->icon(), nullptr);
    }
    // Only two elements exist.
    EXPECT_EQ(window.CampoDiffFuso(2), nullptr);

    // Created as 1, 7, 9, 11, 3, ... : found by index all the same.
    EXPECT_EQ(window.Trattino(0)->widget()->geometry(), QRect(314, 94, 13, 16));
    EXPECT_EQ(window.Trattino(1)->widget()->geometry(), QRect(530, 95, 13, 16));
    EXPECT_EQ(window.Trattino(11)->widget()->geometry(), QRect(531, 349, 13, 16));
    EXPECT_EQ(window.Risultato(6)->widget()->geometry(), QRect(507, 245, 23, 22));
}

// ---------------------------------------------------------------------------
// Texts after the open handlers.

struct TextCase {
    // The control's name as the layout gives it.
    const char* name;
    // NoIndex for a single control.
    int index;
    // The whole text TextOf gives, rows joined by CR.
    const char* text;
};

TEST_F(Window1Test, EnglishTextsReplaceTheLayoutsItalian)
{
    const TextCase cases[] = {
        {"TabPanel1", NoIndex, "1° Stage - Groups\r2° Stage - Table\rStatistics\rSchedule"},
        {"GroupBox1", NoIndex, "Groups:"},
        {"GroupBox2", NoIndex, "Matches:"},
        {"TestoPrimo", NoIndex, "1° Place:"},
        {"TestoSecondo", NoIndex, "2° Place:"},
        {"TestoTerzo", NoIndex, "3° Place:"},
        {"TestoQuarto", NoIndex, "4° Place:"},
        {"BevelButton1", NoIndex, "Donate...."},
        {"TestoDifferenzaFuso", 0, "Timezone Difference (hours):"},
        {"TestoDifferenzaFuso", 1, "Timezone Difference (hours):"},
        {"tastoImpostaFuso", 0, "..."},
        {"CampoDiffFuso", 0, "0"},
        {"CampoDiffFuso", 1, "0"},
        // Basilea becomes Basel; the rest of the text stays, "Ore" included.
        {"TestoDatatabellone", 0, "19/6/2008 - Ore 20,45 - Basel"},
        {"TestoDatatabellone", 1, "20/6/2008 - Ore 20,45 - Vienna"},
        {"TestoDatatabellone", 2, "21/6/2008 - Ore 20,45 - Basel"},
        {"TestoDatatabellone", 3, "22/6/2008 - Ore 20,45 - Vienna"},
        {"TestoDatatabellone", 4, "25/6/2008 - Ore 20,45 - Basel"},
        {"TestoDatatabellone", 5, "26/6/2008 - Ore 20,45 - Vienna"},
        {"TestoDatatabellone", 6, "29/6/2008 - Ore 20,45 - Vienna"},
        {"StaticText8", NoIndex, "FINAL"},
        {"StaticText3", NoIndex, "FINAL RANK"},
        {"StaticText1", NoIndex, "1A)"},
        {"StaticText15", NoIndex, "2C)"},
        {"StaticText5", NoIndex, "1°"},
        {"StaticText6", NoIndex, "2°"},
        {"StaticText22", NoIndex, "Show:"},
        {"MenuTipoStat", NoIndex, "1° Stage Matches\r2° Stage Matches\rAll Matches"},
        {"StaticText56", NoIndex, "Team"},
        {"StaticText11", NoIndex, "Pt"},
        {"StaticText2", NoIndex, "M"},
        {"StaticText18", NoIndex, "W"},
        {"StaticText19", NoIndex, "D"},
        {"StaticText26", NoIndex, "L"},
        {"StaticText27", NoIndex, "GF"},
        {"StaticText28", NoIndex, "GA"},
        {"GroupBox3", NoIndex, "Legend"},
        {"Legenda", 0, "Pt = points"},
        {"Legenda", 1, "M = matches"},
        {"Legenda", 2, "W = wins"},
        {"Legenda", 3, "D = draws"},
        {"Legenda", 4, "L = losses"},
        {"Legenda", 5, "GF = goals for"},
        {"Legenda", 6, "GA =goals against"},
        {"GroupBox4", NoIndex, "Export data:"},
        {"TastoEsportaTXT", NoIndex, "Text ..."},
        {"TastoEsportaHTML", NoIndex, "HTML ..."},
        {"StaticText4", NoIndex, "Show:"},
        {"ListBoxCalendario", NoIndex, "TimeStamp\rDate - Time\rTeam\r-\r-\rTeam\rLocation"},
    };
    Window1& window = openWindow("EN");
    for (const TextCase& c : cases) {
        // Looked up by name and index, so each element of an array is checked on its own.
        const fw::Control* control = window.control(c.name, c.index);
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_EQ(TextOf(*control), QString::fromUtf8(c.text)) << Describe(*control);
    }
    // The rows are replaced, and none is selected.
    EXPECT_EQ(window.MenuTipoStat()->listIndex(), -1);
}

// "IT", and any language other than "EN", keeps the layout's texts.
using Window1NotInEnglish = Window1ByLanguage;

TEST_P(Window1NotInEnglish, KeepsTheLayoutsItalianTexts)
{
    Window1& window = openWindow(GetParam());
    // An ASSERT inside the lambda returns from the lambda only: a missing control ends its own
    // check and the loop goes on with the next text.
    auto check = [&](const expected::Text& t) {
        const fw::Control* control = window.control(t.name, t.index);
        ASSERT_NE(control, nullptr) << t.name;
        EXPECT_EQ(TextOf(*control), QString::fromUtf8(t.text)) << Describe(*control) << " in " << GetParam();
    };
    for (const expected::Text& t : expected::kTexts)
        check(t);
    for (const expected::Text& t : expected::kRows)
        check(t);
    // Outside English the statistics popup keeps its first row selected, where English leaves none
    // selected after replacing its rows.
    EXPECT_EQ(window.MenuTipoStat()->listIndex(), 0);
}

// French stands for any language without texts of its own.
INSTANTIATE_TEST_SUITE_P(Languages, Window1NotInEnglish, testing::Values("IT", "FR"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// The filter's rows: Italian only for "IT", English for any other language.
TEST_F(Window1Test, ScheduleFilterRowsAndTags)
{
    struct Row {
        // The row's English text; an empty one marks a separator row.
        const char* english;
        // The row's tag, read back through toString; separator rows have an empty tag.
        const char* tag;
    };
    // clang-format off
    const Row fixed[] = {
        {"All Matches", "ALL"}, {"", ""}, {"1° Stage Matches", "STAGE-1"},
        {"- Group A", "GROUP-1"}, {"- Group B", "GROUP-2"}, {"- Group C", "GROUP-3"}, {"- Group D", "GROUP-4"},
        {"", ""}, {"2° Stage Matches", "STAGE-2"}, {"- Quater-finals", "QUATER"}, {"- Semi-Finals", "SEMI"},
        {"- Final", "FINAL"}, {"", ""},
    };
    // clang-format on
    const char* teams[] = {
        "Switzerland", "Czech Republic", "Portugal",    "Turkey", "Austria", "Croatia", "Germany", "Poland",
        "Romania",     "France",         "Netherlands", "Italy",  "Spain",   "Russia",  "Greece",  "Sweden",
    };
    Window1& window = openWindow("EN");
    const fw::PopupMenu* filter = window.PopupMenuFiltroCalendario();
    // 29 rows: thirteen fixed rows, separators at 1, 7 and 12, followed by the sixteen teams.
    ASSERT_EQ(filter->listCount(), 29);
    for (int row = 0; row < 13; ++row) {
        EXPECT_EQ(filter->list(row), QString::fromUtf8(fixed[row].english)) << row;
        EXPECT_EQ(filter->rowTag(row).toString(), fixed[row].tag) << row;
    }
    // Row 13 + k holds team k, always tagged "TEAM".
    for (int row = 13; row < 29; ++row) {
        EXPECT_EQ(filter->list(row), teams[row - 13]) << row;
        EXPECT_EQ(filter->rowTag(row).toString(), "TEAM") << row;
    }
    // The window's own open handler selects the first row.
    EXPECT_EQ(filter->listIndex(), 0);
}

TEST_F(Window1Test, ScheduleFilterInItalianAndInAnyOtherLanguage)
{
    struct Case {
        const char* language;
        const char* first;
        const char* groupC;
        const char* quarters;
    };
    // French falls back to the English rows; only Italian gets rows of its own.
    const Case cases[] = {
        {"IT", "Tutti gli Incontri", "- Gruppo C", "- Quarti di finale"},
        {"FR", "All Matches", "- Group C", "- Quater-finals"},
    };
    for (const Case& c : cases) {
        Window1& window = openWindow(c.language);
        const fw::PopupMenu* filter = window.PopupMenuFiltroCalendario();
        ASSERT_EQ(filter->listCount(), 29) << c.language;
        EXPECT_EQ(filter->list(0), c.first);
        EXPECT_EQ(filter->list(5), c.groupC);
        // The tags do not depend on the language, so filtering by tag works in both editions.
        EXPECT_EQ(filter->rowTag(5).toString(), "GROUP-3");
        EXPECT_EQ(filter->list(9), c.quarters);
        // The first team row is the first name the results rows give, in the edition's own
        // spelling.
        EXPECT_EQ(filter->list(13), TeamNames(*app)[0]);
        fw::Windows::closeAll();
        // Deferred deletions are delivered so the closed window is gone before the next language
        // opens a window of its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Window1Test, ScheduleListSetUp)
{
    Window1& window = openWindow("EN");
    const fw::ListBox* list = window.ListBoxCalendario();
    // Seven columns, matching the seven headings "TimeStamp", "Date - Time", "Team", "-", "-",
    // "Team", "Location".
    const int alignments[] = {2, 2, 3, 2, 2, 1, 1}; // centred, centred, right, centred, centred, left, left
    for (int column = 0; column < 7; ++column)
        EXPECT_EQ(list->columnAlignment(column), alignments[column]) << column;
    // The two team columns are shifted toward the score columns between them: the right-aligned
    // home team 28 pixels left, the left-aligned away team 30 pixels right.
    EXPECT_EQ(list->columnAlignmentOffset(2), -28);
    EXPECT_EQ(list->columnAlignmentOffset(5), 30);
    EXPECT_EQ(list->columnAlignmentOffset(1), 0);
    EXPECT_EQ(list->textSize(), 11);
    // Rows are 23 pixels high for 11-point text.
    EXPECT_EQ(list->view()->verticalHeader()->defaultSectionSize(), 23);
    // The list is sorted on column 1, "Date - Time".
    EXPECT_EQ(list->sortedColumn(), 1);
    EXPECT_EQ(list->columnSortDirection(1), 1);
}

// The copy keeps the labels' texts as their open handlers left them.
TEST_F(Window1Test, OpeningKeepsTheUnconvertedKnockoutDates)
{
    Window1& window = openWindow("EN");
    // Entries 0 to 6 copy the seven knockout date labels as they read after opening.
    for (int i = 0; i <= 6; ++i)
        EXPECT_EQ(window.TestoDatatabelloneMemoria[i], window.TestoDatatabellone(i)->text()) << i;
    // Already "Basel" here, so the stored copy holds the English place names, not the layout's.
    EXPECT_EQ(window.TestoDatatabelloneMemoria[0], "19/6/2008 - Ore 20,45 - Basel");
    // The entries past the seven labels stay empty.
    for (int i = 7; i < 16; ++i)
        EXPECT_TRUE(window.TestoDatatabelloneMemoria[i].isEmpty()) << i;
}

TEST_F(Window1Test, TimeZoneFieldsShowTheStoredHoursWithoutCountingAsAnEdit)
{
    struct Case {
        double seconds;
        const char* shown;
    };
    // Seconds over 3600 give the hours shown: 5400 shows 1.5, -18000 shows -5, and whole hours
    // show no decimal point.
    const Case cases[] = {{0, "0"}, {5400, "1.5"}, {-18000, "-5"}, {7200, "2"}};
    Window1& window = openWindow("EN");
    for (const Case& c : cases) {
        // Set before the open handler is called directly, as it reads the stored difference.
        app->TimeZoneSecondsDiff = c.seconds;
        for (int index : {0, 1}) {
            // Cleared for each field so only the one call its open handler causes is seen.
            trace.clear();
            window.CampoDiffFuso_Open(index);
            EXPECT_EQ(window.CampoDiffFuso(index)->text(), c.shown) << c.seconds;
            // Its own change handler ran inside the write, with the guard set.
            EXPECT_EQ(trace, (std::vector<Call>{{"CampoDiffFuso_TextChange", index}}));
            // The guard is set only around the write and cleared afterwards.
            EXPECT_FALSE(app->SospendiSensibilitaCampoFuso);
            // Showing the stored value does not mark the data as changed.
            EXPECT_FALSE(app->DatiModificati);
        }
    }
}

// ---------------------------------------------------------------------------
// Handlers run while the window is built and opened.

TEST_F(Window1Test, LayoutValuesRaiseNoHandlerAndOpenHandlersRunInCreationOrder)
{
    Window1& window = openWindow("EN");
    ASSERT_FALSE(trace.empty());
    // Nothing runs before the first open handler, the tab panel's.
    EXPECT_EQ(trace.front(), (Call{"TabPanel1_Open", NoIndex}));
    // The layout's page and statistics row raise nothing, then or later.
    for (const Call& call : trace) {
        // Neither handler appears anywhere in the trace, not even after opening.
        EXPECT_NE(call.handler, "TabPanel1_Change");
        EXPECT_NE(call.handler, "MenuTipoStat_Change");
    }

    // Every open handler once per control, in creation order.
    std::vector<Call> opens;
    // The open calls keep the order in which they ran.
    for (const Call& call : trace)
        if (call.handler.endsWith("_Open"))
            opens.push_back(call);
    // Expected: one open call for each control with a bound open handler, in creation order.
    std::vector<Call> created;
    for (const fw::Control* control : window.controls())
        if (control->onOpen)
            created.push_back({control->name() + "_Open", control->index()});
    // Equal sequences mean each open handler ran once, and in creation order.
    EXPECT_EQ(opens, created);
    std::size_t bound = 0;
    // Counts the layout records whose comma-separated events include "Open"; each adds 0 or 1.
    for (const fw::ControlSpec& record : mainwindow::Window1Controls())
        bound += record.events && QString(record.events).split(',').contains("Open");
    // Every Open the layout names was bound to a handler, and no more.
    EXPECT_EQ(created.size(), bound);

    // The window's own open handler comes last: it selects the schedule
    // filter's first row, whose change handler runs exactly once.
    int filterChanges = 0;
    for (const Call& call : trace)
        filterChanges += call.handler == "PopupMenuFiltroCalendario_Change";
    EXPECT_EQ(filterChanges, 1);
    // Searching from the end finds the last occurrence; a smaller distance from rbegin means later
    // in the trace.
    const auto lastOpen = std::find(trace.rbegin(), trace.rend(), created.back());
    // Built with NoIndex, as the filter is a single control.
    const auto filterChange = std::find(trace.rbegin(), trace.rend(), Call{"PopupMenuFiltroCalendario_Change"});
    EXPECT_LT(filterChange - trace.rbegin(), lastOpen - trace.rbegin()); // after the last open handler
}

// Events raised on controls reach the handler named after the control and
// the event, with the element's index.
TEST_F(Window1Test, EventsReachTheirHandlers)
{
    struct Case {
        const char* what;
        std::function<void(Window1&)> act;
        // Within a case the calls must appear in this order, though other calls may come between
        // them.
        std::vector<Call> calls; // in this order, among the calls the event causes; none when empty
    };
    // clang-format off
    const Case cases[] = {
        {"the program sets the page", [](Window1& w) { w.TabPanel1()->setValue(3); }, {{"TabPanel1_Change"}}},
        {"the user clicks a tab",
         [](Window1& w) {
             // Clicked on the tab bar, as a user does, not set through the panel.
             QTabBar* bar = w.TabPanel1()->tabWidget()->tabBar();
             QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
         },
         {{"TabPanel1_Change"}}},
        {"the program sets the statistics row", [](Window1& w) { w.MenuTipoStat()->setListIndex(1); },
         {{"MenuTipoStat_Change"}}},
        {"a group-order popup's row", [](Window1& w) { w.MenuClassifica(2)->setListIndex(0); },
         {{"MenuClassifica_Change", 2}}},
        {"a quarter-final score", [](Window1& w) { w.RisultatoQuarti(5)->setText("1"); },
         {{"RisultatoQuarti_TextChange", 5}}},
        {"a semi-final score", [](Window1& w) { w.RisultatoSemiFinali(3)->setText(""); },
         {{"RisultatoSemiFinali_TextChange", 3}}},
        {"a final score", [](Window1& w) { w.RisultatoFinale(1)->setText("2"); },
         {{"RisultatoFinale_TextChange", 1}}},
        {"the bracket page's time-zone field", [](Window1& w) { w.CampoDiffFuso(1)->setText("2"); },
         {{"CampoDiffFuso_TextChange", 1}}},
        {"a group score set by the program (no text-change handler)",
         [](Window1& w) { w.Risultato(7)->setText("3"); }, {}},
        {"a key typed in a group score", [](Window1& w) { QTest::keyClick(w.Risultato(3)->lineEdit(), Qt::Key_5); },
         {{"Risultato_KeyDown", 3}}},
        {"a click in a bracket score",
         [](Window1& w) {
             // The bracket page is shown first so the score field is on screen when clicked.
             w.TabPanel1()->setValue(1);
             QTest::mouseClick(w.RisultatoQuarti(2)->lineEdit(), Qt::LeftButton);
         },
         {{"RisultatoQuarti_MouseDown", 2}, {"RisultatoQuarti_MouseUp", 2}}},
        {"a click on a group button", [](Window1& w) { QTest::mouseClick(w.TastoGruppo(2)->widget(), Qt::LeftButton); },
         {{"TastoGruppo_MouseDown", 2}}},
        {"the bracket page's time-zone button", [](Window1& w) { w.tastoImpostaFuso(1)->push(); },
         {{"tastoImpostaFuso_Action", 1}}},
        {"the donate button", [](Window1& w) { w.BevelButton1()->push(); }, {{"BevelButton1_Action"}}},
        {"a disabled export button", [](Window1& w) { w.TastoEsportaTXT()->push(); }, {}},
        {"an enabled export button",
         [](Window1& w) {
             // Enabled first: the disabled case above shows a push on a disabled button reaches no
             // handler.
             w.TastoEsportaHTML()->setEnabled(true);
             fw::SetNextSavePath(QString()); // the save dialog cancelled
             w.TastoEsportaHTML()->push();
         },
         {{"TastoEsportaHTML_Action"}}},
        {"a flag repainted", [](Window1& w) { w.Bandiera(5)->widget()->grab(); }, {{"Bandiera_Paint", 5}}},
        {"a statistics flag repainted", [](Window1& w) { w.BandieraStat(15)->widget()->grab(); },
         {{"BandieraStat_Paint", 15}}},
        {"the trophy repainted", [](Window1& w) { w.Canvas4()->widget()->grab(); }, {{"Canvas4_Paint"}}},
        {"the schedule list sorted",
         [](Window1& w) {
             // Two rows out of time order, so sorting has to compare them.
             w.ListBoxCalendario()->addRow({"2008-06-08 18:00:00", "b"});
             w.ListBoxCalendario()->addRow({"2008-06-07 18:00:00", "a"});
             w.ListBoxCalendario()->sort();
         },
         {{"ListBoxCalendario_CompareRows"}}},
        {"the schedule list painted",
         [](Window1& w) {
             // The schedule page is shown and a full row added so the list has cells to paint when
             // grabbed.
             w.TabPanel1()->setValue(3);
             w.ListBoxCalendario()->addRow({"2008-06-07 18:00:00", "a", "Switzerland", "", "", "Czech Republic"});
             w.ListBoxCalendario()->view()->grab();
         },
         {{"ListBoxCalendario_CellBackgroundPaint"}, {"ListBoxCalendario_CellTextPaint"}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh window for each case so no case's state carries into the next.
        Window1& window = openWindow("EN");
        // Cleared after opening so the open handlers are not counted.
        trace.clear();
        c.act(window);
        if (c.calls.empty()) {
            // An empty expectation means no handler at all ran.
            EXPECT_TRUE(trace.empty()) << testing::PrintToString(trace);
        } else {
            // The expected calls appear in order; the handlers may cause others.
            auto at = trace.begin();
            for (const Call& call : c.calls) {
                // Each search starts after the previous match, which enforces the order while
                // allowing other calls between.
                at = std::find(at, trace.end(), call);
                ASSERT_NE(at, trace.end()) << testing::PrintToString(call) << " in " << testing::PrintToString(trace);
                ++at;
            }
        }
        fw::Windows::closeAll();
        // The closed window is destroyed before the next case opens its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A window whose layout is one record, to see how a binding mistake is met.
fw::ControlSpec misbound;

// Builds its controls from the one record in misbound instead of the main window's layout.
class MisboundWindow : public Window1 {
protected:
    void CreateControls() override { buildControls({misbound}); }
};

TEST_F(Window1Test, AnEventWithoutAMatchingHandlerKeepsTheWindowFromOpening)
{
    struct Case {
        fw::ControlSpec record;
        const char* message;
    };
    // Each record breaks the binding in a different way: an unknown event, a handler the window
    // lacks, an event the control's kind never raises, and an index that does not match whether
    // the control is an array's element.
    const Case cases[] = {
        {{.name = "TestoPrimo", .kind = fw::Kind::StaticText, .events = "Bogus"},
         "TestoPrimo_Bogus names an event no control raises"},
        {{.name = "Trattino", .index = 0, .kind = fw::Kind::StaticText, .events = "Open"},
         "Trattino_Open is named by the layout, and the window has no such handler"},
        {{.name = "MenuTipoStat", .kind = fw::Kind::StaticText, .events = "Change"},
         "MenuTipoStat_Change names an event its control does not raise"},
        {{.name = "Risultato", .kind = fw::Kind::EditField, .events = "KeyDown"},
         "Risultato_KeyDown takes an index, and its control is no array's element"},
        {{.name = "TestoPrimo", .index = 3, .kind = fw::Kind::StaticText, .events = "Open"},
         "TestoPrimo_Open takes no index, and its control is an array's element"},
    };
    // Only the application is opened; each case builds the misbound window itself.
    openApp("EN");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Set before the window is built, since CreateControls reads it.
        misbound = c.record;
        trace.clear();
        // The recorder is registered again so calls from this case, if any, would be seen.
        traceHandlers();
        try {
            // Building the window must throw; reaching the next line means it opened.
            fw::Windows::get<MisboundWindow>();
            ADD_FAILURE() << "the window opened";
        } catch (const fw::BindingError& refused) {
            // The message ends with the window's class name and the reason, after whatever prefix
            // precedes them.
            EXPECT_TRUE(QString(refused.what()).endsWith(QString("MisboundWindow: ") + c.message)) << refused.what();
        }
        // A refused window is not kept among the open windows.
        EXPECT_EQ(fw::Windows::find<MisboundWindow>(), nullptr);
        EXPECT_TRUE(trace.empty()) << testing::PrintToString(trace); // no handler ran
        // Delivers the deferred deletion of the partly built window before the next case.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Window1Test, DonateButtonOpensTheDonationPage)
{
    Window1& window = openWindow("EN");
    window.BevelButton1()->push();
    // Exactly one page is opened by one push.
    ASSERT_EQ(openedUrls.size(), 1);
    EXPECT_EQ(openedUrls[0], app->DonationURL);
    // The page's address carries the edition's language, here EN.
    EXPECT_TRUE(openedUrls[0].contains("lc=EN"));
}

// ---------------------------------------------------------------------------
// Paint handlers.

QColor PixelOf(const fw::Control& canvas, QPoint at)
{
    // Grabbing renders the widget, so its paint handler runs before the pixel is read.
    return canvas.widget()->grab().toImage().pixelColor(at);
}

TEST_F(Window1Test, FlagCanvasesDrawTheFlagOfTheirLabel)
{
    struct Case {
        // The flag canvas under test.
        const char* canvas;
        int canvasIndex;
        // The label whose text the canvas reads.
        const char* label;
        int labelIndex;
        // The text put in the label, which is also the name the application maps to a picture.
        const char* team;
    };
    const Case cases[] = {
        {"Bandiera", 0, "Testo", 1, "Switzerland"}, // home team of match 0
        {"Bandiera", 5, "Testo", 8, "Italy"},       // away team of match 2
        {"Bandiera", 6, "Testo", 10, "Spain"},      // home team of match 3
        {"Bandiera", 11, "Testo", 17, "Sweden"},
        {"BandieraQuarti", 3, "QuartiSquadra", 3, "Croatia"},
        {"BandieraSemiFinali", 2, "SemifinaleSquadra", 2, "draws ?!!!"}, // the draw marker's alert flag
        {"BandieraFinale", 1, "FinaleSquadra", 1, "Germany"},
        {"BandieraClassifica", 0, "ClassificaSquadra", 0, "Netherlands"},
        {"BandieraStat", 15, "TestoSquadraStat", 15, "Greece"},
    };
    Window1& window = openWindow("EN");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.canvas + std::string("(") + std::to_string(c.canvasIndex) + ")");
        auto* label = window.find<fw::StaticText>(c.label, c.labelIndex);
        const fw::Control* canvas = window.control(c.canvas, c.canvasIndex);
        ASSERT_NE(label, nullptr);
        ASSERT_NE(canvas, nullptr);
        // The picture the application assigns to this text, the one the canvas must draw.
        const fw::Picture* flag = app->AssegnaBandiera(c.team);
        ASSERT_NE(flag, nullptr);

        // The label's text is set first, since the canvas's paint handler picks its picture from
        // it.
        label->setText(c.team);
        const QImage drawn = canvas->widget()->grab().toImage();
        // The window records the picture its last paint chose.
        EXPECT_EQ(window.Immagine, flag);
        const QImage picture = flag->pixmap().toImage();
        // Three points compared at the same coordinates in both images, so the flag is drawn at
        // the canvas's origin without scaling.
        for (QPoint at : {QPoint(2, 2), QPoint(12, 8), QPoint(22, 13)})
            EXPECT_EQ(drawn.pixelColor(at), picture.pixelColor(at)) << at.x() << "," << at.y();

        // A text without a flag draws nothing and is no error.
        for (const char* text : {"", "(not fixed)", "Atlantis"}) {
            // An empty text, a placeholder and an unknown country all leave the recorded picture
            // null.
            label->setText(text);
            canvas->widget()->grab();
            EXPECT_EQ(window.Immagine, nullptr) << text;
        }
    }
}

TEST_F(Window1Test, GroupButtonsShowWhichGroupIsShown)
{
    Window1& window = openWindow("EN");
    const char* selected[] = {"AP", "BP", "CP", "DP"};
    const char* notSelected[] = {"AN", "BN", "CN", "DN"};
    for (int group = 1; group <= 4; ++group) {
        // Groups count from 1 and buttons from 0: with group 3 shown, button 2 shows "CP" and the
        // others show their N pictures.
        app->GruppoAttivo = group;
        for (int i = 0; i < 4; ++i) {
            const QImage drawn = window.TastoGruppo(i)->widget()->grab().toImage();
            const QImage want = NamedPicture(i + 1 == group ? selected[i] : notSelected[i])->pixmap().toImage();
            const QImage other = NamedPicture(i + 1 == group ? notSelected[i] : selected[i])->pixmap().toImage();
            // The button's middle, where the two pictures differ.
            const QPoint middle(24, 24);
            // Without a difference at this point the next check could pass while drawing the wrong
            // picture.
            ASSERT_NE(want.pixelColor(middle), other.pixelColor(middle));
            EXPECT_EQ(drawn.pixelColor(middle), want.pixelColor(middle)) << "group " << group << " button " << i;
        }
    }
}

TEST_F(Window1Test, BallsShowTheBallPicture)
{
    Window1& window = openWindow("EN");
    const QImage ball = NamedPicture("Pallone")->pixmap().toImage();
    // Each of the six balls must show the ball picture's pixel at (7, 7).
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(PixelOf(*window.ImmaginePallone(k), {7, 7}), ball.pixelColor(7, 7)) << k;
}

// ---------------------------------------------------------------------------
// Captions fit their boxes in the English edition, at the fonts the layouts
// give (sizes in pixels).

struct Fit {
    // The control's description, with " height", " tabs" or " heading" added for the checks that
    // are not widths.
    std::string what;
    QString text;
    // Pixels the text needs.
    int need;
    // Pixels the box gives it.
    int room;
};

std::vector<Fit> Fits(const Window1& window, const App& app)
{
    std::vector<Fit> fits;
    QStringList teams = TeamNames(app);
    // Besides the sixteen names, team labels may show the placeholder and the draw marker, so both
    // are measured too.
    teams << app.DaStabilireTxt << app.MsgPareggioImpossibile;
    for (const fw::Control* control : window.controls()) {
        const std::string name = Describe(*control);
        if (auto* text = dynamic_cast<const fw::StaticText*>(control)) {
            // Measured with the label's own size and weight, not its widget's font.
            const QFontMetrics metrics(fw::SystemFont(text->textSize(), text->bold()));
            QStringList shown{text->text()};
            // Team labels show the tournament's names, the placeholder and the draw marker.
            if (text->text().isEmpty() && text->textSize() >= 11 && text->textAlign() != 1)
                shown = teams;
            // Both width and height are checked for each text the label may show.
            for (const QString& s : shown) {
                fits.push_back({name, s, metrics.horizontalAdvance(s), text->width()});
                fits.push_back({name + " height", s, metrics.height(), text->height()});
            }
        } else if (auto* box = dynamic_cast<const fw::GroupBox*>(control)) {
            // The label's place comes from the style, so the caption's offset from the box's left
            // edge is counted in its need.
            auto* widget = static_cast<QGroupBox*>(box->widget());
            QStyleOptionGroupBox option;
            option.initFrom(widget);
            option.text = widget->title();
            option.rect = widget->rect();
            option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            const QRect label =
                widget->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, widget);
            const QFontMetrics metrics(widget->font());
            // The caption stays inside the frame.
            fits.push_back(
                {name, box->caption(), label.left() + metrics.horizontalAdvance(box->caption()), box->width() - 2});
        } else if (auto* button = dynamic_cast<const fw::BevelButton*>(control)) {
            // Picture and caption inside the button's 2-pixel bevel; a picture
            // beside the caption keeps 4 pixels between them.
            const auto* widget = static_cast<const QToolButton*>(button->widget());
            const QFontMetrics metrics(widget->font());
            const QSize caption(metrics.horizontalAdvance(button->caption()), metrics.height());
            const QSize icon = button->icon() ? button->icon()->pixmap().size() : QSize();
            // Example: a 16-pixel icon beside a 40-pixel caption needs 16 + 4 + 40 = 60 pixels,
            // against the button's width minus 4.
            QSize need = caption;
            if (widget->toolButtonStyle() == Qt::ToolButtonTextBesideIcon)
                need = QSize(icon.width() + 4 + caption.width(), std::max(icon.height(), caption.height()));
            else if (widget->toolButtonStyle() == Qt::ToolButtonTextUnderIcon)
                need = QSize(std::max(icon.width(), caption.width()), icon.height() + caption.height());
            fits.push_back({name, button->caption(), need.width(), button->width() - 4});
            fits.push_back({name + " height", button->caption(), need.height(), button->height() - 4});
        } else if (auto* popup = dynamic_cast<const fw::PopupMenu*>(control)) {
            auto* combo = static_cast<QComboBox*>(popup->widget());
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.rect = combo->rect();
            // The edit field excludes the drop-down arrow, so a row must fit the field less 4
            // pixels.
            const QRect field =
                combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
            const QFontMetrics metrics(combo->font());
            QStringList rows;
            for (int row = 0; row < popup->listCount(); ++row)
                rows << popup->list(row);
            if (popup->name() == "MenuClassifica") // filled with the group's teams later
                rows = QStringList{app.DaStabilireTxt} + TeamNames(app);
            for (const QString& row : rows)
                fits.push_back({name, row, metrics.horizontalAdvance(row), field.width() - 4});
        } else if (auto* tabs = dynamic_cast<const fw::TabPanel*>(control)) {
            const QTabBar* bar = tabs->tabWidget()->tabBar();
            const QFontMetrics metrics(bar->font());
            for (int page = 0; page < tabs->pageCount(); ++page) {
                // Each caption must fit its own tab's width.
                fits.push_back({name, tabs->caption(page), metrics.horizontalAdvance(tabs->caption(page)),
                                bar->tabRect(page).width()});
            }
            // The last tab ends inside the window (the panel starts 4 pixels left of it).
            fits.push_back({name + " tabs", "", bar->tabRect(tabs->pageCount() - 1).right() - 4, 593});
        } else if (auto* list = dynamic_cast<const fw::ListBox*>(control)) {
            const QHeaderView* header = list->view()->horizontalHeader();
            const QFontMetrics metrics(header->font());
            // The header margin is added on both sides of each heading.
            const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            // Column 0, "TimeStamp", is left out; the check starts at column 1.
            for (int column = 1; column < list->columnCount(); ++column) {
                fits.push_back({name + " heading", list->heading(column),
                                metrics.horizontalAdvance(list->heading(column)) + 2 * margin,
                                header->sectionSize(column)});
            }
        }
    }
    return fits;
}

TEST_F(Window1Test, NoCaptionClipsInTheEnglishEdition)
{
    Window1& window = openWindow("EN");
    const std::vector<Fit> fits = Fits(window, *app);
    // More than 300 measurements, so a Fits that found nothing to measure cannot pass.
    EXPECT_GT(fits.size(), 300u);
    for (const Fit& fit : fits) {
        // Each measured text must need no more pixels than its box gives; the message names the
        // control, the text and both numbers.
        EXPECT_LE(fit.need, fit.room) << fit.what << " \"" << fit.text.toStdString() << "\" needs " << fit.need
                                      << " pixels, has " << fit.room;
    }
}

} // namespace
