#pragma once
// Flag and month-name lookups, as pure functions of their
// arguments; App.AssegnaBandiera and App.NumeroMese call them.
#include <QString>

namespace core {

// Name of the named picture that flags team, such as "Italy" or
// "BandieraAlert"; an empty text when there is none. language is
// App.AppLanguage: "IT" tries the Italian names and then drawMarker
// (App.MsgPareggioImpossibile), "EN" the English names and then "draws ?!!!";
// any other language gives none.
QString FlagPictureName(const QString& team, const QString& language, const QString& drawMarker);

// 1 to 12 for an English or Italian month name or abbreviation, otherwise -1.
int MonthNumber(const QString& name);

} // namespace core
