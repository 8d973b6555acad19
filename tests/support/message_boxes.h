#pragma once
// Answers the next message box from the keyboard, as the user does: once it
// has opened (shown for real, fw::ShowMessageBoxesOffscreen), notes which
// button has the focus, moves the focus with Tab onto the button asked for,
// if any, and presses the key there. A box the key leaves open is closed
// afterwards, so that the test goes on to report it. Or reads each box
// slowly, then closes it.
#include "framework/seams.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

namespace testsupport {

class MessageBoxAnswerer {
public:
    MessageBoxAnswerer()
    {
        watch_.setInterval(10);
        QObject::connect(&watch_, &QTimer::timeout, &watch_, [this] { check(); });
    }
    // Starts watching for the box; focusOn NoButton presses where the focus is.
    void answer(Qt::Key key, QMessageBox::StandardButton focusOn = QMessageBox::NoButton)
    {
        key_ = key;
        focusOn_ = focusOn;
        answered = false;
        stayedOpen = false;
        focusedAtOpening = QMessageBox::NoButton;
        watch_.start();
    }

    bool answered = false;
    bool stayedOpen = false;
    QMessageBox::StandardButton focusedAtOpening = QMessageBox::NoButton;
    QString text;

private:
    void check()
    {
        QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        watch_.stop();
        text = box->text();
        QApplication::setActiveWindow(box);
        focusedAtOpening = box->standardButton(qobject_cast<QAbstractButton*>(box->focusWidget()));
        const auto focused = [&]() -> QWidget* { return box->focusWidget() ? box->focusWidget() : box.data(); };
        if (focusOn_ != QMessageBox::NoButton)
            for (int tabs = 0; tabs < 6 && box->focusWidget() != box->button(focusOn_); ++tabs)
                QTest::keyClick(focused(), Qt::Key_Tab);
        QTest::keyClick(focused(), key_);
        answered = true;
        QTimer::singleShot(0, [this, box] {
            if (box && box->isVisible()) {
                stayedOpen = true;
                box->reject();
            }
        });
    }

    QTimer watch_;
    Qt::Key key_ = Qt::Key_Return;
    QMessageBox::StandardButton focusOn_ = QMessageBox::NoButton;
};

// A user who reads slowly: has message boxes shown for real and closes
// each once it has been open longer than readingMs. Made while waiting for
// a box that opens later, from an event. whileOpen, if given, runs once the
// first box has opened, while it is shown: what the program is asked to do
// meanwhile (from the box's own event loop, as a timer or a queued call
// would ask it; a box it opens in turn is read the same way).
class SlowReader {
public:
    explicit SlowReader(int readingMs, std::function<void()> whileOpen = {})
    {
        watch_.setInterval(10);
        QObject::connect(&watch_, &QTimer::timeout, &watch_, [this, readingMs, whileOpen] {
            QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) {
                open_.invalidate();
                return;
            }
            if (!open_.isValid()) {
                open_.start();
                // Not inside this handler: a box it opens needs this timer.
                if (whileOpen && !actedWhileOpen) {
                    actedWhileOpen = true;
                    QTimer::singleShot(0, &watch_, whileOpen);
                }
            }
            if (open_.elapsed() > readingMs) {
                open_.invalidate();
                ++read;
                box->accept();
            }
        });
        watch_.start();
        fw::ShowMessageBoxesOffscreen(true);
    }
    int read = 0;
    bool actedWhileOpen = false;

private:
    QTimer watch_;
    QElapsedTimer open_;
};

} // namespace testsupport
