#pragma once
// A page as the outside time-zone conversion site serves it: the chosen
// zone's reading, the split text, the reference zone's reading and its zone
// name, each reading "hh:mm:ss weekday month day, year zone".
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace testsupport {

inline QByteArray ZonePage(const QString& chosen, const QString& reference, const QString& lineEnd = "\n",
                           const QString& title = "<TITLE>Time Zone Converter - Results</TITLE>")
{
    const QStringList lines = {
        "<HTML><HEAD>" + title + "</HEAD>",
        "<BODY><h1>Current time</h1>",
        "<div class=\"converterTop\"><b>" + chosen + "</b> converts to<br>",
        "<b>" + reference + "</b> in Europe/Zurich</div>",
        "</BODY></HTML>",
    };
    return (lines.join(lineEnd) + lineEnd).toUtf8();
}

// The page for a zone seven hours ahead of the venues in June.
inline QByteArray TokyoPage()
{
    return ZonePage("20:30:00 Sun Jun 1, 2008 JST", "13:30:00 Sun Jun 1, 2008 CEST");
}

} // namespace testsupport
