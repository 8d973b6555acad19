/*
 * Routes user edits of a score field to the app's changed flag, and lets the program write a score
 * by detaching the handler around setText, then restoring it.
 */
#include "groups_bracket/group_score_fields.h"

#include "core/app.h"
#include "framework/controls.h"

#include <utility>

namespace groupscores {

void WatchEdits(fw::EditField& field)
{
    field.onTextChange = [] { TheApp().SegnaRisultatoGruppoModificato(); };
}

void SetByProgram(fw::EditField& field, const QString& text)
{
    auto watcher = std::exchange(field.onTextChange, nullptr);
    field.setText(text);
    field.onTextChange = std::move(watcher);
}

} // namespace groupscores
