// The time-zone strips of the groups and bracket pages: a caption, the
// difference in hours (both fields kept equal) and the button that opens the
// time-zone dialog.
#include "main_window/window1.h"

#include "core/app.h"
#include "logic/text.h"

#include <QScopedValueRollback>
#include <cmath>

void Window1::TestoDifferenzaFuso_Open(int index)
{
    if (InEnglish())
        TestoDifferenzaFuso(index)->setText("Timezone Difference (hours):");
}

void Window1::CampoDiffFuso_Open(int index)
{
    // The guard keeps the program's own write from counting as an edit.
    App& app = TheApp();
    const QScopedValueRollback<bool> suspended(app.SospendiSensibilitaCampoFuso, true);
    CampoDiffFuso(index)->setText(fw::Str(app.TimeZoneSecondsDiff / 3600));
}

// Every user edit takes the difference at once, copies the text as typed into
// the other page's field and converts the shown kick-offs. The settings row
// gets the hours at its next rebuild.
void Window1::CampoDiffFuso_TextChange(int index)
{
    App& app = TheApp();
    // A write of the program's own.
    if (app.SospendiSensibilitaCampoFuso)
        return;
    const QString typed = CampoDiffFuso(index)->text();
    app.TimeZoneSecondsDiff = fw::Val(typed) * 3600;
    // "9e999" hours: a difference no number holds counts as none, in the
    // shown times as in the saved row.
    if (!std::isfinite(app.TimeZoneSecondsDiff))
        app.TimeZoneSecondsDiff = 0;
    app.SegnaModificato();
    {
        const QScopedValueRollback<bool> suspended(app.SospendiSensibilitaCampoFuso, true);
        CampoDiffFuso(index == 0 ? 1 : 0)->setText(typed);
    }
    ConvertiOrarioIncontri();
}

void Window1::tastoImpostaFuso_Open(int index)
{
    (void)index;
}

void Window1::tastoImpostaFuso_Action(int index)
{
    (void)index;
    TheApp().SetTimeZoneCommand();
}
