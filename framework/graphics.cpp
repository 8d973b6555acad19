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
    return painter.device() && painter.device()->devicePixelRatio() == 1.0 && toDevice.type() <= QTransform::TxTranslate
           && toDevice.dx() == std::floor(toDevice.dx()) && toDevice.dy() == std::floor(toDevice.dy());
}

bool FillLineOnDevicePixels(QPainter& painter, int x1, int y1, int x2, int y2, bool endIncluded, const QColor& color)
{
    const QTransform& toDevice = painter.deviceTransform();
    // The scale of a widget's painter is its display's: a device it paints on
    // may report none of its own (a widget rendered into a picture).
    const qreal ratio = toDevice.m11();
    if ((x1 != x2 && y1 != y2) || ratio <= 1.0 || toDevice.type() > QTransform::TxScale || toDevice.m22() != ratio)
        return false;
    const QPoint first(qRound(ratio * qMin(x1, x2) + toDevice.dx()), qRound(ratio * qMin(y1, y2) + toDevice.dy()));
    const QPoint last(qRound(ratio * qMax(x1, x2) + toDevice.dx()), qRound(ratio * qMax(y1, y2) + toDevice.dy()));
    const int end = endIncluded ? 1 : 0;
    const QRect pixels = y1 == y2 ? QRect(first.x(), first.y(), last.x() - first.x() + end, 1)
                                  : QRect(first.x(), first.y(), 1, last.y() - first.y() + end);
    if (pixels.isEmpty())
        return true;
    // Given back in the painter's units, the fill lands on exactly these
    // device pixels: a scaled fill rounds its edges as they were found.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(toDevice.inverted().mapRect(QRectF(pixels)), color);
    painter.restore();
    return true;
}

Graphics::Graphics(QPainter& painter, int width, int height) : painter_(painter), width_(width), height_(height)
{
}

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
    if ((x1 == x2 || y1 == y2) && foreColor_.alpha() == 255) {
        if (PaintsWholePixels(painter_)) {
            painter_.fillRect(QRect(QPoint(qMin(x1, x2), qMin(y1, y2)), QPoint(qMax(x1, x2), qMax(y1, y2))),
                              foreColor_);
            return;
        }
        if (FillLineOnDevicePixels(painter_, x1, y1, x2, y2, true, foreColor_))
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
        picture->draw(painter_, x, y);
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
