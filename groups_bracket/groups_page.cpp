// Groups page: the group switch, the score fields, the group-order popups,
// English captions and geometry, the group buttons' and the match rows'
// pictures, and the handlers that change nothing.
#include "main_window/window1.h"

#include "core/app.h"
#include "groups_bracket/group_score_fields.h"

void Window1::GroupBox1_Open()
{
    if (InEnglish())
        GroupBox1()->setCaption("Groups:");
}

void Window1::GroupBox2_Open()
{
    // One pixel narrower in either language.
    GroupBox2()->setWidth(GroupBox2()->width() - 1);
    if (InEnglish())
        GroupBox2()->setCaption("Matches:");
}

void Window1::TestoPrimo_Open()
{
    if (InEnglish())
        TestoPrimo()->setText("1° Place:");
}

void Window1::TestoSecondo_Open()
{
    if (InEnglish())
        TestoSecondo()->setText("2° Place:");
}

// The right-hand labels and popups move left to make room for the wider
// English popups.
void Window1::TestoTerzo_Open()
{
    if (!InEnglish())
        return;
    TestoTerzo()->setText("3° Place:");
    TestoTerzo()->setLeft(TestoTerzo()->left() - 20);
}

void Window1::TestoQuarto_Open()
{
    if (!InEnglish())
        return;
    TestoQuarto()->setText("4° Place:");
    TestoQuarto()->setLeft(TestoQuarto()->left() - 20);
}

void Window1::MenuClassifica_Open(int index)
{
    if (!InEnglish())
        return;
    fw::PopupMenu* popup = MenuClassifica(index);
    popup->setWidth(popup->width() + 20);
    if (index == 2 || index == 3)
        popup->setLeft(popup->left() - 20);
}

void Window1::TastoGruppo_Paint(int index, fw::Graphics& g)
{
    static const char* const selected[] = {"AP", "BP", "CP", "DP"};
    static const char* const notSelected[] = {"AN", "BN", "CN", "DN"};
    if (index < 0 || index > 3)
        return;
    const bool shown = TheApp().GruppoAttivo == index + 1;
    g.DrawPicture(NamedPicture(shown ? selected[index] : notSelected[index]), 0, 0);
}

void Window1::Bandiera_Paint(int index, fw::Graphics& g)
{
    // Flag 2k shows the home team of match k (label 3k + 1), flag 2k + 1 the
    // away team (label 3k + 2).
    PaintFlagOf(Testo(index + index / 2 + 1), g);
}

void Window1::ImmaginePallone_Paint(int index, fw::Graphics& g)
{
    (void)index;
    g.DrawPicture(NamedPicture("Pallone"), 0, 0);
}

// The switch happens on the press itself. Pressing the group already shown
// writes it back and loads it again all the same.
bool Window1::TastoGruppo_MouseDown(int index, int x, int y)
{
    (void)x, (void)y;
    App& app = TheApp();
    app.AggiornaDatiGruppo(app.GruppoAttivo);
    app.GruppoAttivo = index + 1;
    refreshRect(30, 71, 48, 305);
    app.LeggiDatiGruppo(app.GruppoAttivo);
    app.DisegnaBandiereGruppo();
    app.ScriviRigaImpostazioni();
    app.SegnaModificato();
    ConvertiOrarioIncontri();
    for (int j = 0; j <= 11; ++j)
        Bandiera(j)->refresh();
    return false;
}

void Window1::MenuClassifica_Change(int index)
{
    (void)index;
    App& app = TheApp();
    // The program's own refill of the popups.
    if (app.DisabilitaSensibilitaMenuQualifiche)
        return;
    app.SegnaClassificaScelta();
    app.AggiornaDatiGruppo(app.GruppoAttivo);
}

// A typed key replaces the whole score.
void Window1::Risultato_GotFocus(int index)
{
    Risultato(index)->selectAll();
}

// Every key but Tab marks the data changed, also one that changes nothing;
// no key is swallowed.
bool Window1::Risultato_KeyDown(int index, const QString& key)
{
    (void)index;
    if (key.isEmpty() || key.at(0).unicode() != 9)
        TheApp().SegnaRisultatoGruppoModificato();
    return false;
}

// Shows nothing; from now on an edit made without a key marks the data too.
void Window1::Risultato_Open(int index)
{
    groupscores::WatchEdits(*Risultato(index));
}

bool Window1::Risultato_MouseDown(int index, int x, int y)
{
    (void)index, (void)x, (void)y;
    return false;
}

void Window1::Risultato_MouseUp(int index, int x, int y)
{
    (void)index, (void)x, (void)y;
}
void Window1::Testo_Open(int index)
{
    (void)index;
}
