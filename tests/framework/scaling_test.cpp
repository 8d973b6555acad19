// Lines, outlines and separators on scaled displays: at 1, 1.25, 1.5 and 2
// device pixels per unit, wherever the control stands, each shows at least
// one device pixel, on the device pixels of its own logical one; at 1 and 2
// exactly as a one-pixel pen draws it.
#include "framework/controls.h"
#include "framework/graphics.h"
#include "framework/listbox.h"
#include "framework/window.h"
#include "support/layout_window.h"

#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTableView>
#include <QWidget>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace fw;
using testsupport::LayoutWindow;

namespace {

constexpr qreal kRatios[] = {1.0, 1.25, 1.5, 2.0};

// The first device pixel of a logical coordinate, and the device pixels of
// a run of logical ones, as a scaled fill places them.
int Device(int logical, qreal ratio)
{
    return qRound(logical * ratio);
}

class Scaling : public ::testing::Test {
protected:
    void TearDown() override
    {
        Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static LayoutWindow* open(std::vector<ControlSpec> controls,
                              std::function<void(Control&, const QString&)> bind = {})
    {
        WindowSettings settings;
        settings.width = 320;
        settings.height = 240;
        return LayoutWindow::open({settings, std::move(controls), std::move(bind)});
    }
    // The window's content as a display of that many pixels per unit shows it.
    static QImage shown(Window& window, qreal ratio)
    {
        QWidget* content = window.content();
        QImage image((QSizeF(content->size()) * ratio).toSize(), QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        content->render(&image);
        image.setDevicePixelRatio(1);
        return image;
    }
    // The device pixels of one colour in a rectangle of device pixels.
    static int count(const QImage& image, const QRect& area, const QColor& color)
    {
        int found = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                found += image.pixel(x, y) == color.rgb();
        return found;
    }
};

// Rules at every fractional place, along either axis: one device pixel thick
// on the first device row (column) of their logical one, from their start up
// to their end, nothing of them elsewhere.
TEST_F(Scaling, RulesShowOnTheirOwnPixelsAtEveryScale)
{
    struct Rule {
        int x1, y1, x2, y2;
    };
    std::vector<Rule> rules;
    std::vector<ControlSpec> layout;
    for (int i = 0; i < 4; ++i) {
        rules.push_back({10, 10 + 7 * i + i % 2, 150, 10 + 7 * i + i % 2});   // horizontal
        rules.push_back({170 + 7 * i + i % 2, 10, 170 + 7 * i + i % 2, 100}); // vertical
    }
    // clang-format off
    for (int i = 0; i < int(rules.size()); ++i) {
        const Rule& r = rules[i];
        layout.push_back({.name = "Rule", .index = i, .kind = Kind::Line, .left = qMin(r.x1, r.x2),
                          .top = qMin(r.y1, r.y2), .width = qAbs(r.x2 - r.x1), .height = qAbs(r.y2 - r.y1),
                          .borderColor = "#C90A0D", .borderWidth = 1, .x1 = r.x1, .y1 = r.y1, .x2 = r.x2, .y2 = r.y2});
    }
    // clang-format on
    LayoutWindow* window = open(layout);
    const QColor red(0xC9, 0x0A, 0x0D);
    for (qreal ratio : kRatios) {
        const QImage image = shown(*window, ratio);
        int expected = 0;
        for (const Rule& r : rules) {
            const bool horizontal = r.y1 == r.y2;
            const QRect pixels = horizontal ? QRect(QPoint(Device(r.x1, ratio), Device(r.y1, ratio)),
                                                    QPoint(Device(r.x2, ratio) - 1, Device(r.y1, ratio)))
                                            : QRect(QPoint(Device(r.x1, ratio), Device(r.y1, ratio)),
                                                    QPoint(Device(r.x1, ratio), Device(r.y2, ratio) - 1));
            EXPECT_EQ(count(image, pixels, red), pixels.width() * pixels.height())
                << "ratio " << ratio << " rule at " << r.x1 << "," << r.y1;
            expected += pixels.width() * pixels.height();
        }
        EXPECT_EQ(count(image, image.rect(), red), expected) << "ratio " << ratio; // nothing elsewhere
    }
}

// Lines drawn through Graphics, as the schedule's cells draw their grid:
// along the right and bottom edges of a canvas standing anywhere, each on
// the device pixels of its last logical column and row, both ends included.
TEST_F(Scaling, GraphicsLinesOnTheEdgesShowAtEveryScale)
{
    std::vector<ControlSpec> layout;
    // clang-format off
    for (int i = 0; i < 4; ++i)
        layout.push_back({.name = "Cell", .index = i, .kind = Kind::Canvas, .left = 10 + 31 * i + i % 2,
                          .top = 10 + 23 * i + i % 3, .width = 29, .height = 21, .events = "Paint"});
    // clang-format on
    const QColor right(220, 220, 220), bottom(200, 0, 0);
    LayoutWindow* window = open(layout, [&](Control& c, const QString&) {
        static_cast<Canvas&>(c).onPaint = [right, bottom](Graphics& g) {
            g.SetForeColor(QColor(232, 235, 255));
            g.FillRect(0, 0, g.Width(), g.Height());
            g.SetForeColor(right);
            g.DrawLine(g.Width() - 1, 0, g.Width() - 1, g.Height() - 1);
            g.SetForeColor(bottom);
            g.DrawLine(0, g.Height() - 1, g.Width() - 1, g.Height() - 1);
        };
    });
    for (qreal ratio : kRatios) {
        const QImage image = shown(*window, ratio);
        for (int i = 0; i < 4; ++i) {
            const Control* cell = window->control("Cell", i);
            const int left = cell->left(), top = cell->top(), w = cell->width(), h = cell->height();
            const QRect rightPixels(QPoint(Device(left + w - 1, ratio), Device(top, ratio)),
                                    QPoint(Device(left + w - 1, ratio), Device(top + h - 1, ratio) - 1));
            const QRect bottomPixels(QPoint(Device(left, ratio), Device(top + h - 1, ratio)),
                                     QPoint(Device(left + w - 1, ratio), Device(top + h - 1, ratio)));
            EXPECT_EQ(count(image, rightPixels, right), rightPixels.height()) << "ratio " << ratio << " cell " << i;
            EXPECT_EQ(count(image, bottomPixels, bottom), bottomPixels.width()) << "ratio " << ratio << " cell " << i;
        }
    }
}

// At two pixels per unit a rule standing anywhere shows what the one-pixel
// pen stroke showed there: the same pixels as before on such displays.
TEST_F(Scaling, RulesAtTwoPixelsPerUnitShowThePensStroke)
{
    std::vector<ControlSpec> layout;
    // clang-format off
    for (int i = 0; i < 3; ++i) {
        layout.push_back({.name = "Across", .index = i, .kind = Kind::Line, .borderColor = "#000000", .borderWidth = 1,
                          .x1 = 7 + i, .y1 = 11 + 9 * i, .x2 = 140 + 3 * i, .y2 = 11 + 9 * i});
        layout.push_back({.name = "Down", .index = i, .kind = Kind::Line, .borderColor = "#000000", .borderWidth = 1,
                          .x1 = 201 + 5 * i, .y1 = 9 + i, .x2 = 201 + 5 * i, .y2 = 90 + 2 * i});
    }
    // clang-format on
    LayoutWindow* window = open(layout);
    for (Control* control : window->controls()) {
        auto* line = static_cast<Line*>(control);
        QWidget* widget = line->widget();
        QImage shownHere(widget->size() * 2, QImage::Format_ARGB32_Premultiplied);
        shownHere.setDevicePixelRatio(2);
        shownHere.fill(Qt::transparent);
        widget->render(&shownHere, QPoint(), QRegion(), {});
        QImage stroked = shownHere;
        stroked.fill(Qt::transparent);
        {
            QPainter painter(&stroked);
            QPen pen(Qt::black);
            pen.setWidth(1);
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            painter.drawLine(0, 0, line->x2() - line->x1(), line->y2() - line->y1());
        }
        EXPECT_EQ(shownHere, stroked) << control->name().toStdString() << control->index();
    }
}

// Outlines filled by the controls themselves keep every side at every scale:
// a rectangle's border, an edit field's border, a separator's two rows.
TEST_F(Scaling, OutlinesAndSeparatorsKeepEverySideAtEveryScale)
{
    std::vector<ControlSpec> layout;
    // clang-format off
    for (int i = 0; i < 4; ++i) {
        layout.push_back({.name = "Box", .index = i, .kind = Kind::Rectangle, .left = 10 + 40 * i + i % 2,
                          .top = 10 + i, .width = 35, .height = 13 + i, .fillColor = "#FFFFFF",
                          .borderColor = "#000000", .borderColor2 = "#000000", .borderWidth = 1});
        layout.push_back({.name = "Field", .index = i, .kind = Kind::EditField, .left = 10 + 40 * i + i % 2,
                          .top = 40 + i, .width = 23, .height = 22, .fillColor = "#FFFFFF"});
        layout.push_back({.name = "Rule", .index = i, .kind = Kind::Separator, .left = 10, .top = 80 + 9 * i + i % 2,
                          .width = 200, .height = 5});
    }
    // clang-format on
    LayoutWindow* window = open(layout);
    const QColor black(Qt::black), grey(0x8e, 0x8e, 0x8e);
    for (qreal ratio : kRatios) {
        const QImage image = shown(*window, ratio);
        for (int i = 0; i < 4; ++i) {
            for (const char* name : {"Box", "Field"}) {
                const Control* c = window->control(name, i);
                const QColor border = QString(name) == "Box" ? black : grey;
                const int left = c->left(), top = c->top(), right = left + c->width(), bottom = top + c->height();
                const int midX = Device(left + c->width() / 2, ratio), midY = Device(top + c->height() / 2, ratio);
                const QRect sides[] = {
                    QRect(QPoint(midX, Device(top, ratio)), QPoint(midX, Device(top + 1, ratio) - 1)),
                    QRect(QPoint(midX, Device(bottom - 1, ratio)), QPoint(midX, Device(bottom, ratio) - 1)),
                    QRect(QPoint(Device(left, ratio), midY), QPoint(Device(left + 1, ratio) - 1, midY)),
                    QRect(QPoint(Device(right - 1, ratio), midY), QPoint(Device(right, ratio) - 1, midY)),
                };
                for (const QRect& side : sides)
                    EXPECT_GE(count(image, side, border), 1) << name << i << " ratio " << ratio;
            }
            // The separator's dark and light rows both show, within its own pixels.
            const Control* rule = window->control("Rule", i);
            QWidget* widget = rule->widget();
            const QPalette::ColorGroup group = widget->isActiveWindow() ? QPalette::Active : QPalette::Inactive;
            const QColor dark = widget->palette().color(group, QPalette::Dark);
            const QColor light = widget->palette().color(group, QPalette::Light);
            const QRect own(QPoint(Device(rule->left(), ratio), Device(rule->top(), ratio)),
                            QPoint(Device(rule->left() + rule->width(), ratio) - 1,
                                   Device(rule->top() + rule->height(), ratio) - 1));
            const QRect column(QPoint(Device(rule->left() + 100, ratio), own.top()),
                               QPoint(Device(rule->left() + 100, ratio), own.bottom()));
            EXPECT_GE(count(image, column, dark), 1) << "separator " << i << " ratio " << ratio;
            EXPECT_GE(count(image, column, light), 1) << "separator " << i << " ratio " << ratio;
        }
    }
}

} // namespace
