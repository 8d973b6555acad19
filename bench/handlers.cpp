// Handler chains a user starts on the main window, each timed from the
// user's event to the end of its handlers (chain_us) and up to the paint
// that shows the result (program_us), against a floor: the same visible
// change made on the plain widgets of floor_window.h, painted.
//
// - Group switch: a press on another group's button. Floor: the texts of the
//   page's 18 labels and 12 line edits set, its 4 combo boxes refilled with
//   5 rows and one selected.
// - Typed knockout score: one key typed into the first quarter-final score,
//   whose winner then changes in every later round, re-firing each later
//   score. Floor: one key typed into a line edit and the 4 labels the chain
//   writes (semi-final, final, champion, runner-up) given new texts.
#include "floor_window.h"
#include "support.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

// A key as the keyboard sends it.
void Type(QWidget* widget, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &release);
}

void Press(QWidget* widget)
{
    const QPointF at(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// Widgets of one kind on a page of the floor.
template <class W>
std::vector<W*> FloorWidgets(const bench::FloorWindow& floor, int page)
{
    std::vector<W*> found;
    for (QWidget* widget : floor.page(page))
        if (auto* w = qobject_cast<W*>(widget))
            found.push_back(w);
    return found;
}

// Times the chain and the paint after it; keeps the chain's time.
double TimeChainAndPaint(bench::Painter& painter, std::vector<double>& chains, const std::function<void()>& chain)
{
    return bench::TimeUs([&] {
        chains.push_back(bench::TimeUs(chain));
        painter.paintPending();
    });
}

void BM_GroupSwitch(benchmark::State& state)
{
    bench::StartedApp started;
    bench::Painter painter;
    Window1& window = started.openMainWindow();
    bench::FloorWindow floor;
    painter.paintPending();
    const auto labels = FloorWidgets<QLabel>(floor, 0);
    const auto edits = FloorWidgets<QLineEdit>(floor, 0);
    const auto combos = FloorWidgets<QComboBox>(floor, 0);

    std::vector<double> chains;
    int round = 0;
    bench::Rounds rounds(state);
    rounds.run(
        [&] {
            // Groups A and B in turn: every press changes the group shown.
            QWidget* button = window.TastoGruppo(round++ % 2)->widget();
            return TimeChainAndPaint(painter, chains, [&] { Press(button); });
        },
        [&] {
            const QString suffix = QString::number(round % 2);
            return bench::TimeUs([&] {
                for (size_t i = 0; i < 18 && i < labels.size(); ++i)
                    labels[i]->setText("Team " + suffix);
                for (size_t i = 0; i < 12 && i < edits.size(); ++i)
                    edits[i]->setText(suffix);
                for (size_t i = 0; i < 4 && i < combos.size(); ++i) {
                    combos[i]->clear();
                    combos[i]->addItems({"(not fixed)", "One " + suffix, "Two", "Three", "Four"});
                    combos[i]->setCurrentIndex(1);
                }
                painter.paintPending();
            });
        });
    state.counters["chain_us"] = bench::Median(chains);
}
BENCHMARK(BM_GroupSwitch)->UseManualTime()->Unit(benchmark::kMicrosecond)->Apply(bench::ForSeconds<1>);

// Every knockout match decided, so that a new winner of the first
// quarter-final goes on to the title.
void FillBracket(Window1& window)
{
    const char* teams[8] = {"Portugal", "Turkey", "Croatia", "Germany", "Austria", "Poland", "Spain", "Italy"};
    for (int i = 0; i < 8; ++i)
        window.QuartiSquadra(i)->setText(teams[i]);
    const char* quarters[8] = {"3", "1", "2", "1", "0", "1", "2", "0"};
    for (int i = 0; i < 8; ++i)
        window.RisultatoQuarti(i)->setText(quarters[i]);
    const char* semis[4] = {"2", "1", "1", "0"};
    for (int i = 0; i < 4; ++i)
        window.RisultatoSemiFinali(i)->setText(semis[i]);
    window.RisultatoFinale(0)->setText("1");
    window.RisultatoFinale(1)->setText("0");
}

void BM_TypedKnockoutScore(benchmark::State& state)
{
    bench::StartedApp started;
    bench::Painter painter;
    Window1& window = started.openMainWindow();
    window.TabPanel1()->setValue(1);
    FillBracket(window);
    bench::FloorWindow floor;
    floor.tabs()->setCurrentIndex(1);
    painter.paintPending();
    QLineEdit* score = window.RisultatoQuarti(0)->lineEdit();
    const auto labels = FloorWidgets<QLabel>(floor, 1);
    QLineEdit* floorScore = FloorWidgets<QLineEdit>(floor, 1).front();

    std::vector<double> chains;
    int round = 0;
    bench::Rounds rounds(state);
    rounds.run(
        [&] {
            // 3-1 and 0-1 in turn: the winner changes every time.
            const QString key = round++ % 2 ? "0" : "3";
            score->selectAll();
            return TimeChainAndPaint(painter, chains, [&] { Type(score, key); });
        },
        [&] {
            const QString key = round % 2 ? "0" : "3";
            floorScore->selectAll();
            return bench::TimeUs([&] {
                Type(floorScore, key);
                for (size_t i = 0; i < 4 && i < labels.size(); ++i)
                    labels[i]->setText(key == "3" ? "Portugal" : "Turkey");
                painter.paintPending();
            });
        });
    state.counters["chain_us"] = bench::Median(chains);
}
BENCHMARK(BM_TypedKnockoutScore)->UseManualTime()->Unit(benchmark::kMicrosecond)->Apply(bench::ForSeconds<1>);

} // namespace

BRISKO_BENCHMARK_MAIN()
