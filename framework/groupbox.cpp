/*
 * Gives every group box one shared proxy style and wraps a QGroupBox as a program control. The
 * style answers Qt's layout questions in subControlRect and paints in drawComplexControl; both
 * place the caption through captionRect, so the caption's space in the layout and its painted text
 * line up. The frame is drawn first, clipped so its top line breaks around the caption, and the
 * caption text is drawn over it. GroupBox puts the shared style on its widget and sets the title
 * either from a record in apply or through setCaption, which also tells the window that texts
 * changed.
 */
#include "framework/groupbox.h"

#include "framework/sharedstyle.h"
#include "framework/window.h"

#include <QGroupBox>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

namespace fw {

namespace {

// The look of every group box, one style object for all of them: a grey
// one-pixel frame with rounded corners, its top 8 pixels down, broken by the
// caption, which starts 11 pixels in.
class FrameStyle : public QProxyStyle {
public:
    // The proxied style is a new instance of the application's current style, created by its name,
    // so every other element keeps the program's usual look.
    FrameStyle() : QProxyStyle(QApplication::style()->name()) {}

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override
    {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        // Any other complex control, or an option that is not a group box's, goes to the proxied
        // style unchanged.
        if (control != CC_GroupBox || !box)
            return QProxyStyle::subControlRect(control, option, sub, widget);
        switch (sub) {
        case SC_GroupBoxFrame: return option->rect.adjusted(0, kFrameTop, 0, 0);
        // The contents lie one pixel inside the frame on every side and start below its top line.
        // For a box at y 0, the frame starts at y 8 and the contents at y 9.
        case SC_GroupBoxContents: return option->rect.adjusted(1, kFrameTop + 1, -1, -1);
        // Layout gets a caption rect exactly as wide as the text. Painting centres the text in a
        // rect that may be wider, with room for a trailing blank.
        case SC_GroupBoxLabel: return captionRect(*box, box->fontMetrics.horizontalAdvance(box->text));
        default: return QProxyStyle::subControlRect(control, option, sub, widget);
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || !box)
            return QProxyStyle::drawComplexControl(control, option, painter, widget);
        // The caption is drawn centred in room for one more blank.
        const QRect caption =
            captionRect(*box, qMax(box->fontMetrics.horizontalAdvance(box->text),
                                   box->fontMetrics.size(Qt::TextShowMnemonic, box->text + u' ').width()));
        const bool captioned = !box->text.isEmpty();
        painter->save();
        // The clip leaves out the caption rect widened by kCaptionPadding on each side, which
        // opens a 3-pixel gap in the frame on either side of the text. A box with no caption keeps
        // its frame whole.
        if (captioned)
            painter->setClipRegion(QRegion(option->rect) - caption.adjusted(-kCaptionPadding, 0, kCaptionPadding, 0));
        drawFrame(*painter, option->rect.adjusted(0, kFrameTop, 0, 0));
        painter->restore();
        if (!captioned)
            return;
        QPalette palette = box->palette;
        // The palette is a copy, so a text colour given by the option changes only this caption.
        if (box->textColor.isValid())
            palette.setColor(QPalette::WindowText, box->textColor);
        int alignment = Qt::AlignCenter | Qt::TextShowMnemonic;
        // The mnemonic markers are still read, but their underline is hidden when the style says
        // shortcuts are not underlined.
        if (!proxy()->styleHint(SH_UnderlineShortcut, option, widget))
            alignment |= Qt::TextHideMnemonic;
        // The enabled flag lets drawItemText grey the caption of a disabled box.
        proxy()->drawItemText(painter, caption, alignment, palette, box->state & State_Enabled, box->text,
                              QPalette::WindowText);
    }

private:
    static constexpr int kFrameTop = 8;
    // The gap in the frame starts kCaptionLeft pixels in, and the text kCaptionPadding pixels
    // after that.
    static constexpr int kCaptionLeft = 8;
    static constexpr int kCaptionPadding = 3;
    static constexpr qreal kRadius = 4;

    static QRect captionRect(const QStyleOptionGroupBox& box, int width)
    {
        const QRect caption(box.rect.left() + kCaptionLeft + kCaptionPadding, box.rect.top(), width,
                            box.fontMetrics.height());
        // In a right-to-left layout, visualRect mirrors the caption to the box's right side. Its
        // height is one line of the option's font.
        return visualRect(box.direction, box.rect, caption);
    }

    // Each side is a straight run and the halves of its two corners, the
    // sides drawn bottom, right, left, top.
    static void drawFrame(QPainter& painter, const QRect& frame)
    {
        const QColor grey(0xb4, 0xb4, 0xb4);
        const qreal x1 = frame.left(), y1 = frame.top();
        const qreal x2 = x1 + frame.width(), y2 = y1 + frame.height();
        // Each corner arc lies in a square 2 * 4 - 1 = 7 pixels wide. It is moved half a pixel so
        // the one-pixel antialiased pen falls on pixel centres.
        const qreal d = 2 * kRadius - 1;
        const QRectF topLeft(x1 + 0.5, y1 + 0.5, d, d), topRight(x2 - 2 * kRadius + 0.5, y1 + 0.5, d, d);
        const QRectF bottomLeft(x1 + 0.5, y2 - 2 * kRadius + 0.5, d, d);
        const QRectF bottomRight(x2 - 2 * kRadius + 0.5, y2 - 2 * kRadius + 0.5, d, d);
        QPen pen(grey, 1);
        pen.setCapStyle(Qt::SquareCap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // Angles are given in degrees and Qt takes sixteenths. When from is greater than to, the
        // span is negative and the arc runs clockwise.
        auto arc = [&](const QRectF& corner, int from, int to) {
            painter.drawArc(corner, from * 16, (to - from) * 16);
        };
        // Each straight run is a one-pixel filled rectangle that stops kRadius short of each
        // corner. A frame 100 wide has a bottom run of 92 pixels, starting at x1 + 4.
        painter.fillRect(QRectF(x1 + kRadius, y2 - 1, x2 - x1 - 2 * kRadius, 1), grey);
        arc(bottomLeft, 225, 270);
        arc(bottomRight, 315, 270);
        painter.fillRect(QRectF(x2 - 1, y1 + kRadius, 1, y2 - y1 - 2 * kRadius), grey);
        arc(topRight, 45, 0);
        arc(bottomRight, 315, 360);
        painter.fillRect(QRectF(x1, y1 + kRadius, 1, y2 - y1 - 2 * kRadius), grey);
        arc(topLeft, 135, 180);
        arc(bottomLeft, 180, 225);
        painter.fillRect(QRectF(x1 + kRadius, y1, x2 - x1 - 2 * kRadius, 1), grey);
        arc(topLeft, 135, 90);
        arc(topRight, 45, 90);
    }
};

} // namespace

GroupBox::GroupBox(Window* window, const QString& name, int index)
    : TextStyled(window, name, index), box_(new QGroupBox(home()))
{
    bold_ = true;
    // One FrameStyle object serves every box; setStyle does not hand its ownership to the widget.
    box_->setStyle(SharedStyle<FrameStyle>());
    setWidget(box_, Kind::GroupBox);
}

QString GroupBox::caption() const
{
    return box_->title();
}
void GroupBox::setCaption(const QString& caption)
{
    box_->setTitle(caption);
    window()->textsChanged(); // fields inside may be named after it
}

void GroupBox::apply(const ControlSpec& record)
{
    // A record without text leaves the current title. Unlike setCaption, this function does not
    // itself call textsChanged.
    if (record.text)
        box_->setTitle(QString::fromUtf8(record.text));
    TextStyled::apply(record);
}

} // namespace fw
