#pragma once
// The main window: a four-page tab panel holding every other control. The
// controls come from the layout tables; this class names them, owns the
// handlers their events are bound to and the window's own properties.
//
// Handlers are named <Control>_<Event>. A control array shares one handler
// per event, which receives the element's index first.
#include "framework/labeltable.h"
#include "framework/listbox.h"
#include "framework/picture.h"
#include "framework/window.h"
#include "main_window/layout.h"

#include <QString>
#include <QStringList>
#include <array>

namespace stats {
struct Figures;
}

class Window1 : public fw::Window {
public:
    Window1();

    // ---- Properties.
    // Unconverted texts of the seven knockout date labels (elements 0 to 6),
    // kept when the window opens; every later conversion starts from them.
    std::array<QString, 16> TestoDatatabelloneMemoria;
    // The flag picture being painted, shared by every flag canvas.
    const fw::Picture* Immagine = nullptr;
    // Statistics requests: the number of the latest (0 before the first),
    // and how many still await their result.
    int StatisticsLatestRequest() const { return statisticsLatestRequest_; }
    int StatisticsPending() const { return statisticsPending_; }

    // ---- Controls, by name; array elements by index (nullptr for an index
    // the array does not have).
    // On the window itself.
    fw::TabPanel* TabPanel1() const { return find<fw::TabPanel>("TabPanel1"); }

    // Groups page (page 0); the three time-zone arrays have element 1 on the bracket page.
    fw::GroupBox* GroupBox2() const { return find<fw::GroupBox>("GroupBox2"); }
    fw::StaticText* TestoPrimo() const { return find<fw::StaticText>("TestoPrimo"); }
    fw::StaticText* TestoSecondo() const { return find<fw::StaticText>("TestoSecondo"); }
    fw::PopupMenu* MenuClassifica(int index) const { return find<fw::PopupMenu>("MenuClassifica", index); }
    fw::StaticText* TestoTerzo() const { return find<fw::StaticText>("TestoTerzo"); }
    fw::StaticText* TestoQuarto() const { return find<fw::StaticText>("TestoQuarto"); }
    fw::GroupBox* GroupBox1() const { return find<fw::GroupBox>("GroupBox1"); }
    fw::Canvas* TastoGruppo(int index) const { return find<fw::Canvas>("TastoGruppo", index); }
    fw::EditField* Risultato(int index) const { return find<fw::EditField>("Risultato", index); }
    fw::StaticText* Trattino(int index) const { return find<fw::StaticText>("Trattino", index); }
    fw::StaticText* Testo(int index) const { return find<fw::StaticText>("Testo", index); }
    fw::Canvas* Bandiera(int index) const { return find<fw::Canvas>("Bandiera", index); }
    fw::Canvas* ImmaginePallone(int index) const { return find<fw::Canvas>("ImmaginePallone", index); }
    fw::Separator* Separator1(int index) const { return find<fw::Separator>("Separator1", index); }
    fw::EditField* CampoDiffFuso(int index) const { return find<fw::EditField>("CampoDiffFuso", index); }
    fw::BevelButton* tastoImpostaFuso(int index) const { return find<fw::BevelButton>("tastoImpostaFuso", index); }
    fw::StaticText* TestoDifferenzaFuso(int index) const { return find<fw::StaticText>("TestoDifferenzaFuso", index); }
    fw::BevelButton* BevelButton1() const { return find<fw::BevelButton>("BevelButton1"); }

