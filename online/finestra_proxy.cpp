#include "online/finestra_proxy.h"

#include "core/app.h"
#include "core/credential_store.h"
#include "framework/binder.h"
#include "framework/picture.h"
#include "framework/seams.h"
#include "logic/builtin_data.h"
#include "logic/database_rows.h"
#include "logic/text.h"

#include <QLineEdit>
#include <QPointer>

namespace {

const std::vector<fw::ControlSpec>& proxyLayout()
{
    // clang-format off
    static const std::vector<fw::ControlSpec> layout = {
        {.name = "Messaggio", .kind = fw::Kind::StaticText, .left = 62, .top = 9, .width = 324, .height = 57,
         .text = "Se ti connetti ad Internet tramite un server proxy inserisci qui il suo indirizzo ed il nome e la "
                 "password per l'autenticazione.",
         .textSize = 12, .bold = 1, .textAlign = 0, .multiline = true, .textColor = "#000000", .events = "Open"},
        {.name = "Canvas1", .kind = fw::Kind::Canvas, .left = 14, .top = 16, .width = 32, .height = 32,
         .picture = "InternetBig", .events = "Paint"},
        {.name = "GroupBox1", .kind = fw::Kind::GroupBox, .left = 62, .top = 65, .width = 324, .height = 135,
         .text = " ", .textSize = 12, .bold = 0},
        {.name = "ProxyChk", .kind = fw::Kind::CheckBox, .left = 72, .top = 64, .width = 87, .height = 20,
         .text = "Usa Proxy:", .textSize = 12, .bold = 0, .events = "Open,Action"},
        {.name = "StaticText4", .kind = fw::Kind::StaticText, .left = 33, .top = 92, .width = 100, .height = 20,
         .text = "Indirizzo:", .textSize = 12, .bold = 0, .textAlign = 2, .textColor = "#000000", .events = "Open"},
        {.name = "ProxyField", .kind = fw::Kind::EditField, .left = 137, .top = 91, .width = 240, .height = 21,
         .text = "", .textSize = 12, .bold = 0, .limitText = 0, .enabled = false, .events = "Open"},
        {.name = "StaticText1", .kind = fw::Kind::StaticText, .left = 137, .top = 110, .width = 220, .height = 20,
         .text = "Esempio: proxy.example.com:8080", .textSize = 10, .bold = 0, .textAlign = 0,
         .textColor = "#000000", .events = "Open"},
        {.name = "StaticText2", .kind = fw::Kind::StaticText, .left = 103, .top = 136, .width = 100, .height = 20,
         .text = "Utente:", .textSize = 12, .bold = 0, .textAlign = 2, .textColor = "#000000", .events = "Open"},
        {.name = "UsernameField", .kind = fw::Kind::EditField, .left = 206, .top = 135, .width = 170, .height = 21,
         .text = "", .textSize = 12, .bold = 0, .limitText = 0, .enabled = false, .events = "Open"},
        {.name = "StaticText3", .kind = fw::Kind::StaticText, .left = 103, .top = 167, .width = 100, .height = 20,
         .text = "Password:", .textSize = 12, .bold = 0, .textAlign = 2, .textColor = "#000000"},
        {.name = "PasswordField", .kind = fw::Kind::EditField, .left = 206, .top = 166, .width = 170, .height = 21,
         .text = "", .textSize = 12, .bold = 0, .limitText = 0, .password = true, .enabled = false,
         .events = "Open"},
        {.name = "BottoneAnnulla", .kind = fw::Kind::PushButton, .left = 224, .top = 217, .width = 70, .height = 20,
         .text = "Annulla", .textSize = 12, .bold = 0, .events = "Open,Action"},
        {.name = "BottoneSi", .kind = fw::Kind::PushButton, .left = 309, .top = 217, .width = 70, .height = 20,
         .text = "OK", .textSize = 12, .bold = 0, .events = "Open,Action"},
    };
    // clang-format on
    return layout;
}

// The settings row joins its fields with a separator and holds one line: an
// address or user name holding either would split it on the next start.
bool fitsTheSettingsRow(const QString& text)
{
    return fw::InStr(text, db::kFieldSeparator) == 0 && fw::InStr(text, fw::Chr(13)) == 0
           && fw::InStr(text, fw::Chr(10)) == 0 && fw::InStr(text, fw::Chr(9)) == 0;
}

// What the dialog says, in each edition: English where the dialog is.
struct Texts {
    const char* refusal;
    // %1 the settings row's bytes with the fields typed, %2 the most the
    // file holds in a row.
    const char* tooLong;
};

const Texts kItalian = {
    .refusal = "L'indirizzo del proxy e il nome utente non possono contenere \"<->\", "
               "un ritorno a capo o una tabulazione.",
    .tooLong = "L'indirizzo del proxy, il nome utente e la password sono troppo lunghi insieme: il database dei "
               "risultati li conserva in una riga, che con essi sarebbe di %1 byte, e non ne può leggere una di "
               "oltre %2.",
};

const Texts kEnglish = {
    .refusal = "The proxy address and the user name cannot contain \"<->\", a line break or a tab.",
    .tooLong = "The proxy address, user name and password are too long together: the results database keeps them "
               "in one row, which would take %1 bytes with them, and it cannot read a row of more than %2.",
};

const Texts& TextsFor(const App& app)
{
    return app.InEnglish() ? kEnglish : kItalian;
}

QString refusalText()
{
    return QString::fromUtf8(TextsFor(TheApp()).refusal);
}

QString tooLongText(qint64 rowBytes)
{
    return QString::fromUtf8(TextsFor(TheApp()).tooLong)
        .arg(QString::number(rowBytes), QString::number(core::kLongestRowBytes));
}

} // namespace

