// The copy of the page shown through the real main window: each page's
// lines as the page shows them, TAB between fields, CR after every line,
// and the whole clipboard replaced on every copy.
#include "framework/seams.h"
#include "statistics_fixture.h"

#include <QLineEdit>
#include <QTest>

namespace statisticstest {
namespace {

// Group orders and knockout scores of a bracket played to a drawn final.
void PlayToADrawnFinal(App& app)
{
    // clang-format off
    const std::map<int, QString> rows = {
        {130, "Portugal"}, {131, "Turkey"}, {135, "Croatia"}, {136, "Germany"},
        {140, "Netherlands"}, {141, "Italy"}, {145, "Spain"}, {146, "Russia"},
        {150, "2"}, {151, "0"}, {152, "0"}, {153, "1"}, {154, "3"}, {155, "1"}, {156, "0"}, {157, "1"},
        {159, "1"}, {160, "0"}, {161, "0"}, {162, "2"},
        {164, "1"}, {165, "1"},
    };
    // clang-format on
    for (const auto& [row, text] : rows)
        app.Riga[row] = text;
}

class Clipboard : public StatisticsWindowTest {
protected:
    void SetUp() override
    {
        StatisticsWindowTest::SetUp();
        fw::SetClipboardText("what was there before");
    }

    // The main window of a language, on the built-in database when the
    // language has one.
    Window1& openIn(const QString& language)
    {
        App& app = openApp(language);
        if (!app.NomeDB.isEmpty()) {
            app.LeggiDatabase();
            app.LeggiRigaImpostazioni();
        } else {
            app.GruppoAttivo = 1;
        }
        window = fw::Windows::get<Window1>();
        return *window;
    }
    // The page shown as the user's first visit finds it.
    void show(int page)
    {
        app->PrimoClickSulTabellone = true;
        app->AlberoTabelloneDaAggiornare = true;
        window->TabPanel1()->setValue(page);
    }
    QString copy()
    {
        window->CopiaDatiNegliAppunti();
        return fw::ClipboardText();
    }
    static QStringList Lines(const QString& copied)
    {
        QStringList lines = copied.split('\r');
        EXPECT_TRUE(lines.last().isEmpty()) << "the last line ends with CR too";
        lines.removeLast();
        return lines;
    }
};

TEST_F(Clipboard, GroupsPageCopiesTheShownGroupAsShownAndTyped)
{
    Window1& w = openWindow();
    EXPECT_EQ(copy(), "Date\tMatches (Group A)\tResults\r"
                      "07/06/2008 - 18:00 - Basel\tSwitzerland - Czech Republic\t 2 - 1\r"
                      "07/06/2008 - 20:45 - Geneva\tPortugal - Turkey\t 1 - 1\r"
                      "11/06/2008 - 18:00 - Geneva\tCzech Republic - Portugal\t  - \r"
                      "11/06/2008 - 20:45 - Basel\tSwitzerland - Turkey\t  - \r"
                      "15/06/2008 - 20:45 - Basel\tSwitzerland - Portugal\t  - \r"
                      "15/06/2008 - 20:45 - Geneva\tTurkey - Czech Republic\t  - \r");

    // Group C, a score typed with a minus sign, another difference: the copy
    // takes the fields as typed and the times as the page shows them.
    QTest::mousePress(w.TastoGruppo(2)->widget(), Qt::LeftButton);
    QTest::keyClicks(w.Risultato(2)->lineEdit(), "-2");
    w.CampoDiffFuso(0)->setText("2");
    const QStringList lines = Lines(copy());
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], "Date\tMatches (Group C)\tResults");
    EXPECT_EQ(lines[1], "09/06/2008 - 20:00 - Zurich\tRomania - France\t  - ");
    EXPECT_EQ(lines[2], "09/06/2008 - 22:45 - Berne\tNetherlands - Italy\t -2 - ");
}