    // Bracket page (page 1).
    fw::Rectangle* Sfondo(int index) const { return find<fw::Rectangle>("Sfondo", index); }
    fw::Canvas* BandieraQuarti(int index) const { return find<fw::Canvas>("BandieraQuarti", index); }
    fw::StaticText* QuartiSquadra(int index) const { return find<fw::StaticText>("QuartiSquadra", index); }
    fw::EditField* RisultatoQuarti(int index) const { return find<fw::EditField>("RisultatoQuarti", index); }
    fw::Rectangle* Rectangle9() const { return find<fw::Rectangle>("Rectangle9"); }
    fw::StaticText* TestoDatatabellone(int index) const { return find<fw::StaticText>("TestoDatatabellone", index); }
    fw::Line* Line25() const { return find<fw::Line>("Line25"); }
    fw::Line* Line26() const { return find<fw::Line>("Line26"); }
    fw::Line* Line27() const { return find<fw::Line>("Line27"); }
    fw::Rectangle* Rectangle10() const { return find<fw::Rectangle>("Rectangle10"); }
    fw::Line* Line28() const { return find<fw::Line>("Line28"); }
    fw::Line* Line29() const { return find<fw::Line>("Line29"); }
    fw::Line* Line30() const { return find<fw::Line>("Line30"); }
    fw::Rectangle* Rectangle11() const { return find<fw::Rectangle>("Rectangle11"); }
    fw::Line* Line31() const { return find<fw::Line>("Line31"); }
    fw::Line* Line32() const { return find<fw::Line>("Line32"); }
    fw::Line* Line33() const { return find<fw::Line>("Line33"); }
    fw::Rectangle* Rectangle12() const { return find<fw::Rectangle>("Rectangle12"); }
    fw::Line* Line34() const { return find<fw::Line>("Line34"); }
    fw::Line* Line35() const { return find<fw::Line>("Line35"); }
    fw::Line* Line36() const { return find<fw::Line>("Line36"); }
    fw::Canvas* BandieraSemiFinali(int index) const { return find<fw::Canvas>("BandieraSemiFinali", index); }
    fw::StaticText* SemifinaleSquadra(int index) const { return find<fw::StaticText>("SemifinaleSquadra", index); }
    fw::EditField* RisultatoSemiFinali(int index) const { return find<fw::EditField>("RisultatoSemiFinali", index); }
    fw::Rectangle* Rectangle14() const { return find<fw::Rectangle>("Rectangle14"); }
    fw::Line* Line44() const { return find<fw::Line>("Line44"); }
    fw::Line* Line45() const { return find<fw::Line>("Line45"); }
    fw::Line* Line46() const { return find<fw::Line>("Line46"); }
    fw::Rectangle* Rectangle15() const { return find<fw::Rectangle>("Rectangle15"); }
    fw::Line* Line47() const { return find<fw::Line>("Line47"); }
    fw::Line* Line48() const { return find<fw::Line>("Line48"); }
    fw::Line* Line49() const { return find<fw::Line>("Line49"); }
    fw::Canvas* BandieraFinale(int index) const { return find<fw::Canvas>("BandieraFinale", index); }
    fw::StaticText* FinaleSquadra(int index) const { return find<fw::StaticText>("FinaleSquadra", index); }
    fw::EditField* RisultatoFinale(int index) const { return find<fw::EditField>("RisultatoFinale", index); }
    fw::Rectangle* Rectangle13() const { return find<fw::Rectangle>("Rectangle13"); }
    fw::Line* Line43() const { return find<fw::Line>("Line43"); }
    fw::Line* Line50() const { return find<fw::Line>("Line50"); }
    fw::Line* Line51() const { return find<fw::Line>("Line51"); }
    fw::Canvas* Canvas2() const { return find<fw::Canvas>("Canvas2"); }
    fw::Canvas* Canvas3() const { return find<fw::Canvas>("Canvas3"); }
    fw::StaticText* StaticText8() const { return find<fw::StaticText>("StaticText8"); }
    fw::Rectangle* Rectangle42() const { return find<fw::Rectangle>("Rectangle42"); }
    fw::Canvas* BandieraClassifica(int index) const { return find<fw::Canvas>("BandieraClassifica", index); }
    fw::StaticText* ClassificaSquadra(int index) const { return find<fw::StaticText>("ClassificaSquadra", index); }
    fw::Rectangle* Rectangle34() const { return find<fw::Rectangle>("Rectangle34"); }
    fw::StaticText* StaticText3() const { return find<fw::StaticText>("StaticText3"); }
    fw::Line* Line97() const { return find<fw::Line>("Line97"); }
    fw::StaticText* StaticText5() const { return find<fw::StaticText>("StaticText5"); }
    fw::StaticText* StaticText6() const { return find<fw::StaticText>("StaticText6"); }
    fw::Line* Line96() const { return find<fw::Line>("Line96"); }
    fw::Canvas* Canvas4() const { return find<fw::Canvas>("Canvas4"); }
    fw::StaticText* StaticText1() const { return find<fw::StaticText>("StaticText1"); }
    fw::StaticText* StaticText7() const { return find<fw::StaticText>("StaticText7"); }
    fw::StaticText* StaticText9() const { return find<fw::StaticText>("StaticText9"); }
    fw::StaticText* StaticText10() const { return find<fw::StaticText>("StaticText10"); }
    fw::StaticText* StaticText12() const { return find<fw::StaticText>("StaticText12"); }
    fw::StaticText* StaticText13() const { return find<fw::StaticText>("StaticText13"); }
    fw::StaticText* StaticText14() const { return find<fw::StaticText>("StaticText14"); }
    fw::StaticText* StaticText15() const { return find<fw::StaticText>("StaticText15"); }

