#include "framework/canvas.h"

#include "framework/guard.h"
#include "framework/keys.h"
#include "framework/picture.h"
#include "framework/sharedstyle.h"
#include "framework/window.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace fw {

class Canvas::Surface : public QWidget {
public:
    Surface(Canvas* canvas, QWidget* parent) : QWidget(parent), canvas_(canvas) {}

    // A canvas the keyboard reaches (a Tab stop) that answers the mouse is a
    // button: Space presses it where a click at its middle would, and so does
    // Return in a window without a default button.
    bool isButton() const { return (focusPolicy() & Qt::TabFocus) && canvas_->onMouseDown; }
    Canvas* canvas() const { return canvas_; }
    void press() { Guarded(canvas_->onMouseDown, width() / 2, height() / 2); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        Graphics graphics(painter, width(), height());
        graphics.DrawPicture(canvas_->backdrop_, 0, 0);
        Guarded(canvas_->onPaint, graphics);
        canvas_->tellCheckedState();
        // The focus shows as the edit fields show it: two pixels of blue.
        if (hasFocus())
            DrawFocusFrame(painter, rect());
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        QPoint at = event->position().toPoint();
        if (!Guarded(canvas_->onMouseDown, at.x(), at.y()))
            event->ignore();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool space = event->key() == Qt::Key_Space && !IsCommandKey(*event);
        if (isButton() && (space || (IsPressKey(*event) && !ReturnPressesDefault(*this))))
            press();
        else
            QWidget::keyPressEvent(event);
    }
    void focusInEvent(QFocusEvent* event) override
    {
        update();
        QWidget::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        update();
        QWidget::focusOutEvent(event);
    }

private:
    Canvas* canvas_;
};

// What assistive technology is told of a canvas: a picture, or a push button
// that can be pressed while it is one. A button showing one of several
// choices is a check box, checked while its choice is on: Qt tells its own
// toggle buttons so, and readers say the state of a check box, never that of
// a push button.
class Canvas::Accessible : public QAccessibleWidget {
public:
    explicit Accessible(Surface* surface) : QAccessibleWidget(surface, QAccessible::Graphic) {}
    QAccessible::Role role() const override
    {
        if (!surface()->isButton())
            return QAccessible::Graphic;
        return surface()->canvas()->checked_ ? QAccessible::CheckBox : QAccessible::Button;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (const std::function<bool()>& checked = surface()->canvas()->checked_) {
            state.checkable = true;
            state.checked = Guarded(checked);
        }
        return state;
    }
    QStringList actionNames() const override
    {
        const QStringList own = QAccessibleWidget::actionNames();
        return surface()->isButton() ? QStringList{pressAction()} + own : own;
    }
    void doAction(const QString& action) override
    {
        if (action == pressAction() && surface()->isButton())
            surface()->press();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    Surface* surface() const { return static_cast<Surface*>(widget()); }
};

QAccessibleInterface* Canvas::accessible(const QString&, QObject* object)
{
    auto* surface = dynamic_cast<Surface*>(object);
    return surface ? new Accessible(surface) : nullptr;
}

Canvas::Canvas(Window* window, const QString& name, int index) : Control(window, name, index)
{
    QAccessible::installFactory(&Canvas::accessible); // Qt keeps one of each
    makeOrPutOff(Kind::Canvas);
}

QWidget* Canvas::makeWidget()
{
    auto* surface = new Surface(this, home());
    surface->setFocusPolicy(Qt::NoFocus);
    return surface;
}

void Canvas::setAccessibleChecked(std::function<bool()> checked)
{
    checked_ = std::move(checked);
    checkedTold_ = -1;
}

void Canvas::tellCheckedState()
{
    if (!checked_ || !Window::accessibilityListening())
        return;
    const int checked = Guarded(checked_) ? 1 : 0;
    if (checked == checkedTold_)
        return;
    const bool first = checkedTold_ < 0;
    checkedTold_ = checked;
    if (first)
        return; // nothing changed yet that a reader could have heard otherwise
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(widget(), changed);
    QAccessible::updateAccessibility(&event);
}

void Canvas::setBackdrop(const Picture* picture)
{
    backdrop_ = picture;
    refresh();
}

} // namespace fw
