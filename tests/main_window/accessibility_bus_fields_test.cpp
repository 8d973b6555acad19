// The score fields as a screen reader hears them on the accessibility bus:
// each one's whole value when it takes the focus, and nothing of a field
// that a page's refill leaves as it was. Runs inside
// with_accessibility_bus.sh; elsewhere it is skipped.
#include "accessibility_bus.h"
#include "bus_recorder.h"
#include "logic/database_rows.h"

#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <map>
#include <utility>
#include <vector>

namespace {

using mainwindowtest::AccessibilityBus;
using mainwindowtest::BusObject;
using mainwindowtest::BusRecorder;
using mainwindowtest::kSelected;

class AccessibilityBusFields : public AccessibilityBus {
protected:
    // The attribute run a reader asks for at an offset, as a start and an
    // end: a reader cuts the text it says at the run's end.
    std::pair<int, int> runAt(const BusObject& field, int offset)
    {
        QDBusMessage message =
            QDBusMessage::createMethodCall(field.service, field.path, "org.a11y.atspi.Text", "GetAttributeRun");
        message << offset << false;
        const QList<QVariant> answer = ask(message).arguments();
        return {answer.value(1).toInt(), answer.value(2).toInt()};
    }
    std::pair<int, int> attributesAt(const BusObject& field, int offset)
    {
        QDBusMessage message =
            QDBusMessage::createMethodCall(field.service, field.path, "org.a11y.atspi.Text", "GetAttributes");
        message << offset;
        const QList<QVariant> answer = ask(message).arguments();
        return {answer.value(1).toInt(), answer.value(2).toInt()};
    }

    // The text events of the score fields since the first `from` signals.
    QStringList scoreTextEvents(Window1& window, size_t from) const
    {
        std::map<QString, QString> fields;
        for (fw::EditField* field : scoreFields(window))
            fields[objectOf(field->lineEdit()).path] = field->name() + QString::number(field->index());
        QStringList told;
        for (const BusRecorder::Signal& s : recorder.from(from))
            if (s.member == "TextChanged" && fields.count(s.path))
                told << fields[s.path] + " " + s.kind + " " + s.texts.value(1);
        return told;
    }
    static std::vector<fw::EditField*> scoreFields(Window1& window)
    {
        std::vector<fw::EditField*> fields;
        for (int i = 0; i < 12; ++i)
            fields.push_back(window.Risultato(i));
        for (int i = 0; i < 8; ++i)
            fields.push_back(window.RisultatoQuarti(i));
        for (int i = 0; i < 4; ++i)
            fields.push_back(window.RisultatoSemiFinali(i));
        for (int i = 0; i < 2; ++i)
            fields.push_back(window.RisultatoFinale(i));
        return fields;
    }
    // Waits until every signal sent so far has been heard: signals come in
    // the order sent, and a probe's comes last.
    void hearAllSent(QWidget& probe) { ASSERT_FALSE(recorder.hearEverything(probe).isEmpty()); }

    BusRecorder recorder;
};

// Each score field of the groups page, given the focus as Tab gives it, is
// read whole: its text, and one attribute run over all of
// it at every offset, a one-digit score's included.
TEST_F(AccessibilityBusFields, AScoreFieldIsReadWholeWhenItTakesTheFocus)
{
    writeBracket("EN", "0", "12");
    Window1* listening = startListening();
    ASSERT_NE(listening, nullptr);
    Window1& window = *listening;
    for (int i = 0; i < 12; ++i)
        window.Risultato(i)->setText(i % 2 ? QString::number(i) : "1" + QString::number(i));
    for (int page : {0}) {
        SCOPED_TRACE(page);
        clickTab(window, page);
        ASSERT_TRUE(testsupport::waitUntil([&] { return window.TabPanel1()->value() == page; }));
        for (fw::EditField* field : scoreFields(window)) {
            if (field->page() != page)
                continue;
            const QString value = field->text();
            SCOPED_TRACE((field->name() + QString::number(field->index()) + " " + value).toStdString());
            ASSERT_FALSE(value.isEmpty());
            if (field->lineEdit()->hasFocus()) { // the page gave it the focus as it showed
                window.TabPanel1()->tabWidget()->tabBar()->setFocus(Qt::TabFocusReason);
                ASSERT_TRUE(testsupport::waitUntil([&] { return !field->lineEdit()->hasFocus(); }));
            }
            size_t heard = listener.focusCount();
            field->lineEdit()->setFocus(Qt::TabFocusReason);
            const BusObject told =
                heardFocus(heard, QAccessible::queryAccessibleInterface(field->lineEdit())->text(QAccessible::Name));
            ASSERT_FALSE(told.isNull());
            EXPECT_EQ(textOf(told), value);
            for (int offset = 0; offset <= value.size(); ++offset) {
                EXPECT_EQ(runAt(told, offset), std::pair(0, int(value.size()))) << offset;
                EXPECT_EQ(attributesAt(told, offset), std::pair(0, int(value.size()))) << offset;
            }
        }
    }
}

// A page's first show and the refresh after an update refill the bracket's
// fields, each with the text it holds: no field tells a text change, and the
// focused one keeps its selection, which a reader would hear taken away.
TEST_F(AccessibilityBusFields, ARefillThatLeavesTheScoresAsTheyWereTellsNothing)
{
    writeBracket("EN", "2", "1");
    Window1* listening = startListening();
    ASSERT_NE(listening, nullptr);
    Window1& window = *listening;
    ASSERT_TRUE(recorder.listen(*bus_));
    hearAllSent(*window.Risultato(0)->widget());

    // The first visit, by the keyboard, refills the bracket.
    window.Risultato(0)->widget()->setFocus(Qt::TabFocusReason);
    size_t from = recorder.count();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_TRUE(testsupport::waitUntil([&] { return window.TabPanel1()->value() == 1; }));
    hearAllSent(*window.Risultato(0)->widget());
    EXPECT_EQ(scoreTextEvents(window, from), QStringList{});

    // The refresh after an update, with the focus in a selected field.
    fw::EditField* final = window.RisultatoFinale(0);
    size_t heard = listener.focusCount();
    final->lineEdit()->setFocus(Qt::TabFocusReason);
    final->lineEdit()->selectAll();
    const BusObject told = heardFocus(heard, name(objectOf(final->lineEdit())));
    ASSERT_FALSE(told.isNull());
    ASSERT_EQ(selectionOf(told), std::pair(0, 1));
    app->AlberoTabelloneDaAggiornare = true;
    from = recorder.count();
    window.RefreshShownPage();
    hearAllSent(*window.Risultato(0)->widget());
    EXPECT_EQ(scoreTextEvents(window, from), QStringList{});
    EXPECT_EQ(final->text(), "2");
    EXPECT_EQ(selectionOf(told), std::pair(0, 1));

    // A score the refill changes is told.
    from = recorder.count();
    app->SetRigaAt(db::FinalGoalsRow(0), "3");
    app->LeggiRisultatiTabellone();
    hearAllSent(*window.Risultato(0)->widget());
    EXPECT_EQ(scoreTextEvents(window, from), (QStringList{"RisultatoFinale0 delete 2", "RisultatoFinale0 insert 3"}));
}

} // namespace
