#include "framework/separator.h"

#include "framework/graphics.h"
#include "framework/window.h"

#include <QPainter>
#include <QWidget>
#include <qdrawutil.h>

namespace fw {

// The sunken rule a horizontal frame line draws, without the style's frame
// drawing around it. On whole pixels, that is a dark row above a light one a
// pixel shorter, across the middle: filled directly. Otherwise the style's
// line drawing, which looks at the scale and the device.
class Separator::Surface : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QPalette colors = palette();
        colors.setCurrentColorGroup(!isEnabled()       ? QPalette::Disabled
                                    : isActiveWindow() ? QPalette::Active
                                                       : QPalette::Inactive);
        const int middle = height() / 2;
        if (!PaintsWholePixels(painter)) {
            qDrawShadeLine(&painter, QPoint(0, middle), QPoint(width(), middle), colors, true, 1, 0);
            return;
        }
        painter.fillRect(0, middle - 1, width(), 1, colors.dark());
        painter.fillRect(0, middle, width() - 1, 1, colors.light());
    }
};

Separator::Separator(Window* window, const QString& name, int index) : Control(window, name, index)
{
    makeOrPutOff(Kind::Separator);
}

QWidget* Separator::makeWidget()
{
    return new Surface(home());
}

} // namespace fw
