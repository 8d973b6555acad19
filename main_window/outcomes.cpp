// Outcomes the main window tells a listening reader where the focus does not
// go: an online update that has replaced every result, and a change of the
// final rank, which a score anywhere in the bracket (or the teams it is
// refilled with) may bring. They are told once the event that brought them
// is over: the winners of one score pass through the final several times,
// and only the rank they leave counts. A first rank worked out is no change
// (the page it shows on was not shown before), nor is one worked out again
// the same. Several outcomes go in one notification: a new one takes the
// place of the last, which a reader may not have asked for yet.
#include "main_window/window1.h"

#include "framework/desktop.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace {

// While a modal window is up (the new-version notice, a dialog closing) or
// the focus has not come back to the main window yet, the outcomes wait, a
// little at a time: a reader would say the focus over them. The window
// manager gives the focus back; it is waited for two seconds at most
// (another program may have taken it, or no window manager runs).
constexpr int kOutcomeRetryMs = 50;
constexpr int kFocusWaits = 40;

} // namespace

void Window1::TellOutcome(const QString& text)
{
    outcomes_ << text;
    TellOutcomesSoon();
}

void Window1::FinalRankWorkedOut()
{
    if (finalRankSettleDue_ || destroying())
        return;
    finalRankSettleDue_ = true;
    QTimer::singleShot(0, content(), [this] { SettleFinalRank(); });
}

// The rank the event has left. The first one is what the reader finds, not
// a change; it is taken at once, also while the telling of an earlier
// outcome waits, so that a later change is measured from it.
void Window1::SettleFinalRank()
{
    finalRankSettleDue_ = false;
    const std::array<QString, 2> rank = {ClassificaSquadra(0)->text(), ClassificaSquadra(1)->text()};
    if (!finalRankKnown_) {
        finalRank_ = rank;
        finalRankKnown_ = true;
    } else if (rank != finalRank_) {
        finalRankChanged_ = true;
        TellOutcomesSoon();
    }
}

void Window1::TellOutcomesSoon()
{
    if (outcomesDue_ || destroying())
        return;
    outcomesDue_ = true;
    outcomeWaits_ = 0;
    QTimer::singleShot(0, content(), [this] { TellOutcomesNow(); });
}

void Window1::TellOutcomesNow()
{
    const bool modalUp = QApplication::activeModalWidget() != nullptr;
    const bool focusAway = !fw::desktop::ShowsNoWindows() && !frameWidget()->isActiveWindow();
    if (modalUp || (focusAway && outcomeWaits_ < kFocusWaits)) {
        outcomeWaits_ += modalUp ? 0 : 1;
        QTimer::singleShot(kOutcomeRetryMs, content(), [this] { TellOutcomesNow(); });
        return;
    }
    outcomesDue_ = false;
    QStringList told = std::exchange(outcomes_, {});
    // As it stands now: changes that came back to what the reader knows
    // tell nothing.
    if (std::exchange(finalRankChanged_, false)) {
        const std::array<QString, 2> rank = {ClassificaSquadra(0)->text(), ClassificaSquadra(1)->text()};
        if (rank != finalRank_)
            told << FinalRankTold();
        finalRank_ = rank;
    }
    if (!told.isEmpty())
        announce(told.join(". "));
}
