#pragma once
// A one-line edit field with a typing limit.
#include "framework/control.h"

class QLineEdit;

namespace fw {

class EditField : public TextStyled {
public:
    EditField(Window* window, const QString& name, int index);
    ~EditField() override;
    QString text() const;
    // Runs the text-change handler once, also for an unchanged text, which
    // leaves the field, its caret and selection as they were.
    void setText(const QString& text);
    // Characters that can be typed; 0 means no limit. Text set by the
    // program is never cut.
    int limitText() const { return limitText_; }
    // Shows bullets in place of the characters.
    bool password() const;
    void setPassword(bool password);
    void selectAll();
    void setFocus();
    void apply(const ControlSpec& record) override;
    QLineEdit* lineEdit() const { return edit_; }

    std::function<void()> onTextChange;
    std::function<void()> onGotFocus;
    std::function<void()> onLostFocus;
    std::function<bool(const QString& key)> onKeyDown; // true swallows the key
    std::function<bool(int x, int y)> onMouseDown;
    std::function<void(int x, int y)> onMouseUp;

private:
    void styleChanged() override;
    QLineEdit* edit_;
    QObject* events_; // the widget's event filter, which points back here
    int limitText_ = 2;
    QColor backColor_ = Qt::white;
};

} // namespace fw
