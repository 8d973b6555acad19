// What assistive technology is told when it asks about a line edit
// (framework/accessible_line_edit.h says what differs from Qt's answers).
#include "framework/accessible_line_edit.h"

#include "framework/accessible_items.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace fw {

namespace {

// A line edit as a reader reads it: an editable text whose text is what the
// field shows, one attribute run over all of it.
class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    // The field is told as an editable text from the start. Objects connected to its
    // returnPressed() are told to a reader as controlled by it.
    explicit LineEditAccessible(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText)
    {
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    // The value is the shown text, so a password field gives its mask. An empty value, from an
    // empty or NoEcho field, falls back to Qt's answer. A description Qt has none for falls back
    // to the placeholder, so a reader can say what an empty field is for.
    QString text(QAccessible::Text t) const override
    {
        QString told;
        if (t == QAccessible::Value)
            told = shown();
        if (told.isEmpty())
            told = QAccessibleWidget::text(t);
        if (told.isEmpty() && t == QAccessible::Description)
            told = edit()->placeholderText();
        return told;
    }
    // Read-only and editable are told as opposites. Any echo mode but Normal, NoEcho included,
    // marks the field as a password edit.
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (edit()->isReadOnly())
            state.readOnly = true;
        else
            state.editable = true;
        if (edit()->echoMode() != QLineEdit::Normal)
            state.passwordEdit = true;
        state.selectableText = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The text interface, over the text shown.
    QString text(int startOffset, int endOffset) const override { return TextBetween(shown(), startOffset, endOffset); }
    // This counts the shown text, not the field's own: the same count in a password field, zero in
    // a NoEcho one. That count bounds the caret, selection and hit tests below.
    int characterCount() const override { return int(shown().size()); }
    int cursorPosition() const override { return std::min(edit()->cursorPosition(), characterCount()); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    // No selection is told in a field that shows nothing, even when text is selected in it.
    int selectionCount() const override { return edit()->hasSelectedText() && characterCount() > 0 ? 1 : 0; }
    void selection(int selection, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // Only selection 0 exists; asking for any other, or when there is none, leaves both
        // offsets at 0.
        if (selection != 0 || selectionCount() == 0)
            return;
        *startOffset = edit()->selectionStart();
        *endOffset = *startOffset + edit()->selectionLength();
    }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selection) override
    {
        if (selection == 0)
            edit()->deselect();
    }
    void setSelection(int selection, int startOffset, int endOffset) override
    {
        // Only selection 0 can be set. The end offset becomes the length Qt's setSelection takes,
        // so 2 to 5 selects 3 characters.
        if (selection == 0)
            edit()->setSelection(startOffset, endOffset - startOffset);
    }
    // One run, the whole text: the field has no attributes of its own.
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = std::max(characterCount(), offset);
        // Any offset in the text lies in the one run from 0 to the end: offset 1 of 3 characters
        // gives 0 to 3. An offset past the end widens the run to reach it.
        return {};
    }
    // A character's place, measured from the caret's: the field lays its
    // text out in one line.
    QRect characterRect(int offset) const override
    {
        // The field's own display text is measured. An offset past it, or past the shown count,
        // has no rect.
        const QString all = edit()->displayText();
        if (offset < 0 || offset >= all.size() || offset >= characterCount())
            return {};
        const QFontMetrics metrics(edit()->font());
        const int caret = std::min(int(all.size()), edit()->cursorPosition());
        const QRect caretAt = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // x is the caret's centre moved by the width between caret and offset. With the caret at
        // 2, offset 0 lies the width of the first two characters to the left of the caret's
        // centre.
        const int x = caretAt.center().x() + metrics.horizontalAdvance(all.left(offset))
                      - metrics.horizontalAdvance(all.left(caret));
        const int width = metrics.horizontalAdvance(all.mid(offset, 1));
        // A character of no width gets an empty rect, not one of zero width.
        if (width <= 0)
            return {};
        const QRect at(x, caretAt.top(), width, caretAt.height());
        // The rect is found in the field's coordinates and then moved to the screen's.
        return at.translated(edit()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        // The point comes in screen coordinates; the offset found is kept within the shown count.
        return std::min(edit()->cursorPositionAt(edit()->mapFromGlobal(point)), characterCount());
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        // The end goes first, then the start: the field scrolls each in turn into view, so the
        // start is left in sight, with the caret on it.
        edit()->setCursorPosition(endIndex);
        edit()->setCursorPosition(startIndex);
    }
    // A line is the whole text.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override
    {
        // Lines are answered here; other units go to Qt's base search over text().
        if (boundary == QAccessible::LineBoundary)
            return wholeLine(startOffset, endOffset);
        return QAccessibleTextInterface::textBeforeOffset(offset, boundary, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override
    {
        if (boundary == QAccessible::LineBoundary)
            return wholeLine(startOffset, endOffset);
        return QAccessibleTextInterface::textAfterOffset(offset, boundary, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override
    {
        if (boundary == QAccessible::LineBoundary)
            return wholeLine(startOffset, endOffset);
        // Characters, words and sentences at an offset use the search below, not Qt's.
        return pieceAt(offset, boundary, startOffset, endOffset);
    }

    // The editable text interface, over the field's own text.
    void deleteText(int startOffset, int endOffset) override
    {
        // Edits work on the field's own text, not the mask. Because a mask has one character per
        // UTF-16 unit, a reader's offsets fit both. Each edit sets the whole text anew.
        edit()->setText(edit()->text().remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString& text) override { edit()->setText(edit()->text().insert(offset, text)); }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        edit()->setText(edit()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    QLineEdit* edit() const { return static_cast<QLineEdit*>(widget()); }
    // Every text answer goes through this, so none reads the real text of a password field.
    QString shown() const { return ShownText(*edit(), edit()->text()); }
    // The character, word or sentence at an offset. Qt's own search never
    // ends past the last character, nor in a text without a word (masks).
    QString pieceAt(int offset, QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset) const
    {
        const QString all = shown();
        *startOffset = *endOffset = -1;
        // An offset outside the text answers nothing, with both offsets -1.
        if (offset < 0 || offset >= all.size())
            return {};
        QTextBoundaryFinder::BoundaryType type = QTextBoundaryFinder::Grapheme;
        switch (boundary) {
        case QAccessible::CharBoundary: break;
        case QAccessible::WordBoundary: type = QTextBoundaryFinder::Word; break;
        case QAccessible::SentenceBoundary: type = QTextBoundaryFinder::Sentence; break;
        // Any other unit is answered as the whole line.
        default: return wholeLine(startOffset, endOffset);
        }
        QTextBoundaryFinder finder(type, all);
        // edge tells a boundary that starts or ends an item, such as a word or sentence, from one
        // that only lies between characters.
        const auto edge = [&finder] {
            return finder.boundaryReasons() & (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem);
        };
        finder.setPosition(offset);
        // This walks back from the offset to the nearest edge, or to 0. In "12 34", offset 3 stops
        // at once because a word starts there, and offset 4 walks back to 3.
        while (finder.position() > 0 && !(finder.isAtBoundary() && edge()))
            finder.toPreviousBoundary();
        *startOffset = std::max(0, int(finder.position()));
        finder.setPosition(*startOffset);
        // This walks forward to the next edge. A finder that ran past the last boundary, so its
        // position is not above 0, ends the piece at the text's end. For offset 3 of "12 34" the
        // piece is 3 to 5, "34".
        do {
            finder.toNextBoundary();
        } while (finder.position() > 0 && finder.position() < all.size() && !edge());
        *endOffset = finder.position() > 0 ? int(finder.position()) : int(all.size());
        return all.mid(*startOffset, *endOffset - *startOffset);
    }
    // The whole shown text, 0 to its count, is the line whatever the offset.
    QString wholeLine(int* startOffset, int* endOffset) const
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return shown();
    }
};

QAccessibleInterface* lineEditAccessible(const QString& className, QObject* object)
{
    // Asked by the class names of the object's classes in turn, the most
    // derived first: a subclass answered by another factory stays its. A
    // spin box reads its own field.
    if (className != QLatin1String("QLineEdit") || object->objectName() == QLatin1String("qt_spinbox_lineedit"))
        return nullptr;
    // An object named QLineEdit that does not cast to one gets null, which leaves it to other
    // factories.
    auto* edit = qobject_cast<QLineEdit*>(object);
    return edit ? new LineEditAccessible(edit) : nullptr;
}

} // namespace

void DescribeLineEdits()
{
    QAccessible::installFactory(lineEditAccessible); // Qt keeps one of each
}

QString ShownText(const QLineEdit& field, const QString& text)
{
    switch (field.echoMode()) {
    case QLineEdit::Normal: return text;
    case QLineEdit::NoEcho: return {};
    case QLineEdit::Password:
    case QLineEdit::PasswordEchoOnEdit: break;
    }
    // An empty text stays empty, whatever the mask.
    if (text.isEmpty())
        return text;
    // The mask is the style's password character for this field, so it matches what the field
    // draws. A style giving none falls back to U+25CF.
    QChar mask(field.style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, &field));
    if (mask.isNull())
        mask = QChar(0x25CF);
    // There is one mask per UTF-16 unit, so a character outside the BMP gives two masks, keeping
    // offsets aligned with the real text.
    return QString(text.size(), mask);
}

} // namespace fw
