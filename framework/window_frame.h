#pragma once
// The top-level Qt window of a Window, for the framework's own files: the
// window builds it, and assistive technology is told of it.
#include "framework/window.h"

#include <QMainWindow>
#include <QPointer>

class QCloseEvent;
class QKeyEvent;

namespace fw {

// Its close box asks the program; Return presses the default button.
class WindowFrame : public QMainWindow {
public:
    explicit WindowFrame(Window* owner) : owner_(owner) {}
    QPointer<Window> owner_;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// Makes assistive technology read a modal window's frame as a dialog or an
// alert (window_accessibility.cpp). Each window made calls it; Qt keeps
// one of each factory.
void TellModalFramesAsDialogs();

} // namespace fw
