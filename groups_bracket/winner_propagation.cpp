// Winner propagation: every change of a knockout score decides its match,
// writes the next round's label (or the final ranking) and re-fires the
// later score fields, so one edit brings every later label up to date.
#include "main_window/window1.h"

#include "core/app.h"
#include "logic/scores.h"
#include "logic/text.h"

#include <QColor>
#include <QRect>

namespace {

const QColor kBlack(0, 0, 0);
const QColor kDrawRed(200, 0, 0);
const QColor kWinnerRed(220, 0, 0);
const QColor kDrawGrey(160, 160, 160);

// Flag canvases beside the labels written, in window coordinates.
constexpr QRect kSemiFinalFlags[4] = {{216, 122, 25, 16}, {216, 141, 25, 16}, {216, 330, 25, 16}, {216, 349, 25, 16}};
constexpr QRect kFinalistFlags[2] = {{391, 211, 25, 16}, {391, 234, 25, 16}};
constexpr QRect kRankingFlags[2] = {{446, 391, 25, 16}, {446, 424, 25, 16}};

// What every run does first: marks the bracket data and the statistics,
// fits the text size; false when propagation is suspended.
bool OpenScoreChange(fw::EditField& field)
{
    App& app = TheApp();
    app.SegnaRisultatoTabelloneAssegnato();
    field.setTextSize(fw::Len(field.text()) > 1 ? 10 : 12);
    if (app.SospendiSensibilitaTabellone)
        return false;
    app.SegnaModificato();
    return true;
}

bool ShowsDrawMarker(const fw::StaticText& label)
{
    return fw::TextEqual(label.text(), TheApp().MsgPareggioImpossibile);
}

// Empty, the placeholder or the draw marker.
bool IsUndecided(const fw::StaticText& label)
{
    return label.text().isEmpty() || fw::TextEqual(label.text(), TheApp().DaStabilireTxt) || ShowsDrawMarker(label);
}

// Decides a quarter-final or semi-final. The order of the tests matters: an
// empty score before a draw, a draw before an undecided team.
void DecideMatch(const fw::EditField& a, const fw::EditField& b, const fw::StaticText& teamA,
                 const fw::StaticText& teamB, fw::StaticText& next)
{
    if (a.text().isEmpty() || b.text().isEmpty()) {
        next.setText(QString()); // not played: size and colour stay
        return;
    }
    const double goalsA = scores::Value(a.text());
    const double goalsB = scores::Value(b.text());
    if (goalsA == goalsB) {
        next.setTextSize(9);
        next.setTextColor(kDrawRed);
        next.setText(TheApp().MsgPareggioImpossibile);
        return;
    }
    next.setTextSize(11);
    next.setTextColor(kBlack);
    if (IsUndecided(teamA) || IsUndecided(teamB))
        next.setText(QString());
    else
        next.setText(goalsB < goalsA ? teamA.text() : teamB.text());
}

// Assigns a field its own text so that its change handler runs now, to its end.
void Refire(fw::EditField& field)
{
    field.setText(field.text());
}

} // namespace

void Window1::RisultatoQuarti_TextChange(int index)
{
    if (!OpenScoreChange(*RisultatoQuarti(index)))
        return;
    const int m = index / 2;
    DecideMatch(*RisultatoQuarti(2 * m), *RisultatoQuarti(2 * m + 1), *QuartiSquadra(2 * m), *QuartiSquadra(2 * m + 1),
                *SemifinaleSquadra(m));
    const QRect& flag = kSemiFinalFlags[m];
    refreshRect(flag.left(), flag.top(), flag.width(), flag.height());
    Refire(*RisultatoSemiFinali(m));
    Refire(*RisultatoFinale(m / 2));
}

void Window1::RisultatoSemiFinali_TextChange(int index)
{
    if (!OpenScoreChange(*RisultatoSemiFinali(index)))
        return;
    const int m = index / 2;
    DecideMatch(*RisultatoSemiFinali(2 * m), *RisultatoSemiFinali(2 * m + 1), *SemifinaleSquadra(2 * m),
                *SemifinaleSquadra(2 * m + 1), *FinaleSquadra(m));
    const QRect& flag = kFinalistFlags[m];
    refreshRect(flag.left(), flag.top(), flag.width(), flag.height());
    Refire(*RisultatoFinale(m));
}

// The final names the champion and the runner-up. It looks only for the
// draw marker in the finalist labels: an empty finalist passes its empty
// text into the ranking like a team name.
void Window1::RisultatoFinale_TextChange(int index)
{
    if (!OpenScoreChange(*RisultatoFinale(index)))
        return;
    const fw::EditField& f0 = *RisultatoFinale(0);
    const fw::EditField& f1 = *RisultatoFinale(1);
    fw::StaticText& l0 = *FinaleSquadra(0);
    fw::StaticText& l1 = *FinaleSquadra(1);
    fw::StaticText& champion = *ClassificaSquadra(0);
    fw::StaticText& runnerUp = *ClassificaSquadra(1);
    const bool marker0 = ShowsDrawMarker(l0);
    const bool marker1 = ShowsDrawMarker(l1);

    if (!marker0 && !marker1) {
        const bool played = !f0.text().isEmpty() && !f1.text().isEmpty();
        const double goals0 = scores::Value(f0.text());
        const double goals1 = scores::Value(f1.text());
        if (!played) {
            champion.setText(QString()); // finalists keep their colours
            runnerUp.setText(QString());
        } else if (goals0 == goals1) {
            l0.setTextColor(kDrawGrey);
            l1.setTextColor(kDrawGrey);
            champion.setText(TheApp().MsgPareggioImpossibile);
            runnerUp.setText(TheApp().MsgPareggioImpossibile);
        } else if (goals1 < goals0) {
            l0.setTextColor(kWinnerRed);
            l1.setTextColor(kBlack);
            champion.setText(l0.text());
            runnerUp.setText(l1.text());
        } else {
            l0.setTextColor(kBlack);
            l1.setTextColor(kWinnerRed);
            champion.setText(l1.text());
            runnerUp.setText(l0.text());
        }
    } else {
        // A finalist still shown as a draw: no ranking. A marker keeps the
        // size and colour its semi-final gave it.
        if (marker0 && marker1) {
            l0.setTextColor(kWinnerRed);
            l1.setTextColor(kWinnerRed);
        } else if (marker0) {
            l1.setTextColor(kBlack);
        } else {
            l0.setTextColor(kBlack);
        }
        champion.setText(QString());
        runnerUp.setText(QString());
    }
    for (const QRect& flag : kRankingFlags)
        refreshRect(flag.left(), flag.top(), flag.width(), flag.height());
    FinalRankWorkedOut();
}
