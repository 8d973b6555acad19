// The time-zone fields of the groups and bracket pages and the conversion of
// the kick-off labels of the page shown, through the real main window.
#include "core/app.h"
#include "logic/kickoff_time.h"
#include "main_window/window1.h"
#include "support/started_app.h"

#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <limits>

namespace {

using testsupport::HandlerCall;

// The bracket date labels as the window keeps them, unconverted.
const char* const kKnockoutTexts[7] = {
    "19/6/2008 - Ore 20,45 - Basel",  "20/6/2008 - Ore 20,45 - Vienna", "21/6/2008 - Ore 20,45 - Basel",
    "22/6/2008 - Ore 20,45 - Vienna", "25/6/2008 - Ore 20,45 - Basel",  "26/6/2008 - Ore 20,45 - Vienna",
    "29/6/2008 - Ore 20,45 - Vienna",
};

class TimeZoneFields : public testsupport::StartedApp, public testing::WithParamInterface<QLocale> {
protected:
    void SetUp() override
    {
        StartedApp::SetUp();
        QLocale::setDefault(GetParam());
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        StartedApp::TearDown();
    }

    // The user replaces the field's whole text by typing.
    static void type(fw::EditField& field, const QString& text)
    {
        field.lineEdit()->selectAll();
        QTest::keyClick(field.lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(field.lineEdit(), text);
    }

    void expectGroupLabels(const Window1& window, double seconds)
    {
        for (int k = 0; k < 6; ++k) {
            const QString row = app->Riga[31 * app->GruppoAttivo - 26 + 5 * k];
            EXPECT_EQ(window.Testo(3 * k)->text(), kickoff::GroupLabel(row, seconds)) << k;
        }
    }
    void expectBracketLabels(const Window1& window, double seconds)
    {
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(window.TestoDatatabellone(i)->text(), kickoff::KnockoutLabel(kKnockoutTexts[i], seconds)) << i;
    }
    void expectBracketLabelsUnconverted(const Window1& window)
    {
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(window.TestoDatatabellone(i)->text(), kKnockoutTexts[i]) << i;
    }
};

// What the user types is taken as it stands: the number at its start.
TEST_P(TimeZoneFields, TypingOnTheGroupsPage)
{
    struct Case {
        const char* typed;
        double seconds;
    };
    const Case cases[] = {
        {"1.5", 5400}, {"1,5", 3600}, {"-5", -18000}, {"", 0}, {"-", 0}, {"02", 7200}, {"abc", 0}, {"2x", 7200},
    };
    Window1& window = start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        app->DatiModificati = false;
        type(*window.CampoDiffFuso(0), c.typed);
        EXPECT_DOUBLE_EQ(app->TimeZoneSecondsDiff, c.seconds);
        EXPECT_EQ(window.CampoDiffFuso(1)->text(), c.typed); // copied as typed
        EXPECT_TRUE(app->DatiModificati);
        EXPECT_FALSE(app->SospendiSensibilitaCampoFuso);
        expectGroupLabels(window, c.seconds);
        expectBracketLabelsUnconverted(window); // not the page shown
    }
    // The settings row takes the hours at its next rebuild only.
    EXPECT_EQ(app->Riga[3].section("<->", 1, 1), "0");
}

TEST_P(TimeZoneFields, TypingOnTheBracketPageConvertsItsLabels)
{
    Window1& window = start();
    const QString groupLabel = window.Testo(0)->text();
    window.TabPanel1()->setValue(1);
    trace.clear();
    type(*window.CampoDiffFuso(1), "2");
    EXPECT_DOUBLE_EQ(app->TimeZoneSecondsDiff, 7200);
    EXPECT_EQ(window.CampoDiffFuso(0)->text(), "2");
    expectBracketLabels(window, 7200);
    EXPECT_EQ(window.Testo(0)->text(), groupLabel); // follows on the next visit of its page

    // Each edit runs the other field's handler inside the copy, which stops at the guard.
    const std::vector<HandlerCall> perEdit = {{"CampoDiffFuso_TextChange", 1}, {"CampoDiffFuso_TextChange", 0}};
    std::vector<HandlerCall> want;
    for (int edit = 0; edit < 2; ++edit) // the backspace, then the digit
        want.insert(want.end(), perEdit.begin(), perEdit.end());
    EXPECT_EQ(callsOf("_TextChange"), want);
}

// Every edit marks the data, also one that keeps the number; a write made
// under the guard does nothing at all.
TEST_P(TimeZoneFields, EditsMarkAndGuardedWritesDoNot)
{
    Window1& window = start();
    window.CampoDiffFuso(0)->setText("0");
    EXPECT_TRUE(app->DatiModificati);

    app->DatiModificati = false;
    app->SospendiSensibilitaCampoFuso = true;
    window.CampoDiffFuso(0)->setText("3");
    app->SospendiSensibilitaCampoFuso = false;
    EXPECT_FALSE(app->DatiModificati);
    EXPECT_DOUBLE_EQ(app->TimeZoneSecondsDiff, 0);
    EXPECT_EQ(window.CampoDiffFuso(1)->text(), "0");
    expectGroupLabels(window, 0);
}

// The labels of the page shown are rewritten from their sources: a new
// difference replaces the old one.
TEST_P(TimeZoneFields, ConversionRewritesThePageShownFromItsSources)
{
    Window1& window = start();
    // At opening only the group labels are converted.
    expectGroupLabels(window, 0);
    expectBracketLabelsUnconverted(window);

    struct Case {
        int page;
        bool group;
        bool bracket;
    };
    const Case cases[] = {{2, false, false}, {3, false, true}, {1, false, true}, {0, true, false}};
    double seconds = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        window.TabPanel1()->setValue(c.page);
        const QString groupBefore = window.Testo(0)->text();
        const QString bracketBefore = window.TestoDatatabellone(0)->text();
        seconds += 3600;
        app->TimeZoneSecondsDiff = seconds;
        window.ConvertiOrarioIncontri();
        window.ConvertiOrarioIncontri(); // the same labels again
        if (c.group)
            expectGroupLabels(window, seconds);
        else
            EXPECT_EQ(window.Testo(0)->text(), groupBefore);
        if (c.bracket)
            expectBracketLabels(window, seconds);
        else
            EXPECT_EQ(window.TestoDatatabellone(0)->text(), bracketBefore);
    }