    // Statistics page (page 2).
    fw::PopupMenu* MenuTipoStat() const { return find<fw::PopupMenu>("MenuTipoStat"); }
    fw::StaticText* StaticText22() const { return find<fw::StaticText>("StaticText22"); }
    fw::BusyIndicator* FrecceRotanti() const { return find<fw::BusyIndicator>("FrecceRotanti"); }
    fw::Canvas* Canvas7() const { return find<fw::Canvas>("Canvas7"); }
    fw::Canvas* Canvas5() const { return find<fw::Canvas>("Canvas5"); }
    fw::Rectangle* Rectangle21() const { return find<fw::Rectangle>("Rectangle21"); }
    fw::Rectangle* Rectangle24() const { return find<fw::Rectangle>("Rectangle24"); }
    fw::Canvas* BandieraStat(int index) const { return find<fw::Canvas>("BandieraStat", index); }
    fw::StaticText* TestoSquadraStat(int index) const { return find<fw::StaticText>("TestoSquadraStat", index); }
    fw::Line* Line57() const { return find<fw::Line>("Line57"); }
    fw::GroupBox* GroupBox3() const { return find<fw::GroupBox>("GroupBox3"); }
    fw::Rectangle* ColoreLegenda(int index) const { return find<fw::Rectangle>("ColoreLegenda", index); }
    fw::StaticText* StaticText2() const { return find<fw::StaticText>("StaticText2"); }
    fw::StaticText* StaticText18() const { return find<fw::StaticText>("StaticText18"); }
    fw::StaticText* StaticText19() const { return find<fw::StaticText>("StaticText19"); }
    fw::StaticText* StaticText26() const { return find<fw::StaticText>("StaticText26"); }
    fw::StaticText* StaticText27() const { return find<fw::StaticText>("StaticText27"); }
    fw::StaticText* StaticText28() const { return find<fw::StaticText>("StaticText28"); }
    fw::StaticText* StaticText56() const { return find<fw::StaticText>("StaticText56"); }
    fw::StaticText* StaticText11() const { return find<fw::StaticText>("StaticText11"); }
    fw::Line* Line37() const { return find<fw::Line>("Line37"); }
    fw::Line* Line38() const { return find<fw::Line>("Line38"); }
    fw::Line* Line53() const { return find<fw::Line>("Line53"); }
    fw::Line* Line54() const { return find<fw::Line>("Line54"); }
    fw::Line* Line55() const { return find<fw::Line>("Line55"); }
    fw::Line* Line94() const { return find<fw::Line>("Line94"); }
    fw::Line* Line98() const { return find<fw::Line>("Line98"); }
    fw::Line* Line60() const { return find<fw::Line>("Line60"); }
    fw::Line* Line62() const { return find<fw::Line>("Line62"); }
    fw::StaticText* TestoPuntiStat(int index) const { return find<fw::StaticText>("TestoPuntiStat", index); }
    fw::StaticText* TestoGiocateStat(int index) const { return find<fw::StaticText>("TestoGiocateStat", index); }
    fw::StaticText* TestoVittorieStat(int index) const { return find<fw::StaticText>("TestoVittorieStat", index); }
    fw::StaticText* TestoPareggiStat(int index) const { return find<fw::StaticText>("TestoPareggiStat", index); }
    fw::StaticText* TestoSconfitteStat(int index) const { return find<fw::StaticText>("TestoSconfitteStat", index); }
    fw::StaticText* TestoRetiFatteStat(int index) const { return find<fw::StaticText>("TestoRetiFatteStat", index); }
    fw::StaticText* TestoRetiSubiteStat(int index) const { return find<fw::StaticText>("TestoRetiSubiteStat", index); }
    fw::StaticText* Legenda(int index) const { return find<fw::StaticText>("Legenda", index); }
    fw::GroupBox* GroupBox4() const { return find<fw::GroupBox>("GroupBox4"); }
    fw::BevelButton* TastoEsportaTXT() const { return find<fw::BevelButton>("TastoEsportaTXT"); }
    fw::BevelButton* TastoEsportaHTML() const { return find<fw::BevelButton>("TastoEsportaHTML"); }
    // The table's labels read as one table, a view over them (no control of the layout).
    fw::LabelTable* TabellaStatistiche() const { return find<fw::LabelTable>("TabellaStatistiche"); }

