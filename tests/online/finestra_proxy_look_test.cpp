// How the proxy dialog looks and answers the keyboard: fields and their
// captions look disabled while the box is unchecked; the check box stands
// clear of the frame it captions; Return presses OK wherever the focus is,
// Space the focused button, Escape none.
#include "core/app.h"
#include "online/finestra_proxy.h"
#include "online_dialog.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

namespace {

class ProxyLook : public onlinetest::OnlineDialogTest<FinestraProxy> {
protected:
    ProxyLook() : OnlineDialogTest("SetProxy") {}
    // The dialog's content as a display of that many pixels per unit shows it.
    static QImage shown(FinestraProxy& d, qreal ratio)
    {
        QImage image(d.content()->size() * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        d.content()->render(&image);
        image.setDevicePixelRatio(1);
        return image;
    }
};

} // namespace

// With the box unchecked the three fields show the window's grey behind a
// greyed text, and their captions are greyed with them; checked, fields and
// captions look enabled again.
TEST_F(ProxyLook, DisabledFieldsAndTheirCaptionsLookDisabled)
{
    start("EN");
    FinestraProxy& d = openDialog();
    const QPalette& style = QApplication::palette();
    const auto look = [&](bool enabled) {
        for (fw::EditField* field : {d.ProxyField(), d.UsernameField(), d.PasswordField()}) {
            SCOPED_TRACE(field->name().toStdString());
            EXPECT_EQ(field->enabled(), enabled);
            const QImage image = field->widget()->grab().toImage();
            EXPECT_EQ(QColor(image.pixel(5, image.height() / 2)),
                      enabled ? QColor(Qt::white) : style.color(QPalette::Disabled, QPalette::Window));
        }
        for (fw::StaticText* caption : {d.StaticText4(), d.StaticText2(), d.StaticText3()}) {
            SCOPED_TRACE(caption->name().toStdString());
            EXPECT_EQ(caption->widget()->isEnabled(), enabled);
            const QColor ink = caption->widget()->palette().color(enabled ? QPalette::Active : QPalette::Disabled,
                                                                  QPalette::WindowText);
            EXPECT_EQ(ink == QColor(Qt::black), enabled);
        }
    };
    look(false);
    d.ProxyChk()->setValue(true);
    look(true);
    d.ProxyChk()->setValue(false);
    look(false);
}

// The group box's top edge runs behind the check box that captions it: at
// one and two pixels per unit no pixel of the frame shows through its
// caption, while it shows on either side.
TEST_F(ProxyLook, TheCheckBoxStandsClearOfTheFrameItCaptions)
{
    start("EN");
    FinestraProxy& d = openDialog();
    const QColor frame(0xb4, 0xb4, 0xb4);
    const int edge = d.GroupBox1()->top() + 8; // the frame's top, in the window
    const QRect box(d.ProxyChk()->left(), d.ProxyChk()->top(), d.ProxyChk()->width(), d.ProxyChk()->height());
    for (qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage image = shown(d, ratio);
        const int row = qRound(edge * ratio);
        int inCaption = 0, beside = 0;
        for (int x = 0; x < image.width(); ++x) {
            const bool isFrame = QColor(image.pixel(x, row)) == frame;
            const int logical = int(x / ratio);
            if (logical >= box.left() && logical <= box.right())
                inCaption += isFrame;
            else if (logical > box.right() + 4 && logical < d.GroupBox1()->left() + d.GroupBox1()->width() - 8)
                beside += isFrame;
        }
        EXPECT_EQ(inCaption, 0);
        EXPECT_GT(beside, 100 * ratio);
    }
}

// Return presses the default OK wherever the focus is, Cancel's too; Space
// presses the focused Cancel, which ends the dialog and changes nothing.
// Escape, wherever the focus is, presses no button.
TEST_F(ProxyLook, ReturnPressesOkSpaceTheFocusedButtonEscapeNone)
{
    start("EN");
    app->ProxyServer = "proxy.example";
    for (Qt::Key press : {Qt::Key_Space, Qt::Key_Return}) {
        SCOPED_TRACE(press);
        FinestraProxy& d = openDialog();
        d.frameWidget()->activateWindow();
        QApplication::setActiveWindow(d.frameWidget());
        for (QWidget* focus : {d.ProxyChk()->widget(), d.BottoneAnnulla()->widget(), d.BottoneSi()->widget()}) {
            focus->setFocus(Qt::TabFocusReason);
            QTest::keyClick(focus, Qt::Key_Escape);
            EXPECT_FALSE(d.isClosed());
        }
        d.ProxyField()->setText("other.example");
        d.BottoneAnnulla()->widget()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(d.BottoneAnnulla()->widget(), press);
        ASSERT_TRUE(waitClosed());
        const bool stored = press == Qt::Key_Return;
        EXPECT_EQ(app->ProxyServer, stored ? "other.example" : "proxy.example");
        EXPECT_EQ(app->DatiModificati, stored);
    }
}
