/*
 * Text helpers where positions count from 1, searches and comparisons ignore case, and numbers are
 * read and written without the user's locale. Val reads the number at the start of a text, and Str
 * writes the shortest text Val reads back. NthField, InStr, Mid, Left, Right and Replace handle
 * out-of-range arguments by returning empty text, zero or the text unchanged rather than failing.
 * SpokenPlaces rewrites places written with a degree sign as spoken ordinals.
 */
#include "text.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <string>

namespace fw {

bool TextEqual(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

bool IsItalianEdition(const QString& language)
{
    return TextEqual(language, "IT");
}

bool IsEnglishEdition(const QString& language)
{
    return TextEqual(language, "EN");
}

QString NthField(const QString& text, const QString& separator, int n)
{
    if (n < 1)
        return {};
    // With an empty separator the whole text is the only field.
    if (separator.isEmpty())
        return n == 1 ? text : QString();
    int from = 0;
    for (int field = 1; field < n; ++field) {
        // Each pass skips one separator; for "a<->b<->c" and n = 3, from moves past both
        // separators, the last search finds none, and "c" runs to the end.
        int at = text.indexOf(separator, from, Qt::CaseInsensitive);
        if (at < 0)
            return {};
        from = at + separator.size();
    }
    int end = text.indexOf(separator, from, Qt::CaseInsensitive);
    return end < 0 ? text.mid(from) : text.mid(from, end - from);
}

namespace {

double radixDigits(const QString& text, int from, int radix)
{
    double value = 0;
    for (int i = from; i < text.size(); ++i) {
        // The digit is read as hex whatever the radix and is then refused when it is not below the
        // radix, so "&b102" stops at "2" and gives 2.
        int digit = QString(text.at(i)).toInt(nullptr, 16);
        bool isDigit = text.at(i).isDigit() || (radix == 16 && QString("abcdefABCDEF").contains(text.at(i)));
        if (!isDigit || digit >= radix)
            break;
        value = value * radix + digit;
    }
    return value;
}

} // namespace

double Val(const QString& text)
{
    int i = 0;
    // Leading blanks and TABs are skipped, so " 3" reads as 3.
    while (i < text.size() && (text.at(i) == ' ' || text.at(i) == '\t'))
        ++i;
    if (text.mid(i, 2).compare("&b", Qt::CaseInsensitive) == 0)
        return radixDigits(text, i + 2, 2);
    if (text.mid(i, 2).compare("&h", Qt::CaseInsensitive) == 0)
        return radixDigits(text, i + 2, 16);
    if (text.mid(i, 2).compare("&o", Qt::CaseInsensitive) == 0)
        return radixDigits(text, i + 2, 8);

    // Take the longest prefix that reads as a decimal number.
    std::string number;
    int j = i;
    auto at = [&](int k) { return k < text.size() ? text.at(k).toLatin1() : '\0'; };
    if (at(j) == '+' || at(j) == '-')
        number += at(j++);
    bool digits = false;
    while (at(j) >= '0' && at(j) <= '9') {
        number += at(j++);
        digits = true;
    }
    if (at(j) == '.') {
        number += at(j++);
        while (at(j) >= '0' && at(j) <= '9') {
            number += at(j++);
            digits = true;
        }
    }
    // A sign or point with no digit, such as "-." or "x", reads as 0.
    if (!digits)
        return 0;
    // The exponent is joined only when a digit follows it, so "2e" and "2e+" read as 2.
    if (at(j) == 'e' || at(j) == 'E') {
        int k = j + 1;
        std::string exponent = "e";
        if (at(k) == '+' || at(k) == '-')
            exponent += at(k++);
        if (at(k) >= '0' && at(k) <= '9') {
            while (at(k) >= '0' && at(k) <= '9')
                exponent += at(k++);
            number += exponent;
        }
    }
    // from_chars reads without any locale: the user's decimal comma never
    // turns "1.5" into 1.
    const bool negative = number[0] == '-';
    // from_chars accepts no leading '+', so the sign is stripped here and applied at the end.
    const char* first = number.c_str() + (number[0] == '+' || negative ? 1 : 0);
    const char* last = number.c_str() + number.size();
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error == std::errc::result_out_of_range) {
        // Too large reads as infinity, too small as zero, as strtod gives them.
        const size_t e = number.find_first_of("eE");
        // A '-' after the e marks a negative exponent, so the out-of-range value is an underflow
        // and becomes 0.
        const bool tiny = e != std::string::npos && number.find('-', e) != std::string::npos;
        value = tiny ? 0 : HUGE_VAL;
    }
    (void)end;
    return negative ? -value : value;
}

int ToInt(double value)
{
    if (std::isnan(value))
        return 0;
    // 2147483648.0 is one past INT_MAX, so values from there up clamp; values above -2147483649
    // truncate into range.
    if (value >= 2147483648.0)
        return INT_MAX;
    if (value <= -2147483649.0)
        return INT_MIN;
    return static_cast<int>(value);
}

QString Str(double value)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value > 0 ? "INF" : "-INF";
    if (value == 0)
        return "0"; // also for -0.0
    // Whole numbers below 1e15 are written in plain digits; larger ones and fractions go to
    // to_chars, which may choose exponent form, as "1e+20".
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<long long>(value));
    // The shortest text that reads back to the same double.
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return QString::fromLatin1(text, result.ptr - text);
}

