/*
 * Draws the focus frame as four filled bands: full-width strips along the top and bottom edges,
 * then side strips between them, so no pixel is filled twice.
 */
#include "framework/sharedstyle.h"

#include <QPainter>
#include <QRect>

namespace fw {

void DrawFocusFrame(QPainter& painter, const QRect& r, int width, const QColor& color)
{
    painter.fillRect(r.left(), r.top(), r.width(), width, color);
    painter.fillRect(r.left(), r.bottom() - width + 1, r.width(), width, color);
    // The sides start below the top band and leave out both bands; a rectangle 20 pixels high with
    // width 2 gets sides 16 pixels high.
    painter.fillRect(r.left(), r.top() + width, width, r.height() - 2 * width, color);
    painter.fillRect(r.right() - width + 1, r.top() + width, width, r.height() - 2 * width, color);
}

} // namespace fw
