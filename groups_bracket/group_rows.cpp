// Moving one group between its rows and the groups page: six match rows,
// twelve scores and the four places of the group order.
#include "core/app.h"

#include "groups_bracket/group_score_fields.h"
#include "logic/scores.h"
#include "logic/text.h"
#include "main_window/window1.h"

#include <QScopedValueRollback>

namespace {

// Rows of group n (1 to 4), match k (0 to 5), place p (0 to 3).
int InfoRow(int n, int k)
{
    return 31 * n - 26 + 5 * k;
}
int HomeGoalsRow(int n, int k)
{
    return 31 * n - 23 + 5 * k;
}
int PlaceRow(int n, int p)
{
    return 130 + 5 * (n - 1) + p;
}
// The rows of the four teams a group's popups list, in their order.
constexpr int kTeamRowsFromInfo[] = {1, 2, 6, 7};

constexpr int kPlaces = 4;
constexpr int kPopupRows = 5;

// Selects the stored name in its own popup; a name none of its rows shows
// selects the placeholder row, so one unknown name leaves every other place
// as stored.
void SelectStoredPlace(fw::PopupMenu& popup, const QString& stored)
{
    for (int row = 0; row < kPopupRows; ++row) {
        popup.setListIndex(row);
        if (fw::TextEqual(popup.text(), stored))
            return;
    }
    popup.setListIndex(0);
}

} // namespace

bool App::CorreggiClassifiche()
{
    bool changed = false;
    for (int n = 1; n <= 4; ++n) {
        for (int p = 0; p < kPlaces; ++p) {
            const QString stored = RigaAt(PlaceRow(n, p));
            QString value = DaStabilireTxt;
            for (int offset : kTeamRowsFromInfo) {
                const QString team = RigaAt(InfoRow(n, 0) + offset);
                if (fw::TextEqual(team, stored)) {
                    value = team;
                    break;
                }
            }
            if (value == stored)
                continue;
            SetRigaAt(PlaceRow(n, p), value);
            // Names compare without case everywhere: a name spelled in
            // other capitals names the same team, and nothing the user
            // could see has changed.
            if (!fw::TextEqual(value, stored))
                changed = true;
        }
    }
    if (changed)
        SegnaModificato();
    return changed;
}

void App::LeggiDatiGruppo(int gruppo)
{
    // Every reader of the group orders (the popups, the bracket, the
    // schedule, the copy, the file) takes the same value from the start.
    CorreggiClassifiche();
    Window1* window = fw::Windows::find<Window1>();
    if (!window)
        return;
    for (int k = 0; k <= 5; ++k) {
        const int row = InfoRow(gruppo, k);
        window->Testo(3 * k)->setText(RigaAt(row));
        window->Testo(3 * k + 1)->setText(RigaAt(row + 1));
        window->Testo(3 * k + 2)->setText(RigaAt(row + 2));
        groupscores::SetByProgram(*window->Risultato(2 * k), RigaAt(row + 3));
        groupscores::SetByProgram(*window->Risultato(2 * k + 1), RigaAt(row + 4));
    }

    const QScopedValueRollback<bool> suspended(DisabilitaSensibilitaMenuQualifiche, true);
    for (int p = 0; p < kPlaces; ++p)
        window->MenuClassifica(p)->deleteAllRows();
    const QString rows[kPopupRows] = {DaStabilireTxt, window->Testo(1)->text(), window->Testo(2)->text(),
                                      window->Testo(4)->text(), window->Testo(5)->text()};
    for (int p = 0; p < kPlaces; ++p)
        for (const QString& row : rows)
            window->MenuClassifica(p)->addRow(row);
    for (int p = 0; p < kPlaces; ++p)
        SelectStoredPlace(*window->MenuClassifica(p), RigaAt(PlaceRow(gruppo, p)));
}

void App::AggiornaDatiGruppo(int gruppo)
{
    const Window1* window = fw::Windows::find<Window1>();
    if (!window)
        return;
    for (int k = 0; k <= 5; ++k) {
        SetRigaAt(HomeGoalsRow(gruppo, k), scores::Normalised(window->Risultato(2 * k)->text()));
        SetRigaAt(HomeGoalsRow(gruppo, k) + 1, scores::Normalised(window->Risultato(2 * k + 1)->text()));
    }
    for (int p = 0; p < kPlaces; ++p)
        SetRigaAt(PlaceRow(gruppo, p), window->MenuClassifica(p)->text());
}

void App::DisegnaBandiereGruppo()
{
    Window1* window = fw::Windows::find<Window1>();
    if (!window)
        return;
    for (int i = 0; i <= 11; ++i)
        window->Bandiera(i)->setVisible(true);
}
