#pragma once
// The groups page's score fields have no change handler of their own: a key
// press marks the data changed. A change made without a key (paste, cut,
// undo, a dropped text) must mark it too, or quitting would lose it without
// asking; the program's own writes mark nothing.
#include <QString>

namespace fw {
class EditField;
}

namespace groupscores {

// Makes every user edit of the field mark the data changed.
void WatchEdits(fw::EditField& field);

// The program's own write of a score: marks nothing.
void SetByProgram(fw::EditField& field, const QString& text);

} // namespace groupscores