    // Group C's rows after a group switch.
    app->GruppoAttivo = 3;
    window.ConvertiOrarioIncontri();
    expectGroupLabels(window, seconds);
}

INSTANTIATE_TEST_SUITE_P(Locales, TimeZoneFields,
                         testing::Values(QLocale(QLocale::English, QLocale::UnitedKingdom),
                                         QLocale(QLocale::Italian, QLocale::Italy)),
                         [](const testing::TestParamInfo<QLocale>& info) { return info.param.name().toStdString(); });

using StoredDifference = testsupport::StartedApp;

// The fields open on the settings row's hours; a difference beyond every
// date still gives labels.
TEST_F(StoredDifference, FieldsOpenOnTheStoredHours)
{
    struct Case {
        const char* settingsRow;
        const char* shown;
    };
    const Case cases[] = {{"1<->1.5<->", "1.5"}, {"1<->0<->", "0"}, {"1<->1e300<->", "1e+300"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settingsRow);
        writeDatabase({{3, c.settingsRow}});
        Window1& window = start();
        EXPECT_EQ(window.CampoDiffFuso(0)->text(), c.shown);
        EXPECT_EQ(window.CampoDiffFuso(1)->text(), c.shown);
        EXPECT_FALSE(app->DatiModificati);
        EXPECT_TRUE(window.Testo(0)->text().endsWith(" - Basel"));
        window.TabPanel1()->setValue(1);
        window.ConvertiOrarioIncontri();
        EXPECT_TRUE(window.TestoDatatabellone(6)->text().endsWith(" - Vienna"));
        fw::Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
    }
}

// "9e999" hours: what is shown, converted and saved agree on no difference.
TEST_F(StoredDifference, ADifferenceNoNumberHoldsIsNoneWhereverItGoes)
{
    for (const char* typed : {"9e999", "-9e999"}) {
        SCOPED_TRACE(typed);
        writeDatabase({{3, "1<->2<->"}});
        Window1& window = start();
        window.CampoDiffFuso(0)->setText(typed);
        EXPECT_EQ(app->TimeZoneSecondsDiff, 0);
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(window.Testo(3 * k)->text(), kickoff::GroupLabel(app->Riga[5 + 5 * k], 0)) << k;
        app->_SaveDatabase_Action();
        EXPECT_EQ(app->Riga[3], "1<->0<-><-><->");

        Window1& next = restart();
        EXPECT_EQ(app->TimeZoneSecondsDiff, 0);
        EXPECT_EQ(next.CampoDiffFuso(0)->text(), "0");
        fw::Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
    }
    // Stored so, it reads as none too.
    writeDatabase({{3, "1<->1e999<->"}});
    Window1& window = start();
    EXPECT_EQ(app->TimeZoneSecondsDiff, 0);
    EXPECT_EQ(window.CampoDiffFuso(0)->text(), "0");
    // Set so by any other writer (the time-zone dialog's "1e+306" hours),
    // the settings row's rebuild takes it as none, property and row alike.
    app->TimeZoneSecondsDiff = std::numeric_limits<double>::infinity();
    app->ScriviRigaImpostazioni();
    EXPECT_EQ(app->Riga[3], "1<->0<-><-><->");
    EXPECT_EQ(app->TimeZoneSecondsDiff, 0);
}

} // namespace