int InStr(const QString& text, const QString& what)
{
    return InStr(1, text, what);
}

int InStr(int start, const QString& text, const QString& what)
{
    if (start < 1)
        start = 1;
    // An empty what is found at start while start is at most one past the end, so InStr("ab", "")
    // is 1 and InStr(4, "ab", "") is 0.
    if (what.isEmpty())
        return start <= text.size() + 1 ? start : 0;
    // indexOf gives -1 when absent, so adding 1 yields 0.
    return text.indexOf(what, start - 1, Qt::CaseInsensitive) + 1;
}

QString Mid(const QString& text, int start)
{
    if (start < 1)
        start = 1;
    return text.mid(start - 1);
}

QString Mid(const QString& text, int start, int length)
{
    if (start < 1)
        start = 1;
    // A negative length takes the rest of the text.
    if (length < 0)
        return Mid(text, start);
    return text.mid(start - 1, length);
}

QString Left(const QString& text, int count)
{
    return count <= 0 ? QString() : text.left(count);
}

QString Right(const QString& text, int count)
{
    return count <= 0 ? QString() : text.right(count);
}

int Len(const QString& text)
{
    return text.size();
}

QString Replace(const QString& text, const QString& what, const QString& with)
{
    if (what.isEmpty())
        return text;
    // Only the first match is replaced: "2008-2008" with "2008" replaced by "08" gives "08-2008".
    int at = text.indexOf(what, 0, Qt::CaseInsensitive);
    if (at < 0)
        return text;
    QString result = text;
    result.replace(at, what.size(), with);
    return result;
}

QString ReplaceAll(const QString& text, const QString& what, const QString& with)
{
    if (what.isEmpty())
        return text;
    QString result = text;
    return result.replace(what, with, Qt::CaseInsensitive);
}

QString Chr(int code)
{
    return QString(QChar(code));
}

QString SpokenPlaces(const QString& text, const QString& language)
{
    static const char* const italian[] = {"primo", "secondo", "terzo",  "quarto", "quinto",
                                          "sesto", "settimo", "ottavo", "nono",   "decimo"};
    const QChar degree(0x00B0);
    QString spoken;
    qsizetype done = 0;
    for (qsizetype at = text.indexOf(degree); at >= 0; at = text.indexOf(degree, at + 1)) {
        qsizetype start = at;
        // Steps back over ASCII digits only, and never into text already copied, to find where the
        // number before the sign starts.
        while (start > done && text.at(start - 1).isDigit() && text.at(start - 1).unicode() < 128)
            --start;
        if (start == at)
            continue; // a sign after no number
        bool number = false;
        const int place = text.mid(start, at - start).toInt(&number);
        if (!number)
            continue;
        QString ordinal;
        if (IsItalianEdition(language)) {
            if (place < 1 || place > 10)
                continue;
            ordinal = QString::fromLatin1(italian[place - 1]);
        } else {
            // 1st, 2nd, 3rd, 4th... 11th to 13th, 21st...
            static const char* const suffixes[] = {"th", "st", "nd", "rd"};
            const int units = place % 10;
            // Example: 12 has teens true, giving "12th"; 22 has units 2 and no teens, giving
            // "22nd"; 111 has 111 % 100 / 10 == 1, giving "111th".
            const bool teens = place % 100 / 10 == 1;
            ordinal = QString::number(place) + QString::fromLatin1(suffixes[!teens && units <= 3 ? units : 0]);
        }
        spoken += text.mid(done, start - done) + ordinal;
        // done moves past the sign, so the sign itself is dropped from the spoken text.
        done = at + 1;
    }
    return spoken + text.mid(done);
}

} // namespace fw
