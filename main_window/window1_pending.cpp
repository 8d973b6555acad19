// Handlers and methods of Window1 whose behaviour belongs to other subsystems.
// Until each subsystem supplies them they do nothing: mouse and key handlers
// let the control act as usual, list handlers leave the list its own way.
// A subsystem that implements one moves it from here into its own folder.
#include "main_window/window1.h"

// ---- Schedule and time zones.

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

void Window1::GeneraCalendario(const QString& caption, const QString& tag)
{
    (void)caption, (void)tag;
}

// ---- Statistics and export.

void Window1::CopiaDatiNegliAppunti()
{
}