    // Schedule page (page 3).
    fw::StaticText* StaticText4() const { return find<fw::StaticText>("StaticText4"); }
    fw::ListBox* ListBoxCalendario() const { return find<fw::ListBox>("ListBoxCalendario"); }
    fw::PopupMenu* PopupMenuFiltroCalendario() const { return find<fw::PopupMenu>("PopupMenuFiltroCalendario"); }

    // ---- Window events and menu commands.
    void Event_Open() override;
    void Event_Close() override;
    bool Event_CancelClose(bool appQuitting) override;
    void Event_EnableMenuItems() override;

    bool _Appleinfosu_Action();
    bool _FileQuit_Action();
    bool _EditCopiaDati_Action();

    // ---- Control handlers, by page; each page in the order the layout binds them.
    // Tab panel.
    void TabPanel1_Open();
    void TabPanel1_Change();

    // Groups page.
    void GroupBox2_Open();
    void TestoPrimo_Open();
    void TestoSecondo_Open();
    void MenuClassifica_Open(int index);
    void MenuClassifica_Change(int index);
    void TestoTerzo_Open();
    void TestoQuarto_Open();
    void GroupBox1_Open();
    bool TastoGruppo_MouseDown(int index, int x, int y);
    void TastoGruppo_Paint(int index, fw::Graphics& g);
    void Risultato_GotFocus(int index);
    bool Risultato_MouseDown(int index, int x, int y);
    void Risultato_MouseUp(int index, int x, int y);
    void Risultato_Open(int index);
    bool Risultato_KeyDown(int index, const QString& key);
    void Testo_Open(int index);
    void Bandiera_Paint(int index, fw::Graphics& g);
    void ImmaginePallone_Paint(int index, fw::Graphics& g);
    void BevelButton1_Open();
    void BevelButton1_Action();

    // Time-zone strips of the groups and bracket pages.
    void CampoDiffFuso_TextChange(int index);
    void CampoDiffFuso_Open(int index);
    void tastoImpostaFuso_Open(int index);
    void tastoImpostaFuso_Action(int index);
    void TestoDifferenzaFuso_Open(int index);

    // Bracket page.
    void Sfondo_Open(int index);
    void BandieraQuarti_Paint(int index, fw::Graphics& g);
    void QuartiSquadra_Open(int index);
    void RisultatoQuarti_Open(int index);
    void RisultatoQuarti_GotFocus(int index);
    void RisultatoQuarti_MouseUp(int index, int x, int y);
    bool RisultatoQuarti_MouseDown(int index, int x, int y);
    void RisultatoQuarti_TextChange(int index);
    void TestoDatatabellone_Open(int index);
    void BandieraSemiFinali_Paint(int index, fw::Graphics& g);
    void SemifinaleSquadra_Open(int index);
    void RisultatoSemiFinali_Open(int index);
    void RisultatoSemiFinali_GotFocus(int index);
    bool RisultatoSemiFinali_MouseDown(int index, int x, int y);
    void RisultatoSemiFinali_MouseUp(int index, int x, int y);
    void RisultatoSemiFinali_TextChange(int index);
    void BandieraFinale_Paint(int index, fw::Graphics& g);
    void FinaleSquadra_Open(int index);
    void RisultatoFinale_Open(int index);
    void RisultatoFinale_GotFocus(int index);
    bool RisultatoFinale_MouseDown(int index, int x, int y);
    void RisultatoFinale_MouseUp(int index, int x, int y);
    void RisultatoFinale_TextChange(int index);
    void Canvas2_Paint(fw::Graphics& g);
    void Canvas3_Paint(fw::Graphics& g);
    void StaticText8_Open();
    void BandieraClassifica_Paint(int index, fw::Graphics& g);
    void ClassificaSquadra_Open(int index);
    void StaticText3_Open();
    void Canvas4_Paint(fw::Graphics& g);

    // Statistics page.
    void MenuTipoStat_Open();
    void MenuTipoStat_Change();
    void StaticText22_Open();
    void BandieraStat_Paint(int index, fw::Graphics& g);
    void TestoSquadraStat_Open(int index);
    void GroupBox3_Open();
    void ColoreLegenda_Open(int index);
    void StaticText2_Open();
    void StaticText18_Open();
    void StaticText19_Open();
    void StaticText26_Open();
    void StaticText27_Open();
    void StaticText28_Open();
    void StaticText56_Open();
    void StaticText11_Open();
    void Legenda_Open(int index);
    void GroupBox4_Open();
    void TastoEsportaTXT_Open();
    void TastoEsportaTXT_Action();
    void TastoEsportaHTML_Open();
    void TastoEsportaHTML_Action();

