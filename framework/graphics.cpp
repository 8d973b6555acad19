#include "framework/graphics.h"

#include "framework/control.h"
#include "framework/picture.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <cmath>

namespace fw {

bool PaintsWholePixels(const QPainter& painter)
{
    const QTransform& toDevice = painter.deviceTransform();
    return painter.device() && painter.device()->devicePixelRatio() == 1.0
           && toDevice.type() <= QTransform::TxTranslate && toDevice.dx() == std::floor(toDevice.dx())
           && toDevice.dy() == std::floor(toDevice.dy());
}

Graphics::Graphics(QPainter& painter, int width, int height) : painter_(painter), width_(width), height_(height) {}

Graphics::Graphics(QPainter& painter)
    : Graphics(painter, painter.device() ? painter.device()->width() : 0,
               painter.device() ? painter.device()->height() : 0)
{
}

void Graphics::FillRect(int x, int y, int width, int height)
{
    painter_.fillRect(QRect(x, y, width, height), foreColor_);
}

void Graphics::DrawLine(int x1, int y1, int x2, int y2)
{
    // Along an axis, on whole pixels, the line with both its ends is the
    // rectangle it spans: filled, not stroked.
    if ((x1 == x2 || y1 == y2) && foreColor_.alpha() == 255 && PaintsWholePixels(painter_)) {
        painter_.fillRect(QRect(QPoint(qMin(x1, x2), qMin(y1, y2)), QPoint(qMax(x1, x2), qMax(y1, y2))), foreColor_);
        return;
    }
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setPen(QPen(foreColor_, 0));
    painter_.drawLine(x1, y1, x2, y2);
    painter_.drawPoint(x1, y1);
    painter_.drawPoint(x2, y2);
    painter_.restore();
}

void Graphics::DrawPicture(const Picture* picture, int x, int y)
{
    if (picture)
        painter_.drawPixmap(x, y, picture->pixmap());
}

void Graphics::DrawString(const QString& text, int x, int y)
{
    painter_.save();
    painter_.setFont(Font());
    painter_.setPen(foreColor_);
    painter_.drawText(x, y, text);
    painter_.restore();
}

QFont Graphics::Font() const
{
    return SystemFont(textSize_, bold_);
}

int Graphics::StringWidth(const QString& text) const
{
    return QFontMetrics(Font()).horizontalAdvance(text);
}

int Graphics::StringHeight() const
{
    return QFontMetrics(Font()).height();
}

} // namespace fw
