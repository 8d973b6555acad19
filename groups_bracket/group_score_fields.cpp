#include "groups_bracket/group_score_fields.h"

#include "core/app.h"
#include "framework/controls.h"

#include <utility>

namespace groupscores {

void MarkEdited(App& app)
{
    app.DatiModificati = true;
    app.DatiGruppoModificati = true;
    app.StatisticheDaAggiornare = true;
}

void WatchEdits(fw::EditField& field)
{
    field.onTextChange = [] { MarkEdited(TheApp()); };
}

void SetByProgram(fw::EditField& field, const QString& text)
{
    auto watcher = std::exchange(field.onTextChange, nullptr);
    field.setText(text);
    field.onTextChange = std::move(watcher);
}

} // namespace groupscores
