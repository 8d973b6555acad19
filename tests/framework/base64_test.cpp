// Base64 both ways.
#include "logic/base64.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <string>

namespace {

std::string encode(const QString& text)
{
    return fw::Base64(text).toStdString();
}

} // namespace

TEST(Base64, Vectors)
{
    struct Case {
        QString text;
        const char* encoded;
    };
    const Case cases[] = {
        {"", ""},
        {"a", "YQ=="},
        {"ab", "YWI="},
        {"abc", "YWJj"},
        {"abcd", "YWJjZA=="},
        {"abcde", "YWJjZGU="},
        {"abcdef", "YWJjZGVm"},
        {":", "Og=="}, // empty user name and password of the proxy header
        {"user:secret", "dXNlcjpzZWNyZXQ="},
        {"é", "6Q=="},                   // one byte, 233, not two UTF-8 bytes
        {"€", "rA=="},                   // U+20AC: its low byte 0xAC
        {QString(QChar(0x141)), "QQ=="}, // L with stroke (321) gives the byte of "A"
        {"A", "QQ=="},
        {QString(QChar(0)), "AA=="},
        {QString(QChar(0xFF)) + QChar(0xFF) + QChar(0xFF), "////"},
        {QString(QChar(0xFB)) + QChar(0xEF), "++8="},
        {QString::fromUcs4(U"\U0001F600"), "AA=="}, // one character beyond 16 bits: its low byte 0x00
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(encode(c.text), c.encoded);
    }
}

TEST(Base64, LengthAndAlphabet)
{
    // 4 * ceil(n / 3) characters, only the standard alphabet and "=", never
    // the settings row's separator characters.
    QString text;
    for (int n = 0; n <= 300; ++n) {
        const QString encoded = fw::Base64(text);
        SCOPED_TRACE(n);
        EXPECT_EQ(encoded.size(), 4 * ((n + 2) / 3));
        for (QChar c : encoded) {
            const bool alphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+'
                                  || c == '/' || c == '=';
            ASSERT_TRUE(alphabet) << int(c.unicode());
        }
        EXPECT_FALSE(encoded.contains('<') || encoded.contains('-') || encoded.contains('>'));
        text += QChar(n % 256);
    }
}

TEST(Base64, AgreesWithQtOverLatin1)
{
    QString text;
    for (int n = 0; n < 512; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(fw::Base64(text), QString::fromLatin1(text.toLatin1().toBase64()));
        text += QChar((n * 37 + 11) % 256);
    }
}

TEST(Base64, RoundTripThroughTheDecoder)
{
    QString allCodes;
    for (int c = 0; c < 256; ++c)
        allCodes += QChar(c);
    const QString texts[] = {
        "",
        "a",
        "ab",
        "abc",
        "password",
        "pässwörd",
        "àèéìòù ÀÉ ç ñ ß ÿ",
        "<->",
        "with space and\ttab",
        QString(QChar(0)) + "x",
        allCodes,
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        const QString encoded = fw::Base64(text);
        EXPECT_EQ(fw::DecodeBase64(encoded), text);
        // The settings row's reader also takes the field without "=".
        QString unpadded = encoded;
        while (unpadded.endsWith('='))
            unpadded.chop(1);
        EXPECT_EQ(fw::DecodeBase64(unpadded), text);
    }
}

TEST(Base64, DecodingAcceptsMissingPadding)
{
    EXPECT_EQ(fw::DecodeBase64("YQ=="), "a");
    EXPECT_EQ(fw::DecodeBase64("YQ"), "a");
    EXPECT_EQ(fw::DecodeBase64("YWI"), "ab");
    EXPECT_EQ(fw::DecodeBase64("YWJj"), "abc");
    EXPECT_EQ(fw::DecodeBase64("6Q=="), QString::fromUtf8("é"));
    EXPECT_EQ(fw::DecodeBase64(""), "");
}