// A TAB, CR or LF inside a name is a blank in the copy, on every page.
TEST_F(Clipboard, ABreakInANameStaysInItsField)
{
    Window1& w = openWindow("EN", [](App& app) {
        app.Riga[6] = "Switzer\tland"; // group A, match 0
        app.Riga[7] = "Czech\rRepublic";
        app.Riga[130] = "Switzer\tland"; // first of group A
        app.Riga[135] = "Aus\ntria";     // first of group B
        app.Riga[37] = "Aus\ntria";      // its own team
    });
    QStringList lines = Lines(copy());
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[1], "07/06/2008 - 18:00 - Basel\tSwitzer land - Czech Republic\t 2 - 1");

    show(1);
    lines = Lines(copy());
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines[2], "19/06/08 - 20:45 - Basel\tSwitzer land - (not fixed)\t  - ");
    EXPECT_EQ(lines[3], "20/06/08 - 20:45 - Vienna\tAus tria - (not fixed)\t  - ");

    w.TabPanel1()->setValue(3);
    w.PopupMenuFiltroCalendario()->setListIndex(3); // group A
    lines = Lines(copy());
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[1], "07/06/08 - 18:00\tSwitzer land - Czech Republic\t 2 - 1\tBasel");

    w.TabPanel1()->setValue(2);
    showStatistics(0);
    lines = Lines(copy());
    ASSERT_EQ(lines.size(), 17);
    EXPECT_EQ(lines[1], "Switzer land\t3\t1\t1\t0\t0\t2\t1");
}

TEST_F(Clipboard, BracketPageIsAlwaysFourteenLines)
{
    openWindow();
    show(1);
    const QString open = "\t(not fixed) - (not fixed)\t  - \r";
    EXPECT_EQ(copy(), QString::fromUtf8("Date\tMatches\tResults\r"
                                        "Quarterfinals\r"
                                        "19/06/08 - 20:45 - Basel")
                          + open + "20/06/08 - 20:45 - Vienna" + open + "21/06/08 - 20:45 - Basel" + open
                          + "22/06/08 - 20:45 - Vienna" + open
                          + QString::fromUtf8("Semifinals\r"
                                              "25/06/08 - 20:45 - Basel\t - \t  - \r"
                                              "26/06/08 - 20:45 - Vienna\t - \t  - \r"
                                              "Final\r"
                                              "29/06/08 - 20:45 - Vienna\t - \t  - \r"
                                              "Final Rank\r"
                                              "1° \r"
                                              "2° \r"));
}

TEST_F(Clipboard, ADrawnFinalRanksTheDrawMarkerTwice)
{
    openWindow("EN", PlayToADrawnFinal);
    show(1);
    EXPECT_EQ(copy(), QString::fromUtf8("Date\tMatches\tResults\r"
                                        "Quarterfinals\r"
                                        "19/06/08 - 20:45 - Basel\tPortugal - Germany\t 2 - 0\r"
                                        "20/06/08 - 20:45 - Vienna\tCroatia - Turkey\t 0 - 1\r"
                                        "21/06/08 - 20:45 - Basel\tNetherlands - Russia\t 3 - 1\r"
                                        "22/06/08 - 20:45 - Vienna\tSpain - Italy\t 0 - 1\r"
                                        "Semifinals\r"
                                        "25/06/08 - 20:45 - Basel\tPortugal - Turkey\t 1 - 0\r"
                                        "26/06/08 - 20:45 - Vienna\tNetherlands - Italy\t 0 - 2\r"
                                        "Final\r"
                                        "29/06/08 - 20:45 - Vienna\tPortugal - Italy\t 1 - 1\r"
                                        "Final Rank\r"
                                        "1° draws ?!!!\r"
                                        "2° draws ?!!!\r"));
}

