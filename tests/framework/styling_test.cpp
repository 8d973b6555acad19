// The look the text controls take from their settings: fonts, colours and
// the edit fields' border, as built and after a setter or a change of the
// enabled state.
#include "framework/controls.h"
#include "framework/window.h"
#include "support/layout_window.h"
#include "support/qt_print.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

// Colours read as colours in test failures.
inline void PrintTo(const QColor& color, std::ostream* out)
{
    *out << color.name(QColor::HexArgb).toStdString();
}

using namespace fw;
using testsupport::LayoutWindow;

namespace {

class Styling : public ::testing::Test {
protected:
    void TearDown() override
    {
        Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static LayoutWindow* open(std::vector<ControlSpec> controls)
    {
        WindowSettings settings;
        settings.width = 300;
        settings.height = 200;
        return LayoutWindow::open({settings, std::move(controls), {}});
    }
    // The field as drawn, border included.
    static QImage drawn(const EditField& field)
    {
        return field.widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

const QColor kGrey(0x8e, 0x8e, 0x8e);
const QColor kBlue(0x5b, 0x93, 0xd6);

TEST_F(Styling, EveryTextKindShowsTheFontOfItsSettings)
{
    // clang-format off
    LayoutWindow* window = open({
        {.name = "Tabs", .kind = Kind::TabPanel, .width = 300, .height = 200, .text = "One\rTwo", .textSize = 11,
         .bold = 1},
        {.name = "Label", .kind = Kind::StaticText, .width = 80, .height = 20, .page = 0, .text = "x",
         .textSize = 9, .bold = 1},
        {.name = "Field", .kind = Kind::EditField, .top = 30, .width = 40, .height = 22, .page = 0, .textSize = 14},
        {.name = "Choice", .kind = Kind::PopupMenu, .top = 60, .width = 100, .height = 20, .page = 0,
         .rows = "a\rb", .textSize = 10, .bold = 0},
        {.name = "Button", .kind = Kind::BevelButton, .top = 90, .width = 60, .height = 24, .page = 0,
         .text = "Go", .textSize = 13, .bold = 1},
        {.name = "Box", .kind = Kind::GroupBox, .top = 120, .width = 100, .height = 60, .page = 0, .text = "Box",
         .textSize = 12, .bold = 0},
    });
    // clang-format on
    struct Case {
        const char* name;
        QFont font;
        const QWidget* widget;
    };
    const Case cases[] = {
        {"Tabs", SystemFont(11, true), window->get<TabPanel>("Tabs")->tabWidget()->tabBar()},
        {"Label", SystemFont(9, true), window->get<StaticText>("Label")->widget()},
        {"Field", SystemFont(14, true), window->get<EditField>("Field")->widget()}, // bold unless set
        {"Choice", SystemFont(10, false), window->get<PopupMenu>("Choice")->widget()},
        {"Button", SystemFont(13, true), window->get<BevelButton>("Button")->widget()},
        {"Box", SystemFont(12, false), window->get<GroupBox>("Box")->widget()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.widget->font().pixelSize(), c.font.pixelSize()) << c.name;
        EXPECT_EQ(c.widget->font().bold(), c.font.bold()) << c.name;
    }

    // A setter restyles what it changes.
    StaticText* label = window->get<StaticText>("Label");
    label->setTextSize(15);
    label->setBold(false);
    EXPECT_EQ(label->widget()->font().pixelSize(), 15);
    EXPECT_FALSE(label->widget()->font().bold());
}

// The list of rows gets the popup's font: when it first opens, and at once
// once it has been built.
TEST_F(Styling, PopupListTakesThePopupFont)
{
    // clang-format off
    LayoutWindow* window = open({{.name = "Choice", .kind = Kind::PopupMenu, .left = 10, .top = 10, .width = 120,
                                  .height = 22, .rows = "first\rsecond", .textSize = 10, .bold = 1}});
    // clang-format on
    PopupMenu* popup = window->get<PopupMenu>("Choice");
    QComboBox* combo = popup->comboBox();
    combo->showPopup();
    EXPECT_EQ(combo->view()->font().pixelSize(), 10);
    EXPECT_TRUE(combo->view()->font().bold());
    combo->hidePopup();

    popup->setTextSize(16);
    EXPECT_EQ(combo->view()->font().pixelSize(), 16);
    combo->showPopup();
    EXPECT_EQ(combo->view()->font().pixelSize(), 16);
    combo->hidePopup();
}

TEST_F(Styling, TextColoursFollowTheSettingsAndTheEnabledState)
{
    // clang-format off
    LayoutWindow* window = open({
        {.name = "Black", .kind = Kind::StaticText, .width = 80, .height = 20, .text = "x"},
        {.name = "Red", .kind = Kind::StaticText, .top = 20, .width = 80, .height = 20, .text = "x",
         .textColor = "#C80000"},
        {.name = "Field", .kind = Kind::EditField, .top = 50, .width = 40, .height = 22, .text = "3",
         .textColor = "#0000FF", .fillColor = "#FFFF00"},
    });
    // clang-format on
    const QWidget* black = window->get<StaticText>("Black")->widget();
    const QWidget* red = window->get<StaticText>("Red")->widget();
    EXPECT_EQ(black->palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(red->palette().color(QPalette::Active, QPalette::WindowText), QColor(200, 0, 0));
    EXPECT_EQ(red->palette().color(QPalette::Inactive, QPalette::WindowText), QColor(200, 0, 0));

    // Disabled, a label shows its colour lightened, and black (which
    // lightens to itself) greyed as the style greys its disabled texts.
    const QPalette& style = QApplication::palette();
    window->get<StaticText>("Black")->setEnabled(false);
    window->get<StaticText>("Red")->setEnabled(false);
    EXPECT_EQ(black->palette().color(QPalette::Disabled, QPalette::WindowText),
              style.color(QPalette::Disabled, QPalette::WindowText));
    EXPECT_NE(black->palette().color(QPalette::Disabled, QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(red->palette().color(QPalette::Disabled, QPalette::WindowText), QColor(200, 0, 0).lighter(160));

    // A disabled field looks it: greyed text on the window's grey, inside a
    // lighter border; enabled again, it shows its own colours.
    EditField* field = window->get<EditField>("Field");
    field->setEnabled(false);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        EXPECT_EQ(field->widget()->palette().color(group, QPalette::Text), QColor(0, 0, 255)) << group;
        EXPECT_EQ(field->widget()->palette().color(group, QPalette::Base), QColor(255, 255, 0)) << group;
    }
    EXPECT_EQ(field->widget()->palette().color(QPalette::Disabled, QPalette::Text),
              style.color(QPalette::Disabled, QPalette::Text));
    QImage shown = drawn(*field);
    EXPECT_EQ(QColor(shown.pixel(0, 11)), QColor(0xc8, 0xc8, 0xc8));
    EXPECT_EQ(QColor(shown.pixel(2, 2)), style.color(QPalette::Disabled, QPalette::Window));
    field->setEnabled(true);
    shown = drawn(*field);
    EXPECT_EQ(QColor(shown.pixel(0, 11)), kGrey);
    EXPECT_EQ(QColor(shown.pixel(2, 2)), QColor(Qt::yellow));

    // A colour set later replaces the layout's, also in the disabled state.
    window->get<StaticText>("Red")->setTextColor(QColor(0, 128, 0));
    EXPECT_EQ(red->palette().color(QPalette::Active, QPalette::WindowText), QColor(0, 128, 0));
    EXPECT_EQ(red->palette().color(QPalette::Disabled, QPalette::WindowText), QColor(0, 128, 0).lighter(160));
}

// A flat field of its background colour: one grey pixel of border, two blue
// ones while it has the focus.
TEST_F(Styling, EditFieldBorderShowsTheFocus)
{
    // clang-format off
    LayoutWindow* window = open({
        {.name = "Field", .kind = Kind::EditField, .left = 10, .top = 10, .width = 40, .height = 22,
         .fillColor = "#FFFF00"},
        {.name = "Other", .kind = Kind::EditField, .left = 10, .top = 50, .width = 40, .height = 22},
    });
    // clang-format on
    window->frameWidget()->activateWindow();
    QApplication::setActiveWindow(window->frameWidget());
    EditField* field = window->get<EditField>("Field");
    window->get<EditField>("Other")->setFocus();

    QImage image = drawn(*field);
    EXPECT_EQ(QColor(image.pixel(0, 0)), kGrey);
    EXPECT_EQ(QColor(image.pixel(39, 21)), kGrey);
    EXPECT_EQ(QColor(image.pixel(1, 1)), QColor(Qt::yellow));
    EXPECT_EQ(QColor(image.pixel(20, 1)), QColor(Qt::yellow));

    field->setFocus();
    ASSERT_TRUE(field->widget()->hasFocus());
    image = drawn(*field);
    EXPECT_EQ(QColor(image.pixel(0, 0)), kBlue);
    EXPECT_EQ(QColor(image.pixel(1, 1)), kBlue);
    EXPECT_EQ(QColor(image.pixel(38, 20)), kBlue);
    EXPECT_EQ(QColor(image.pixel(2, 2)), QColor(Qt::yellow));
}

// The default button is filled with the highlight colour and the focus is
// two pixels of blue round a button, on the default one too: a focused
// Cancel never looks like the default OK, at 1, 1.25, 1.5 and 2 device
// pixels per unit.
TEST_F(Styling, TheDefaultButtonAndTheFocusLookApartAtEveryScale)
{
    // clang-format off
    LayoutWindow* window = open({
        {.name = "Cancel", .kind = Kind::PushButton, .left = 10, .top = 10, .width = 70, .height = 20, .text = "Cancel",
         .textSize = 12},
        {.name = "OK", .kind = Kind::PushButton, .left = 100, .top = 10, .width = 70, .height = 20, .text = "OK",
         .textSize = 12},
    });
    // clang-format on
    window->get<PushButton>("OK")->setDefault(true);
    window->frameWidget()->activateWindow();
    QApplication::setActiveWindow(window->frameWidget());
    const QColor highlight = window->get<PushButton>("OK")->button()->palette().color(QPalette::Highlight);
    for (qreal ratio : {1.0, 1.25, 1.5, 2.0}) {
        for (const char* focus : {"Cancel", "OK"}) {
            window->control(focus)->widget()->setFocus(Qt::TabFocusReason);
            for (const char* name : {"Cancel", "OK"}) {
                SCOPED_TRACE(std::string(name) + " with the focus on " + focus + " at " + std::to_string(ratio));
                QWidget* widget = window->control(name)->widget();
                QImage image((QSizeF(widget->size()) * ratio).toSize(), QImage::Format_RGB32);
                image.setDevicePixelRatio(ratio);
                image.fill(Qt::white);
                widget->render(&image);
                const auto at = [&](int x, int y) { return QColor(image.pixel(qRound(x * ratio), qRound(y * ratio))); };
                const bool isDefault = QString(name) == "OK";
                const bool focused = QString(name) == focus;
                EXPECT_EQ(at(5, 10) == highlight, isDefault); // the face, left of the caption
                EXPECT_EQ(at(35, 0) == kBlue, focused);       // the top edge
                EXPECT_EQ(at(0, 10) == kBlue, focused);       // the left edge
            }
        }
    }
}

// A grey frame 8 pixels down, broken by the caption 11 pixels in; what the
// box holds lies inside the frame.
TEST_F(Styling, GroupBoxFrameMakesRoomForTheCaption)
{
    // clang-format off
    LayoutWindow* window = open({{.name = "Box", .kind = Kind::GroupBox, .left = 10, .top = 10, .width = 120,
                                  .height = 60, .text = "Matches:"}});
    // clang-format on
    auto* box = static_cast<QGroupBox*>(window->get<GroupBox>("Box")->widget());
    const QImage image = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor frame(0xb4, 0xb4, 0xb4);
    const QColor background = image.pixel(60, 30);
    EXPECT_EQ(QColor(image.pixel(0, 30)), frame);     // left side
    EXPECT_EQ(QColor(image.pixel(119, 30)), frame);   // right side
    EXPECT_EQ(QColor(image.pixel(60, 59)), frame);    // bottom
    EXPECT_EQ(QColor(image.pixel(6, 8)), frame);      // top, left of the caption
    EXPECT_EQ(QColor(image.pixel(115, 8)), frame);    // top, right of the caption
    EXPECT_EQ(QColor(image.pixel(9, 8)), background); // the caption's room
    EXPECT_NE(QColor(image.pixel(0, 8)), frame);      // a rounded corner

    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.rect = box->rect();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QStyle* style = box->style();
    const QFontMetrics metrics(box->font());
    EXPECT_EQ(style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box),
              QRect(11, 0, metrics.horizontalAdvance("Matches:"), metrics.height()));
    EXPECT_EQ(style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, box), QRect(0, 8, 120, 52));
    EXPECT_EQ(box->contentsRect(), QRect(1, 9, 118, 50));
}

} // namespace
