#include "framework/desktop.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QUrl>

namespace fw::desktop {

bool AskYesNo(const QString& text, bool yesIsDefault)
{
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), text,
                    QMessageBox::Yes | QMessageBox::No);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(yesIsDefault ? QMessageBox::Yes : QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void ShowMessage(const QString& text)
{
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QString AskSavePath(const QString& proposedName)
{
    return QFileDialog::getSaveFileName(nullptr, QString(), QDir::home().filePath(proposedName));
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

} // namespace fw::desktop