// The statistics table of the type shown, the exports' own.
TEST_F(Clipboard, StatisticsPageCopiesTheRowsItsTypeKeeps)
{
    {
        // The layout's first stage, before any figure is in.
        Window1& w = openWindow("IT");
        w.TabPanel1()->setValue(2);
        app->DisegnaTabellaSquadreStat();
        const QStringList lines = Lines(copy());
        ASSERT_EQ(lines.size(), 17);
        EXPECT_EQ(lines[0], "Squadra\tPunti gruppo\tNumero Incontri\tVittorie\tPareggi\tSconfitte\tReti Segnate\t"
                            "Reti Subite");
        EXPECT_EQ(lines[1], "Svizzera\t\t\t\t\t\t\t");
        fw::Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    Window1& w = openWindow();
    w.TabPanel1()->setValue(2);
    showStatistics(0);
    QStringList lines = Lines(copy());
    ASSERT_EQ(lines.size(), 17);
    EXPECT_EQ(lines[0], "Team\tGroup Points\tMatches\tWins\tDraws\tLosses\tGoals For\tGoals Against");
    EXPECT_EQ(lines[1], "Switzerland\t3\t1\t1\t0\t0\t2\t1");
    EXPECT_EQ(lines[16], "Sweden\t0\t0\t0\t0\t0\t0\t0");

    showStatistics(1); // no knockout match played
    EXPECT_EQ(copy(), "Team\tMatches\tWins\tDraws\tLosses\tGoals For\tGoals Against\r");

    playKnockout();
    showStatistics(1);
    EXPECT_EQ(copy(), "Team\tMatches\tWins\tDraws\tLosses\tGoals For\tGoals Against\r"
                      "Portugal\t1\t1\t0\t0\t3\t1\r"
                      "Croatia\t1\t0\t0\t1\t1\t3\r"
                      "Netherlands\t1\t0\t1\t0\t0\t0\r"
                      "Spain\t1\t0\t1\t0\t0\t0\r");
}

TEST_F(Clipboard, SchedulePageCopiesTheListsRowsInTheirOrder)
{
    Window1& w = openWindow();
    w.TabPanel1()->setValue(3);
    w.PopupMenuFiltroCalendario()->setListIndex(13 + 11); // Italy
    EXPECT_EQ(copy(), "Date - Time\tMatches\tResults\tLocation\r"
                      "09/06/08 - 20:45\tNetherlands - Italy\t  - \tBerne\r"
                      "13/06/08 - 18:00\tItaly - Romania\t  - \tZurich\r"
                      "17/06/08 - 20:45\tFrance - Italy\t  - \tZurich\r");
    w.PopupMenuFiltroCalendario()->setListIndex(3); // group A, two matches played
    QStringList lines = Lines(copy());
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[1], "07/06/08 - 18:00\tSwitzerland - Czech Republic\t 2 - 1\tBasel");
    EXPECT_EQ(lines[6], "15/06/08 - 20:45\tTurkey - Czech Republic\t  - \tGeneva");
    w.PopupMenuFiltroCalendario()->setListIndex(1); // a separator: no rows
    EXPECT_EQ(copy(), "Date - Time\tMatches\tResults\tLocation\r");
}

// Header lines for "IT" and "EN" only; the bracket's section labels are
// Italian for "IT" alone.
TEST_F(Clipboard, LanguagesPickTheHeadersAndLabels)
{
    struct Case {
        const char* language;
        const char* groups;   // first line of the groups page
        const char* bracket;  // its first line
        const char* sections; // the four section labels
        const char* schedule; // first line of the schedule page
        int bracketLines;
    };
    const Case cases[] = {
        {"IT", "Data\tIncontri (Gruppo A)\tRisultati", "Data\tIncontri\tRisultati",
         "Quarti Semifinali Finale Classifica Finale", "Data - Ora\tIncontri\tRisultati\tLocalità", 14},
        {"EN", "Date\tMatches (Group A)\tResults", "Date\tMatches\tResults",
         "Quarterfinals Semifinals Final Final Rank", "Date - Time\tMatches\tResults\tLocation", 14},
        {"FR", nullptr, nullptr, "Quarterfinals Semifinals Final Final Rank", nullptr, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Window1& w = openIn(c.language);
        QStringList lines = Lines(copy());
        ASSERT_EQ(lines.size(), c.groups ? 7 : 6);
        if (c.groups) {
            EXPECT_EQ(lines[0], QString::fromUtf8(c.groups));
        }

        w.TabPanel1()->setValue(1);
        lines = Lines(copy());
        ASSERT_EQ(lines.size(), c.bracketLines);
        const int first = c.bracket ? 1 : 0;
        if (c.bracket) {
            EXPECT_EQ(lines[0], c.bracket);
        }
        EXPECT_EQ(QStringList({lines[first], lines[first + 5], lines[first + 8], lines[first + 10]}).join(' '),
                  c.sections);

        w.TabPanel1()->setValue(3);
        lines = Lines(copy());
        ASSERT_EQ(lines.size(), 31 + (c.schedule ? 1 : 0));
        if (c.schedule) {
            EXPECT_EQ(lines[0], QString::fromUtf8(c.schedule));
        }
        fw::Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The copy replaces what the clipboard held, also when every field is empty.
TEST_F(Clipboard, EveryCopyReplacesTheWholeClipboard)
{
    Window1& w = openWindow("IT");
    w.TabPanel1()->setValue(2); // before the first visit has filled anything
    const QString header = "Squadra\tPunti gruppo\tNumero Incontri\tVittorie\tPareggi\tSconfitte\tReti Segnate\t"
                           "Reti Subite\r";
    const QString empty = QString("\t").repeated(7) + "\r";
    EXPECT_EQ(copy(), header + empty.repeated(16));
    fw::SetClipboardText("something else");
    w._EditCopiaDati_Action();
    EXPECT_EQ(fw::ClipboardText(), header + empty.repeated(16));
}

} // namespace
} // namespace statisticstest