    // Schedule page.
    void StaticText4_Open();
    bool ListBoxCalendario_CompareRows(int row1, int row2, int column, int& result);
    bool ListBoxCalendario_CellTextPaint(fw::Graphics& g, int row, int column, int x, int y);
    bool ListBoxCalendario_CellClick(int row, int column, int x, int y);
    bool ListBoxCalendario_CellBackgroundPaint(fw::Graphics& g, int row, int column);
    void ListBoxCalendario_Open();
    void PopupMenuFiltroCalendario_Open();
    void PopupMenuFiltroCalendario_Change();

    // ---- Methods.
    void AggiornaTabellone();
    void CopiaDatiNegliAppunti();
    void EsportaStatTXT();
    void EsportaStatHTML();
    void AggiornaStatistiche();
    void ConvertiOrarioIncontri();
    void GeneraCalendario(const QString& caption, const QString& tag);
    // The schedule filter's team rows from the rows as they are now (after
    // an online update); the selected row stays selected, and follows its
    // team's name when that name has moved to another row.
    void RefreshScheduleFilterTeams();
    // After the rows were replaced (App::SegnaRigheSostituite): the page
    // shown now shows them. Off the groups page (reloaded already) the
    // quarter-finals are refilled, which clears their two flags, and on the
    // bracket page its first-visit flag too; on the statistics page the
    // statistics' flags stay set, so that its next visit computes again as
    // a first one. The other pages wait for their next visit.
    void RefreshShownPage();
    // The time-zone difference or the rows have changed: the kick-off times
    // shown follow. The online dialogs come here rather than to the
    // schedule's member, so that schedule and online never call each other.
    void RefreshKickOffTimes();
    // Tells a listening reader an outcome that shows nowhere the focus goes
    // (an update that has replaced every result), once the event that
    // brought it is over and the focus is back in this window: a dialog
    // that closes cannot keep its own notification long enough to be read.
    // Told with a change of the final rank, in one notification.
    void TellOutcome(const QString& text);

protected:
    void Layout(fw::WindowSettings& settings) override;
    void CreateControls() override;
    std::span<const fw::Handler> EventHandlers() const override;
    void AddMenuHandlers() override;

private:
    // The page the page switch last brought up to date; none until the
    // window has opened (the opening brings the first page up to date).
    int handledPage_ = -1;
    // While the save prompt is up, a further close request does nothing.
    bool askingToSave_ = false;
    int statisticsLatestRequest_ = 0;
    int statisticsPending_ = 0;
    // Outcomes waiting to be told, whether they are due, how often they
    // have waited for the focus. The final rank: whether it is to be taken
    // once the event is over, whether it changed since the reader last knew
    // it, whether the reader knows one yet, and which.
    QStringList outcomes_;
    bool outcomesDue_ = false;
    int outcomeWaits_ = 0;
    bool finalRankSettleDue_ = false;
    bool finalRankChanged_ = false;
    bool finalRankKnown_ = false;
    std::array<QString, 2> finalRank_;

    // The result of statistics request number `request`, back on the UI
    // thread from its worker.
    friend class StatMT;
    void StatisticsComputed(int request, const stats::Figures& figures);

    // Keyboard access: the Tab order of the pages, the names assistive
    // technology reads, and where the focus starts.
    void SetUpKeyboard();
    QString AccessibleNameOf(const mainwindow::KeyboardStop& stop) const;
    // The statistics labels as one table for the keyboard and assistive
    // technology (made before the Tab order, which names it).
    void SetUpStatisticsTable();
    // The final rank's teams named with their places for assistive
    // technology, the places' own labels read with them.
    void SetUpFinalRank();

    // Outcomes told to a reader (main_window/outcomes.cpp): the final rank
    // worked out anew by the winners passed on, taken once the event is
    // over, and the notification sent when a reader can hear it.
    void FinalRankWorkedOut();
    void SettleFinalRank();
    void TellOutcomesSoon();
    void TellOutcomesNow();
    // What a reader is told of the final rank as it stands (final_rank.cpp).
    QString FinalRankTold() const;

    // App::InEnglish, for the window's handlers.
    static bool InEnglish();
    // Paints the flag of a team label's text into a flag canvas, keeping it
    // in Immagine; a text without a flag paints nothing.
    void PaintFlagOf(const fw::StaticText* label, fw::Graphics& g);
};
