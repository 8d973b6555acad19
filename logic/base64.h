#pragma once
// Base64 both ways: the settings row stores the proxy password with it, and
// the proxy's Basic authorization header carries user name and password.
#include <QString>

namespace fw {

// Standard alphabet (RFC 4648, section 4), completed with "=" to a multiple of
// four characters, no line breaks; each character gives one byte, the low 8
// bits of its code, so "é" encodes as the byte 233 and "€" as 0xAC.
QString Base64(const QString& text);

// Base64 text (with or without "=" padding) to one character per byte.
QString DecodeBase64(const QString& text);

} // namespace fw
