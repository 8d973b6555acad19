// The proxy password on the accessibility bus, where every client of the
// session hears what the program sends: typed, pasted, deleted and refilled
// from a real credential store (gnome-keyring on the test's session bus,
// started by with_accessibility_bus.sh --keyring), no event and no answer
// of the password field carries a character of it, and each character typed
// or deleted is still told, as its mask. Runs inside the wrapper; elsewhere
// it is skipped.
#include "accessibility_bus.h"
#include "bus_recorder.h"
#include "core/credential_store.h"
#include "framework/accessibility_filter.h"
#include "framework/accessible_line_edit.h"
#include "logic/database_rows.h"
#include "online/finestra_proxy.h"
#include "support/private_keyring.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace {

using mainwindowtest::AccessibilityBus;
using mainwindowtest::BusObject;
using mainwindowtest::BusRecorder;

// Characters no other text of the program holds: one found anywhere on
// the bus is the password's.
const QString kKept = QString::fromUtf8("ŊœǮ");  // in the store before the start
const QString kTyped = QString::fromUtf8("þøß"); // typed key by key
const QString kPasted = QString::fromUtf8("Ħŧ"); // pasted with Ctrl+V

const QString kServer = "proxy.example:3128";

// A key typed into the field as the keyboard types it.
void typeCharacter(QLineEdit* edit, QChar c)
{
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(edit, &press);
    QApplication::sendEvent(edit, &release);
}

// The characters of every password of the test found in a text.
QString secretsIn(const QString& text)
{
    QString found;
    for (const QChar c : text)
        if ((kKept + kTyped + kPasted).contains(c))
            found += c;
    return found;
}
const QString kUser = "reader";

class AccessibilityBusPassword : public AccessibilityBus {
protected:
    void SetUp() override
    {
        AccessibilityBus::SetUp();
        if (IsSkipped())
            return;
        if (!testsupport::InPrivateKeyring() || !daemon.known())
            GTEST_SKIP() << "needs gnome-keyring on the test's session bus: with_accessibility_bus.sh --keyring";
    }
    void TearDown() override
    {
        if (dialog)
            dialog->BottoneAnnulla()->push();
        if (testsupport::InPrivateKeyring()) {
            daemon.letGoOn();
            testsupport::StoreKeep(core::ProxyPasswordKey(kServer, kUser), "");
        }
        AccessibilityBus::TearDown();
    }

    // Every answer a reader may ask the field for that could hold its text.
    QStringList answersOf(const BusObject& field, int length)
    {
        QStringList answers = {name(field), description(field), textOf(field)};
        const QString text = "org.a11y.atspi.Text";
        for (int offset = 0; offset <= length; ++offset) {
            const auto character = char32_t(call(field, text, "GetCharacterAtOffset", {offset}).toUInt());
            answers << QString::fromUcs4(&character, 1);
            for (uint granularity = 0; granularity < 5; ++granularity) {
                QDBusMessage ask = QDBusMessage::createMethodCall(field.service, field.path, text, "GetStringAtOffset");
                ask << offset << granularity;
                answers << this->ask(ask, false).arguments().value(0).toString(); // newer than some bridges
            }
            for (const char* method : {"GetTextAtOffset", "GetTextBeforeOffset", "GetTextAfterOffset"})
                for (uint boundary = 0; boundary < 7; ++boundary) {
                    QDBusMessage ask = QDBusMessage::createMethodCall(field.service, field.path, text, method);
                    ask << offset << boundary;
                    answers << this->ask(ask).arguments().value(0).toString();
                }
        }
        return answers;
    }

    // The field's text as a reader asks for it, whole: its length and its
    // characters, checked to agree, and its one attribute run.
    QString shownText(const BusObject& field)
    {
        const QString text = textOf(field);
        EXPECT_EQ(property(field, "org.a11y.atspi.Text", "CharacterCount").toInt(), text.size());
        QDBusMessage run =
            QDBusMessage::createMethodCall(field.service, field.path, "org.a11y.atspi.Text", "GetAttributeRun");
        run << 0 << false;
        const QList<QVariant> answer = ask(run).arguments();
        EXPECT_EQ(answer.value(2).toInt(), text.size());
        return text;
    }

    // The text events of the field since the first `from` signals.
    std::vector<BusRecorder::Signal> textEvents(const BusObject& field, size_t from) const
    {
        std::vector<BusRecorder::Signal> found;
        for (const BusRecorder::Signal& s : recorder.from(from))
            if (s.path == field.path && s.member == "TextChanged")
                found.push_back(s);
        return found;
    }

