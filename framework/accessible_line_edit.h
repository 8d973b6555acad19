#pragma once
// What assistive technology is told when it asks about a line edit, any
// line edit of the program, the ones Qt builds in its own dialogs too:
// - its text attributes are one run over the whole text, as the popups'
//   are: a reader that cuts what it says by those runs reads the whole value
//   (Qt answers a run of no length at each offset, and Orca said a field
//   without its last character);
// - a field in a password mode answers with the mask characters it shows,
//   one per character of its text, never the text; one that shows nothing
//   answers an empty text.
// Qt's own answers (and the fault in its word lookup worked round in the
// .cpp) are those of Qt 6.4.2 (Debian 12); on another Qt, check by hand with
// a reader that a one-digit score is said on focus.
#include <QString>

class QLineEdit;

namespace fw {

// Puts the answers in place, once a run: the application object calls it,
// and so does every window made.
void DescribeLineEdits();

// The text a field shows in place of `text`: itself in a normal field,
// the mask character once per UTF-16 unit of it in a password field (the
// offsets of the text stay the same), nothing in a field that shows nothing.
QString ShownText(const QLineEdit& field, const QString& text);

} // namespace fw
