#include "framework/graphics.h"

#include "framework/picture.h"

#include <QPainter>

namespace fw {

void Graphics::DrawPicture(const Picture* picture, int x, int y)
{
    if (picture)
        painter_.drawPixmap(x, y, picture->pixmap());
}

} // namespace fw