    // Waits until the field has told `count` text events of `kind` since
    // `from`; gives them.
    std::vector<BusRecorder::Signal> waitForText(const BusObject& field, size_t from, const QString& kind, size_t count)
    {
        std::vector<BusRecorder::Signal> told;
        const bool heard = testsupport::waitUntil([&] {
            told.clear();
            for (const BusRecorder::Signal& s : textEvents(field, from))
                if (s.kind == kind)
                    told.push_back(s);
            return told.size() >= count;
        });
        EXPECT_TRUE(heard) << count << " " << kind.toStdString() << " events, heard " << told.size();
        return told;
    }

    FinestraProxy* openProxyDialog()
    {
        app->chooseMenuItem("SetProxy");
        dialog = fw::Windows::find<FinestraProxy>();
        EXPECT_NE(dialog, nullptr);
        if (dialog) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog->frameWidget()));
        }
        return dialog;
    }

    testsupport::KeyringDaemon daemon;
    BusRecorder recorder;
    QPointer<FinestraProxy> dialog;
};

// The password the store answers after the dialog has shown fills the field
// in one event of mask characters; each key typed is one event of one mask
// character, as is each Backspace; a paste, and select-all with Delete, tell
// as many masks as characters; the field's name is its caption, its text
// reads as one mask per character (a reader can tell a password is there,
// and its length) and nothing it answers holds a character of the password.
// Reopened, the dialog fills the field from the store's answer again, told
// and read the same way. Nothing the
// program sends anywhere on the bus holds a character of any of them.
TEST_F(AccessibilityBusPassword, NoEventOrAnswerOfThePasswordFieldCarriesItsCharacters)
{
    const QString key = core::ProxyPasswordKey(kServer, kUser);
    ASSERT_TRUE(testsupport::StoreKeep(key, kKept));
    writeDatabase({{db::kSettingsRow, "1<->0<->" + kServer + "<->" + kUser + "<->"}});
    // The store holds its answer until the dialog is up.
    ASSERT_TRUE(daemon.stop());
    Window1* listening = startListening();
    ASSERT_NE(listening, nullptr);
    ASSERT_TRUE(recorder.listen(*bus_));
    ASSERT_EQ(recorder.hearEverything(*listening->Risultato(0)->widget()), service_);
    ASSERT_TRUE(app->ProxyPasswordAwaited());

    const size_t opened = recorder.count();
    ASSERT_NE(openProxyDialog(), nullptr);
    QLineEdit* edit = dialog->PasswordField()->lineEdit();
    const BusObject field = objectOf(edit);
    EXPECT_EQ(edit->text(), "");
    daemon.letGoOn();
    ASSERT_TRUE(testsupport::waitUntil([&] { return edit->text() == kKept; }, testsupport::kStoreAnswerMs));
    const std::vector<BusRecorder::Signal> refilled = waitForText(field, opened, "insert", 1);
    ASSERT_EQ(refilled.size(), 1u);
    const QString mask = refilled[0].texts.value(1).left(1);
    EXPECT_EQ(refilled[0].texts.value(1), QString(kKept.size(), mask.at(0)));
    EXPECT_TRUE(secretsIn(mask).isEmpty());
    EXPECT_EQ(shownText(field), QString(kKept.size(), mask.at(0)));

    // Typed, key by key, after the kept password.
    edit->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(testsupport::waitUntil([&] { return edit->hasFocus(); }));
    edit->end(false);
    for (int i = 0; i < kTyped.size(); ++i) {
        const size_t before = recorder.count();
        typeCharacter(edit, kTyped.at(i));
        ASSERT_EQ(edit->text(), kKept + kTyped.left(i + 1));
        const std::vector<BusRecorder::Signal> told = waitForText(field, before, "insert", 1);
        ASSERT_EQ(told.size(), 1u) << "key " << i;
        EXPECT_EQ(told[0].texts.value(1), mask) << "key " << i;
        EXPECT_EQ(told[0].detail1, kKept.size() + i) << "where it went";
    }
    size_t before = recorder.count();
    // On a display the keys arrive through the window system.
    QTest::keyClick(edit, Qt::Key_Backspace);
    ASSERT_TRUE(testsupport::waitUntil([&] { return edit->text() == kKept + kTyped.left(2); }));
    std::vector<BusRecorder::Signal> told = waitForText(field, before, "delete", 1);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].texts.value(1), mask);

    before = recorder.count();
    QGuiApplication::clipboard()->setText(kPasted);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(testsupport::waitUntil([&] { return edit->text() == kKept + kTyped.left(2) + kPasted; }));
    told = waitForText(field, before, "insert", 1);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].texts.value(1), QString(kPasted.size(), mask.at(0)));

    // What a reader asks of the field, full.
    EXPECT_EQ(name(field), "Password");
    EXPECT_EQ(shownText(field), QString(edit->text().size(), mask.at(0)));
    for (const QString& answer : answersOf(field, edit->text().size()))
        EXPECT_EQ(secretsIn(answer), "") << answer.toStdString();

    before = recorder.count();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(testsupport::waitUntil([&] { return edit->selectedText().size() == edit->text().size(); }));
    QTest::keyClick(edit, Qt::Key_Delete);
    ASSERT_TRUE(testsupport::waitUntil([&] { return edit->text().isEmpty(); }));
    told = waitForText(field, before, "delete", 1);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].texts.value(1), QString(kKept.size() + 2 + kPasted.size(), mask.at(0)));

    // Reopened: the store's answer, known now, fills the new dialog's field.
    dialog->BottoneAnnulla()->push();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !dialog; }));
    ASSERT_NE(openProxyDialog(), nullptr);
    EXPECT_EQ(dialog->PasswordField()->text(), kKept);
    const BusObject again = objectOf(dialog->PasswordField()->lineEdit());
    EXPECT_EQ(shownText(again), QString(kKept.size(), mask.at(0)));
    for (const QString& answer : answersOf(again, kKept.size()))
        EXPECT_EQ(secretsIn(answer), "") << answer.toStdString();

    // Nothing anywhere on the bus held a character of a password.
    for (const BusRecorder::Signal& s : recorder.all())
        for (const QString& text : s.texts)
            EXPECT_EQ(secretsIn(text), "")
                << s.member.toStdString() << " " << s.kind.toStdString() << " " << s.path.toStdString();
}

