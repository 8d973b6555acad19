// Handlers and methods of Window1 whose behaviour belongs to other subsystems.
// Until each subsystem supplies them they do nothing: mouse and key handlers
// let the control act as usual, list handlers leave the list its own way.
// A subsystem that implements one moves it from here into its own folder.
#include "main_window/window1.h"

// ---- Page switch (main window).

void Window1::TabPanel1_Change()
{
}

// ---- Group stage and knockout bracket.

void Window1::MenuClassifica_Change(int index) { (void)index; }

bool Window1::TastoGruppo_MouseDown(int index, int x, int y)
{
    (void)index, (void)x, (void)y;
    return false;
}

void Window1::Risultato_GotFocus(int index) { (void)index; }

bool Window1::Risultato_KeyDown(int index, const QString& key)
{
    (void)index, (void)key;
    return false;
}

void Window1::RisultatoQuarti_GotFocus(int index) { (void)index; }
void Window1::RisultatoSemiFinali_GotFocus(int index) { (void)index; }
void Window1::RisultatoFinale_GotFocus(int index) { (void)index; }

void Window1::RisultatoQuarti_TextChange(int index) { (void)index; }
void Window1::RisultatoSemiFinali_TextChange(int index) { (void)index; }
void Window1::RisultatoFinale_TextChange(int index) { (void)index; }

void Window1::AggiornaTabellone()
{
}

// ---- Schedule and time zones.

void Window1::CampoDiffFuso_TextChange(int index) { (void)index; }

void Window1::PopupMenuFiltroCalendario_Change()
{
}

bool Window1::ListBoxCalendario_CompareRows(int row1, int row2, int column, int& result)
{
    (void)row1, (void)row2, (void)column, (void)result;
    return false;
}

bool Window1::ListBoxCalendario_CellTextPaint(fw::Graphics& g, int row, int column, int x, int y)
{
    (void)g, (void)row, (void)column, (void)x, (void)y;
    return false;
}

bool Window1::ListBoxCalendario_CellClick(int row, int column, int x, int y)
{
    (void)row, (void)column, (void)x, (void)y;
    return false;
}

bool Window1::ListBoxCalendario_CellBackgroundPaint(fw::Graphics& g, int row, int column)
{
    (void)g, (void)row, (void)column;
    return false;
}

void Window1::ConvertiOrarioIncontri()
{
}

void Window1::GeneraCalendario(const QString& caption, const QString& tag)
{
    (void)caption, (void)tag;
}

// ---- Statistics and export.

void Window1::CopiaDatiNegliAppunti()
{
}
