#include "framework/canvas.h"

#include "framework/guard.h"
#include "framework/picture.h"
#include "framework/window.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace fw {

class Canvas::Surface : public QWidget {
public:
    Surface(Canvas* canvas, QWidget* parent) : QWidget(parent), canvas_(canvas) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        Graphics graphics(painter, width(), height());
        graphics.DrawPicture(canvas_->backdrop_, 0, 0);
        Guarded(canvas_->onPaint, graphics);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        QPoint at = event->position().toPoint();
        if (!Guarded(canvas_->onMouseDown, at.x(), at.y()))
            event->ignore();
    }

private:
    Canvas* canvas_;
};

Canvas::Canvas(Window* window, const QString& name, int index) : Control(window, name, index)
{
    makeOrPutOff(Kind::Canvas);
}

QWidget* Canvas::makeWidget()
{
    auto* surface = new Surface(this, home());
    surface->setFocusPolicy(Qt::NoFocus);
    return surface;
}

void Canvas::setBackdrop(const Picture* picture)
{
    backdrop_ = picture;
    refresh();
}

} // namespace fw
