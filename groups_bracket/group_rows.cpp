// Moving one group between its rows and the groups page: six match rows,
// twelve scores and the four places of the group order.
#include "core/app.h"

#include "groups_bracket/group_score_fields.h"
#include "logic/database_rows.h"
#include "logic/scores.h"
#include "logic/text.h"
#include "main_window/window1.h"

#include <QScopedValueRollback>

namespace {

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
            const QString stored = RigaAt(db::GroupOrderRow(n, p));
            QString value = DaStabilireTxt;
            // The teams the group's popups list.
            for (int row : db::GroupTeamRows(n)) {
                const QString team = RigaAt(row);
                if (fw::TextEqual(team, stored)) {
                    value = team;
                    break;
                }
            }
            if (value == stored)
                continue;
            SetRigaAt(db::GroupOrderRow(n, p), value);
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
        window->Testo(3 * k)->setText(RigaAt(db::MatchInfoRow(gruppo, k)));
        window->Testo(3 * k + 1)->setText(RigaAt(db::HomeTeamRow(gruppo, k)));
        window->Testo(3 * k + 2)->setText(RigaAt(db::AwayTeamRow(gruppo, k)));
        groupscores::SetByProgram(*window->Risultato(2 * k), RigaAt(db::HomeGoalsRow(gruppo, k)));
        groupscores::SetByProgram(*window->Risultato(2 * k + 1), RigaAt(db::AwayGoalsRow(gruppo, k)));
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
        SelectStoredPlace(*window->MenuClassifica(p), RigaAt(db::GroupOrderRow(gruppo, p)));
}

void App::AggiornaDatiGruppo(int gruppo)
{
    const Window1* window = fw::Windows::find<Window1>();
    if (!window)
        return;
    for (int k = 0; k <= 5; ++k) {
        SetRigaAt(db::HomeGoalsRow(gruppo, k), scores::Normalised(window->Risultato(2 * k)->text()));
        SetRigaAt(db::AwayGoalsRow(gruppo, k), scores::Normalised(window->Risultato(2 * k + 1)->text()));
    }
    for (int p = 0; p < kPlaces; ++p)
        SetRigaAt(db::GroupOrderRow(gruppo, p), window->MenuClassifica(p)->text());
}

void App::DisegnaBandiereGruppo()
{
    Window1* window = fw::Windows::find<Window1>();
    if (!window)
        return;
    for (int i = 0; i <= 11; ++i)
        window->Bandiera(i)->setVisible(true);
}