// Every line edit that hides what is typed, made anywhere: the modes that
// draw masks tell masks, one per character, for a key typed and for a text
// the program sets over it; the one that draws nothing tells no text change
// at all; a plain field still tells its text.
TEST_F(AccessibilityBus, AFieldThatHidesItsTextTellsMasksOrNothingWhateverMadeIt)
{
    bus_ = std::make_unique<QDBusConnection>(connectToAccessibilityBus());
    ASSERT_TRUE(bus_->isConnected());
    BusRecorder recorder;
    ASSERT_TRUE(recorder.listen(*bus_));
    fw::FilterAccessibilityEvents(); // as the application object does when made
    fw::DescribeLineEdits();
    const struct {
        QLineEdit::EchoMode mode;
        const char* name;
        bool tellsText;
        bool tellsMasks;
    } cases[] = {
        {QLineEdit::Normal, "normal", true, false},
        {QLineEdit::Password, "password", false, true},
        {QLineEdit::PasswordEchoOnEdit, "password shown while edited", false, true},
        {QLineEdit::NoEcho, "no echo", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit edit;
        edit.setEchoMode(c.mode);
        edit.resize(200, 24);
        edit.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
        ASSERT_FALSE(recorder.hearEverything(edit).isEmpty());
        const QString path = objectOf(&edit).path;
        const size_t from = recorder.count();
        edit.setFocus();
        typeCharacter(&edit, kTyped.at(0));
        edit.setText(kKept);
        ASSERT_EQ(edit.text(), kKept);
        // Signals come in the order sent: once this one is heard, all are
        // (the probe's were of the description).
        edit.setAccessibleName("done");
        ASSERT_TRUE(testsupport::waitUntil([&] {
            for (const BusRecorder::Signal& s : recorder.from(from))
                if (s.path == path && s.kind == "accessible-name")
                    return true;
            return false;
        }));
        QStringList inserted;
        for (const BusRecorder::Signal& s : recorder.from(from))
            if (s.path == path && s.member == "TextChanged" && s.kind == "insert")
                inserted << s.texts.value(1);
        if (c.tellsText) {
            EXPECT_EQ(inserted, (QStringList{kTyped.left(1), kKept}));
        } else if (c.tellsMasks) {
            ASSERT_EQ(inserted.size(), 2);
            const QChar mask = inserted[0].at(0);
            EXPECT_EQ(inserted, (QStringList{QString(mask), QString(kKept.size(), mask)}));
            EXPECT_EQ(secretsIn(mask), "");
        } else {
            EXPECT_EQ(inserted, QStringList{});
        }
        if (c.tellsText)
            continue;
        for (const BusRecorder::Signal& s : recorder.from(from))
            for (const QString& text : s.texts)
                EXPECT_EQ(secretsIn(text), "") << s.member.toStdString() << " " << s.kind.toStdString();
    }
}

} // namespace
