#include "base64.h"

#include <QByteArray>
#include <QList>
#include <algorithm>

namespace fw {

QString Base64(const QString& text)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

    // One byte per character, the low 8 bits of its code point (what Asc
    // gives), so a character outside the BMP also gives one byte, not one per
    // UTF-16 unit.
    const QList<uint> codes = text.toUcs4();
    QString result;
    result.reserve((codes.size() + 2) / 3 * 4);
    for (qsizetype i = 0; i < codes.size(); i += 3) {
        const qsizetype count = std::min<qsizetype>(3, codes.size() - i);
        quint32 bits = 0;
        for (qsizetype j = 0; j < 3; ++j)
            bits = (bits << 8) | (j < count ? (codes[i + j] & 0xFF) : 0);
        // count bytes, zero-filled to whole six-bit groups, give count + 1 characters.
        for (qsizetype j = 0; j <= count; ++j)
            result += QChar::fromLatin1(alphabet[(bits >> (18 - 6 * j)) & 0x3F]);
    }
    while (result.size() % 4 != 0)
        result += '=';
    return result;
}

QString DecodeBase64(const QString& text)
{
    return QString::fromLatin1(QByteArray::fromBase64(text.toLatin1()));
}

} // namespace fw