FinestraProxy::FinestraProxy() = default;

void FinestraProxy::Layout(fw::WindowSettings& settings)
{
    settings.title = "Impostazioni Proxy...";
    settings.width = 399;
    settings.height = 246;
    settings.frame = fw::Frame::MovableModal;
    settings.placement = 0;
    settings.closeButton = false;
    settings.minimizeButton = false;
    settings.maximizeButton = false;
}

void FinestraProxy::CreateControls()
{
    buildControls(proxyLayout());
    BottoneSi()->setDefault(true);
    // Addresses and names read from the left, unlike the score fields.
    for (fw::EditField* field : {ProxyField(), UsernameField(), PasswordField()})
        field->lineEdit()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

std::span<const fw::Handler> FinestraProxy::EventHandlers() const
{
    // clang-format off
    static const fw::Handler handlers[] = {
        FW_HANDLER(FinestraProxy, Messaggio_Open),
        FW_HANDLER(FinestraProxy, Canvas1_Paint),
        FW_HANDLER(FinestraProxy, ProxyChk_Open),
        FW_HANDLER(FinestraProxy, ProxyChk_Action),
        FW_HANDLER(FinestraProxy, StaticText4_Open),
        FW_HANDLER(FinestraProxy, ProxyField_Open),
        FW_HANDLER(FinestraProxy, StaticText1_Open),
        FW_HANDLER(FinestraProxy, StaticText2_Open),
        FW_HANDLER(FinestraProxy, UsernameField_Open),
        FW_HANDLER(FinestraProxy, PasswordField_Open),
        FW_HANDLER(FinestraProxy, BottoneAnnulla_Open),
        FW_HANDLER(FinestraProxy, BottoneAnnulla_Action),
        FW_HANDLER(FinestraProxy, BottoneSi_Open),
        FW_HANDLER(FinestraProxy, BottoneSi_Action),
    };
    // clang-format on
    return handlers;
}

// ---- Opening: the English texts and the fields loaded from the settings.

void FinestraProxy::Event_Open()
{
    if (TheApp().InEnglish())
        setTitle("Proxy Settings...:");
    ShowCaptionsAsFields();
    // The first field in use: the address, or the box that turns it on.
    setFirstFocus(ProxyField()->enabled() ? static_cast<fw::Control*>(ProxyField()) : ProxyChk());
}

// A caption looks as enabled as the field it names.
void FinestraProxy::ShowCaptionsAsFields()
{
    StaticText4()->setEnabled(ProxyField()->enabled());
    StaticText1()->setEnabled(ProxyField()->enabled());
    StaticText2()->setEnabled(UsernameField()->enabled());
    StaticText3()->setEnabled(PasswordField()->enabled());
}

void FinestraProxy::Messaggio_Open()
{
    if (TheApp().InEnglish())
        Messaggio()->setText("If you connect to the internet using a proxy server, insert its address, port and if "
                             "required, your username ad password.");
}

void FinestraProxy::ProxyChk_Open()
{
    if (TheApp().InEnglish())
        ProxyChk()->setCaption("Use Proxy:");
}

void FinestraProxy::StaticText4_Open()
{
    if (TheApp().InEnglish())
        StaticText4()->setText("Address:");
}

void FinestraProxy::StaticText1_Open()
{
    if (TheApp().InEnglish())
        StaticText1()->setText("Example: proxy.example.com:8080");
}

void FinestraProxy::StaticText2_Open()
{
    if (TheApp().InEnglish())
        StaticText2()->setText("Username:");
}

void FinestraProxy::BottoneAnnulla_Open()
{
    if (TheApp().InEnglish())
        BottoneAnnulla()->setCaption("Cancel");
}

void FinestraProxy::BottoneSi_Open()
{
}

void FinestraProxy::ProxyField_Open()
{
    const App& app = TheApp();
    if (app.ProxyServer.isEmpty())
        return;
    ProxyField()->setText(app.ProxyServer);
    ProxyField()->setEnabled(true);
    // Checking the box runs its action, which enables all three fields.
    ProxyChk()->setValue(true);
}

void FinestraProxy::UsernameField_Open()
{
    const App& app = TheApp();
    if (app.ProxyUserName.isEmpty())
        return;
    UsernameField()->setText(app.ProxyUserName);
    UsernameField()->setEnabled(true);
}

void FinestraProxy::PasswordField_Open()
{
    App& app = TheApp();
    // A password still on its way from the credential store fills the field
    // when it comes, unless the user has typed one or turned the proxy off
    // meanwhile (OK would otherwise store the empty field over it), or has
    // typed another proxy or user name, whom it does not belong to.
    if (app.ProxyPasswordAwaited()) {
        QPointer<FinestraProxy> self(this);
        app.WhenProxyPasswordKnown([self] {
            if (self && !self->isClosed() && self->ProxyChk()->value() && self->PasswordField()->text().isEmpty()
                && core::ProxyPasswordKey(self->ProxyField()->text(), self->UsernameField()->text())
                       == TheApp().ProxyPasswordKeyNow())
                self->PasswordField_Open();
        });
    }
    if (app.ProxyPassword.isEmpty())
        return;
    PasswordField()->setText(app.ProxyPassword);
    PasswordField()->setEnabled(true);
}

void FinestraProxy::Canvas1_Paint(fw::Graphics& g)
{
    g.DrawPicture(NamedPicture("InternetBig"), 0, 0);
}

// ---- The check box and the buttons.

void FinestraProxy::ProxyChk_Action()
{
    const bool on = ProxyChk()->value();
    for (fw::EditField* field : {ProxyField(), UsernameField(), PasswordField()}) {
        field->setEnabled(on);
        // What is cleared does not come back when the box is checked again.
        if (!on)
            field->setText(QString());
    }
    ShowCaptionsAsFields();
}

void FinestraProxy::BottoneSi_Action()
{
    const QString address = ProxyField()->text();
    const QString userName = UsernameField()->text();
    const QString password = PasswordField()->text();
    if (!fitsTheSettingsRow(address) || !fitsTheSettingsRow(userName)) {
        fw::ShowMessage(refusalText());
        return;
    }
    App& app = TheApp();
    // Counted with the password in the row, where it goes when no
    // credential store takes it: a row the file cannot read would cost the
    // next start the whole file.
    const qint64 rowBytes = app.SettingsRowBytes(address, userName, password);
    if (rowBytes > core::kLongestRowBytes) {
        fw::ShowMessage(tooLongText(rowBytes));
        return;
    }
    app.ProxyServer = address;
    app.ProxyUserName = userName;
    app.ProxyPassword = password;
    app.SegnaModificato();
    finish();
}

void FinestraProxy::BottoneAnnulla_Action()
{
    finish();
}

// ---- Closing: only OK and Cancel end the dialog.

void FinestraProxy::finish()
{
    finishing_ = true;
    close();
}

bool FinestraProxy::Event_CancelClose(bool appQuitting)
{
    (void)appQuitting;
    // The window manager's close (there is no close box) does nothing.
    return !finishing_;
}
