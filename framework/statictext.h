#pragma once
// A label of plain text. It binds no mouse event and lets clicks through.
#include "framework/control.h"

class QLabel;

namespace fw {

class StaticText : public TextStyled {
public:
    StaticText(Window* window, const QString& name, int index);
    QString text() const;
    // Plain text; CR, LF and CR LF break the line.
    void setText(const QString& text);
    int textAlign() const { return textAlign_; }
    void apply(const ControlSpec& record) override;
    // A caption whose text the accessible name of the control it captions
    // carries (a place beside its team): assistive technology finds the
    // label without a name of its own, so that a reader reading the screen
    // says the caption once, with what it captions. Set before a reader
    // first asks for the label.
    void setCaptionReadWithAnother();

private:
    QWidget* makeWidget() override;
    void catchUp() override;
    void styleChanged() override;
    QString defaultAccessibleName() const override;
    void showText();
    QLabel* label_ = nullptr; // until its page first shows
    QString text_;
    int textAlign_ = 1;
    bool multiline_ = false;
    bool readWithAnother_ = false;
};

} // namespace fw
