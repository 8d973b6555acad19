#pragma once
// Text helpers the program's formats rely on. Positions count from 1.
// Comparisons ignore letter case everywhere; numbers are parsed and
// formatted in the C locale whatever the user's locale is.
#include <QChar>
#include <QString>

namespace fw {

// The one text equality of the program.
bool TextEqual(const QString& a, const QString& b);

// The program's two editions, told from a language code ("IT", "EN", in
// any capitals): the one rule every language test goes through. A code
// that is neither is neither edition; each place keeps its own answer for
// it (only tests name one).
bool IsItalianEdition(const QString& language);
bool IsEnglishEdition(const QString& language);

// Field n (from 1) of text split at separator; empty when there are fewer fields.
QString NthField(const QString& text, const QString& separator, int n);

// The number at the start of text (after blanks); "&b" introduces binary
// digits, "&h" hex digits. 0 when the text does not start with a number.
double Val(const QString& text);

// A number truncated to an int, limited to int's range; NaN gives 0.
int ToInt(double value);

// Decimal text of a number: whole numbers without a decimal point, others as
// the shortest text that Val reads back to the same double.
QString Str(double value);

// Position (from 1) of the first occurrence of what in text, 0 when absent.
int InStr(const QString& text, const QString& what);
int InStr(int start, const QString& text, const QString& what);

QString Mid(const QString& text, int start);
QString Mid(const QString& text, int start, int length);
QString Left(const QString& text, int count);
QString Right(const QString& text, int count);
int Len(const QString& text);

// First occurrence only.
QString Replace(const QString& text, const QString& what, const QString& with);
QString ReplaceAll(const QString& text, const QString& what, const QString& with);

QString Chr(int code);

// A shown text as a reader is to hear it: each place the editions write as a
// number and the degree sign ("1° Stage", "2° Turno") said as an ordinal,
// "1st" in English, "primo" in Italian. Speech Dispatcher reads the sign as
// "degrees" ("gradi"), and the ordinal indicator "º" as "o" or its own name.
// Italian places past 10, which the program never shows, stay as they are.
QString SpokenPlaces(const QString& text, const QString& language);

} // namespace fw
