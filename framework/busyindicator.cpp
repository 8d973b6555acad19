/*
 * Draws a spinning wheel of twelve spokes around the widget's centre. A timer advances the step
 * every 80 ms while the widget is shown, so one full turn takes 960 ms, and the timer stops while
 * the widget is hidden.
 */
#include "framework/busyindicator.h"

#include "framework/window.h"

#include <QPainter>
#include <QPen>
#include <QTimer>
#include <QWidget>

namespace fw {

namespace {

class ChasingArrows : public QWidget {
public:
    explicit ChasingArrows(QWidget* parent) : QWidget(parent)
    {
        timer_.setInterval(80);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] {
            step_ = (step_ + 1) % 12;
            update();
        });
    }

protected:
    void showEvent(QShowEvent*) override { timer_.start(); }
    void hideEvent(QHideEvent*) override { timer_.stop(); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(width() / 2.0, height() / 2.0);
        const double radius = qMin(width(), height()) / 2.0;
        for (int i = 0; i < 12; ++i) {
            QColor color(60, 60, 60);
            // The alpha runs from 0.15 to 1.0. At step 1, spoke 0 gets (0+12-1)%12 = 11, which is
            // fully opaque, so the brightest spoke moves 30° clockwise on each tick.
            color.setAlphaF(static_cast<float>(0.15 + 0.85 * ((i + 12 - step_) % 12) / 11.0));
            // The pen is a quarter of the radius wide, never thinner than 1.5.
            QPen pen(color, qMax(1.5, radius / 4));
            pen.setCapStyle(Qt::RoundCap);
            painter.setPen(pen);
            painter.save();
            painter.rotate(i * 30);
            painter.drawLine(QPointF(0, -radius * 0.45), QPointF(0, -radius * 0.85));
            painter.restore();
        }
    }

private:
    QTimer timer_;
    int step_ = 0;
};

} // namespace

BusyIndicator::BusyIndicator(Window* window, const QString& name, int index) : Control(window, name, index)
{
    setWidget(new ChasingArrows(home()), Kind::BusyIndicator);
}

} // namespace fw
