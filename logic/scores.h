#pragma once
// Score texts as the rows store them and as a knockout result is judged: the
// one rule that the bracket and the statistics both follow.
#include <QString>

namespace scores {

// The text a score field is stored as: the empty text stays empty, any other
// text becomes Str(Abs(Val(text))) ("-2" is stored as "2", "x" as "0").
QString Normalised(const QString& text);

// The value a non-empty score counts as: the value it is stored as,
// Abs(Val(text)). Judging by it keeps a result the same across a restart
// ("-1" against "1" is a draw).
double Value(const QString& text);

} // namespace scores
