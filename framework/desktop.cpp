#include "framework/desktop.h"

#include "framework/accessible_items.h"
#include "framework/pushbutton.h"
#include "framework/window.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QUrl>

namespace fw::desktop {

namespace {

// A message box is an alert to assistive technology: a question or a
// message that wants an answer at once, its text told with its title, a
// place in it said as a place (as is the label that shows the text).
class MessageBoxAccessible : public QAccessibleWidget {
public:
    explicit MessageBoxAccessible(QMessageBox* box) : QAccessibleWidget(box, QAccessible::AlertMessage) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description)
            return SpokenText(static_cast<QMessageBox*>(widget())->text());
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* messageBoxAccessible(const QString&, QObject* object)
{
    auto* box = qobject_cast<QMessageBox*>(object);
    return box ? new MessageBoxAccessible(box) : nullptr;
}

void TellMessageBoxesAsAlerts()
{
    QAccessible::installFactory(messageBoxAccessible); // Qt keeps one of each
}

// Message boxes and file dialogs belong to the main window: the window
// manager opens them over it.
QWidget* owner()
{
    Window* window = Window::dialogOwner();
    return window ? window->frameWidget() : nullptr;
}

// The keyboard answers a message box as it answers the program's windows:
// it opens with the focus on its default button, Return presses that button
// wherever the focus is (no other button becomes the default on taking the
// focus), and Space presses the focused one. Its buttons look as the push
// buttons do. A place in its text is said as a place.
void prepareButtons(QMessageBox& box, QMessageBox::StandardButton defaultButton)
{
    const QString spoken = SpokenText(box.text());
    if (auto* label = box.findChild<QLabel*>("qt_msgbox_label"); label && spoken != box.text())
        label->setAccessibleName(spoken);
    for (QAbstractButton* button : box.buttons()) {
        button->setStyle(PushButtonStyle());
        if (auto* push = qobject_cast<QPushButton*>(button))
            push->setAutoDefault(false);
    }
    box.setDefaultButton(defaultButton);
}

} // namespace

bool AskYesNo(const QString& text, bool yesIsDefault)
{
    TellMessageBoxesAsAlerts();
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), text,
                    QMessageBox::Yes | QMessageBox::No, owner());
    box.setTextFormat(Qt::PlainText);
    prepareButtons(box, yesIsDefault ? QMessageBox::Yes : QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void ShowMessage(const QString& text)
{
    TellMessageBoxesAsAlerts();
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), text, QMessageBox::Ok, owner());
    box.setTextFormat(Qt::PlainText);
    prepareButtons(box, QMessageBox::Ok);
    box.exec();
}

QString AskSavePath(const QString& proposedName)
{
    return QFileDialog::getSaveFileName(owner(), QString(), QDir::home().filePath(proposedName));
}

void OpenInBrowser(const QString& url)
{
    QDesktopServices::openUrl(QUrl(url));
}

void SetClipboardText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

QString ClipboardText()
{
    return QGuiApplication::clipboard()->text();
}

double RandomNumber()
{
    return QRandomGenerator::global()->generateDouble();
}

bool ShowsNoWindows()
{
    return QGuiApplication::platformName() == "offscreen";
}

} // namespace fw::desktop
