// What assistive technology is told of the main window, read by walking its
// accessibility tree offscreen: the role and name of every kind of control,
// in the edition's language, the names following the teams and the group
// shown.
#include "core/app.h"
#include "framework/text.h"
#include "main_window/window1.h"
#include "started_window.h"
#include "support/wait.h"

#include <QAccessible>
#include <QMainWindow>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <map>
#include <string>

namespace {

struct Told {
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
};

class Accessibility : public mainwindowtest::StartedWindow, public testing::WithParamInterface<const char*> {
protected:
    void TearDown() override
    {
        QAccessible::setActive(false);
        StartedWindow::TearDown();
    }
    // Every object of the tree under the window, with what it tells.
    static std::map<const QObject*, Told> walk(Window1& window)
    {
        std::map<const QObject*, Told> told;
        const std::function<void(QAccessibleInterface*, int)> visit = [&](QAccessibleInterface* node, int depth) {
            if (!node || depth > 40)
                return;
            told[node->object()] = {node->role(), node->text(QAccessible::Name)};
            for (int i = 0; i < node->childCount(); ++i)
                visit(node->child(i), depth + 1);
        };
        visit(QAccessible::queryAccessibleInterface(window.frameWidget()), 0);
        return told;
    }
    static bool english() { return QString(GetParam()) == "EN"; }
};

struct Expected {
    const char* name;
    int index;
    QAccessible::Role role;
    const char* english;
    const char* italian; // "{1}": the text of the team label below
    const char* team = nullptr;
    int teamIndex = fw::NoIndex;
};

// One control of each kind, and the names built from teams and places.
const Expected kExpected[] = {
    {"TastoGruppo", 0, QAccessible::Button, "Group A", "Gruppo A"},
    {"TastoGruppo", 3, QAccessible::Button, "Group D", "Gruppo D"},
    {"Risultato", 0, QAccessible::EditableText, "{1} goals, match 1", "Gol {1}, incontro 1", "Testo", 1},
    {"Risultato", 11, QAccessible::EditableText, "{1} goals, match 6", "Gol {1}, incontro 6", "Testo", 17},
    {"MenuClassifica", 0, QAccessible::ComboBox, "1st place, group A", "1° classificato, gruppo A"},
    {"MenuClassifica", 3, QAccessible::ComboBox, "4th place, group A", "4° classificato, gruppo A"},
    {"CampoDiffFuso", 0, QAccessible::EditableText, "Timezone Difference (hours)", "Differenza Fuso (ore)"},
    {"tastoImpostaFuso", 0, QAccessible::Button, "Set Timezone...", "Imposta Fuso Orario..."},
    {"BevelButton1", fw::NoIndex, QAccessible::Button, "Donate....", "Donate...."},
    {"TestoPrimo", fw::NoIndex, QAccessible::StaticText, "1° Place:", "1° Classificato:"},
    {"RisultatoQuarti", 0, QAccessible::EditableText, "Quarter-final 1, {1} goals", "Quarto di finale 1, gol {1}",
     "QuartiSquadra", 0},
    // A team not known yet is told by its row.
    {"RisultatoQuarti", 7, QAccessible::EditableText, "Quarter-final 4, second team goals",
     "Quarto di finale 4, gol seconda squadra"},
    {"RisultatoSemiFinali", 0, QAccessible::EditableText, "Semi-final 1, {1} goals", "Semifinale 1, gol {1}",
     "SemifinaleSquadra", 0},
    {"RisultatoFinale", 1, QAccessible::EditableText, "Final, second team goals", "Finale, gol seconda squadra"},
    {"CampoDiffFuso", 1, QAccessible::EditableText, "Timezone Difference (hours)", "Differenza Fuso (ore)"},
    {"MenuTipoStat", fw::NoIndex, QAccessible::ComboBox, "Statistics type", "Tipo di statistiche"},
    {"TastoEsportaTXT", fw::NoIndex, QAccessible::Button, "Text ...", "Formato Testo ..."},
    {"PopupMenuFiltroCalendario", fw::NoIndex, QAccessible::ComboBox, "Schedule filter", "Filtro del calendario"},
    {"ListBoxCalendario", fw::NoIndex, QAccessible::Table, "Schedule", "Calendario"},
};

// Walking the tree from the window reaches every control of the table with
// its role and its name; the names of scores and places follow the teams and
// the group shown.
TEST_P(Accessibility, EveryControlTellsItsRoleAndName)
{
    // The knockout fixture: Portugal 2, Germany 3 in the first quarter-final.
    writeDatabase({{130, GetParam() == std::string("EN") ? "Portugal" : "Portogallo"},
                   {136, GetParam() == std::string("EN") ? "Germany" : "Germania"},
                   {150, "2"},
                   {151, "3"}},
                  GetParam());
    Window1& window = start(GetParam());
    QAccessible::setActive(true); // a screen reader starts listening
    clickTab(window, 1);
    ASSERT_TRUE(testsupport::waitUntil([&] { return window.statisticsPending == 0; }));
    clickTab(window, 0);
    QCoreApplication::processEvents(); // the names catch up with the texts
    std::map<const QObject*, Told> told = walk(window);
    for (const Expected& e : kExpected) {
        const std::string what = e.name + (e.index == fw::NoIndex ? std::string() : std::to_string(e.index));
        const fw::Control* control = window.control(e.name, e.index);
        ASSERT_NE(control, nullptr) << what;
        const auto found = told.find(control->widget());
        ASSERT_NE(found, told.end()) << what << " is not in the tree";
        EXPECT_EQ(found->second.role, e.role) << what;
        QString name = QString::fromUtf8(english() ? e.english : e.italian);
        if (e.team)
            name = fw::ReplaceAll(name, "{1}", window.find<fw::StaticText>(e.team, e.teamIndex)->text());
        EXPECT_EQ(found->second.name, name) << what;
        EXPECT_FALSE(found->second.name.isEmpty()) << what;
    }
    EXPECT_EQ(window.QuartiSquadra(0)->text(), english() ? "Portugal" : "Portogallo");
    EXPECT_EQ(told[window.RisultatoSemiFinali(0)->widget()].name,
              english() ? "Semi-final 1, Germany goals" : "Semifinale 1, gol Germania");

    // The tabs are page tabs named by their captions.
    QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(window.TabPanel1()->tabWidget()->tabBar());
    ASSERT_NE(tabs, nullptr);
    ASSERT_GE(tabs->childCount(), 4);
    EXPECT_EQ(tabs->child(2)->role(), QAccessible::PageTab);
    EXPECT_EQ(tabs->child(2)->text(QAccessible::Name), english() ? "Statistics" : "Statistiche");

    // Another group shown: the places name it, the scores its teams.
    QTest::mousePress(window.TastoGruppo(1)->widget(), Qt::LeftButton);
    QCoreApplication::processEvents();
    told = walk(window);
    EXPECT_EQ(told[window.MenuClassifica(1)->widget()].name,
              english() ? "2nd place, group B" : "2° classificato, gruppo B");
    EXPECT_EQ(told[window.Risultato(0)->widget()].name,
              english() ? window.Testo(1)->text() + " goals, match 1"
                        : "Gol " + window.Testo(1)->text() + ", incontro 1");
    // A popup's value is its row, its list of rows a child.
    QAccessibleInterface* popup = QAccessible::queryAccessibleInterface(window.MenuClassifica(1)->widget());
    EXPECT_EQ(popup->text(QAccessible::Value), window.MenuClassifica(1)->text());
    ASSERT_EQ(popup->childCount(), 1);
    EXPECT_EQ(popup->child(0)->role(), QAccessible::List);
    // A group button says it can be pressed, and pressing it shows its group.
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(window.TastoGruppo(2)->widget());
    ASSERT_NE(button->actionInterface(), nullptr);
    EXPECT_TRUE(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(app->GruppoAttivo, 3);
}

INSTANTIATE_TEST_SUITE_P(BothEditions, Accessibility, testing::Values("EN", "IT"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
