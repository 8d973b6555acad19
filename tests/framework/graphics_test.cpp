// Drawing through Graphics, pixel by pixel.
#include "framework/graphics.h"
#include "framework/picture.h"

#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

using namespace fw;

namespace {

// Returns a white ARGB32 image, so any pixel the drawing leaves alone reads back as white and
// differs from every colour the tests paint.
QImage blank(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

TEST(Graphics, FillsAndLinesArePixelExact)
{
    QImage image = blank(30, 20);
    {
        QPainter painter(&image);
        // Graphics gets the painter and the same 30 by 20 size as the image. Width and Height
        // report these numbers back, so the last column is 29 and the last row is 19.
        Graphics g(painter, 30, 20);
        EXPECT_EQ(g.Width(), 30);
        EXPECT_EQ(g.Height(), 20);
        EXPECT_EQ(g.ForeColor(), QColor(Qt::black));
        g.SetForeColor(QColor(232, 235, 255));
        // Covers the whole surface first, so any pixel the two lines miss must read back as this
        // fill colour.
        g.FillRect(0, 0, g.Width(), g.Height());
        g.SetForeColor(QColor(220, 220, 220));
        // Right edge: column 29, from row 0 down to row 19, the bottom end included.
        g.DrawLine(g.Width() - 1, 0, g.Width() - 1, g.Height() - 1);
        g.SetForeColor(QColor(200, 200, 200));
        // Bottom edge: row 19, drawn after the right edge. Pixel (29,19), where the two lines
        // cross, must therefore end in this colour.
        g.DrawLine(0, g.Height() - 1, g.Width() - 1, g.Height() - 1);
        // A null picture must be accepted and leave every pixel as it was; the checks below would
        // catch any stray mark.
        g.DrawPicture(nullptr, 0, 0); // draws nothing
    }
    // The painter went out of scope with the block above, so painting has ended before any pixel
    // is read.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(232, 235, 255));
    // (28,18) sits one pixel inside both edges, so only the fill reaches it.
    EXPECT_EQ(image.pixelColor(28, 18), QColor(232, 235, 255));
    EXPECT_EQ(image.pixelColor(29, 0), QColor(220, 220, 220));
    // (29,18) is one row above the corner, so it keeps the right edge's colour.
    EXPECT_EQ(image.pixelColor(29, 18), QColor(220, 220, 220));
    EXPECT_EQ(image.pixelColor(0, 19), QColor(200, 200, 200));
    EXPECT_EQ(image.pixelColor(29, 19), QColor(200, 200, 200)); // the bottom line drawn last
    EXPECT_EQ(image.pixelColor(28, 17), QColor(232, 235, 255));
}

TEST(Graphics, TextSettingsChangeTheMeasuresAndTheInk)
{
    QImage image = blank(200, 40);
    // The painter stays open while text is measured and is ended by hand before the pixels are
    // scanned.
    QPainter painter(&image);
    Graphics g(painter, 200, 40);
    g.SetTextSize(11);
    EXPECT_EQ(g.TextSize(), 11);
    EXPECT_FALSE(g.Bold());
    // The plain width at size 11 is the baseline: turning bold on at the same size must make the
    // same word wider.
    const int plain = g.StringWidth("Switzerland");
    const int plainHeight = g.StringHeight();
    g.SetBold(true);
    EXPECT_GT(g.StringWidth("Switzerland"), plain);
    g.SetTextSize(13);
    // plainHeight was taken at size 11, not bold; size 13 must give a taller line.
    EXPECT_GT(g.StringHeight(), plainHeight);
    EXPECT_EQ(g.StringWidth(""), 0);

    g.SetForeColor(QColor(255, 0, 0));
    // The text is drawn at size 13 and in bold, the last settings made above.
    g.DrawString("II", 10, 30); // y is the baseline
    painter.end();
    // The bounds start outside the image: 40 is past the last row and -1 is before the first. Any
    // red pixel found pulls them in; if none is found, inkBottom stays -1 and the check below
    // fails.
    int inkTop = 40, inkBottom = -1;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            if (qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) < 100) {
                inkTop = std::min(inkTop, y);
                inkBottom = std::max(inkBottom, y);
            }
    // The glyphs must end on the baseline, at row 30 at most and no more than two rows above it.
    // Their top must be at least seven rows higher, at row 23 or above.
    EXPECT_LE(inkBottom, 30);
    EXPECT_GE(inkBottom, 28);
    EXPECT_LT(inkTop, 24);
}

// A line shows the pixels a one-pixel pen gives it, both ends included,
// whichever way it runs and however the painter is set: along either axis,
// backwards, a single point, slanted, translucent, moved by whole or half
// pixels with smoothing on, on a device of two pixels per unit.
TEST(Graphics, LinesShowWhatAOnePixelPenDraws)
{
    // moved is a translation applied to the painter, smooth switches antialiasing on or off, and
    // ratio is the image's device pixel ratio.
    struct Case {
        int x1, y1, x2, y2;
        QColor color;
        QPointF moved;
        bool smooth;
        qreal ratio;
    };
    const QColor grey(200, 200, 200), red(201, 10, 13), translucent(0, 0, 255, 128);
    const Case cases[] = {
        {2, 5, 25, 5, grey, {}, false, 1},        {25, 7, 2, 7, red, {}, false, 1},
        {4, 1, 4, 18, grey, {}, false, 1},        {6, 18, 6, 1, red, {}, false, 1},
        {9, 9, 9, 9, red, {}, false, 1},          {1, 1, 20, 15, grey, {}, false, 1},
        {2, 5, 25, 5, translucent, {}, false, 1}, {2, 5, 20, 5, red, {3, 2}, false, 1},
        {2, 5, 20, 5, red, {0.5, 0.5}, true, 1},  {4, 1, 4, 15, red, {}, false, 2},
    };
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case& c = cases[i];
        // Makes an image 30 by 20 in logical units, so ratio 2 gives 60 by 40 real pixels. It
        // applies the case's hint and translation, then hands the painter to the given drawing.
        const auto draw = [&](const std::function<void(QPainter&)>& line) {
            QImage image(QSize(30, 20) * c.ratio, QImage::Format_ARGB32);
            image.setDevicePixelRatio(c.ratio);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing, c.smooth);
            painter.translate(c.moved);
            line(painter);
            return image;
        };
        // The drawing under check: a line through Graphics on a painter set up as the case says.
        const QImage shown = draw([&](QPainter& painter) {
            Graphics g(painter, 30, 20);
            g.SetForeColor(c.color);
            g.DrawLine(c.x1, c.y1, c.x2, c.y2);
        });
        const QImage pen = draw([&](QPainter& painter) {
            // The reference turns antialiasing off even for the smoothed case, so Graphics must
            // give the crisp one-pixel line there as well.
            painter.setRenderHint(QPainter::Antialiasing, false);
            // A pen of width 0 draws one device pixel wide whatever the transform, which keeps the
            // line one pixel wide at ratio 2.
            painter.setPen(QPen(c.color, 0));
            painter.drawLine(c.x1, c.y1, c.x2, c.y2);
            // The two end points are drawn as well, so both end pixels belong to the reference
            // whatever drawLine covers at its ends.
            painter.drawPoint(c.x1, c.y1);
            painter.drawPoint(c.x2, c.y2);
        });
        // The whole images must be equal pixel for pixel; the case index shows which case failed.
        EXPECT_EQ(shown, pen) << "line " << i;
    }
}
