#pragma once
// The program's own Base64 encoder.
#include <QString>

namespace FunctionModule {

// Standard alphabet (RFC 4648, section 4), completed with "=" to a multiple of
// four characters, no line breaks; each character gives one byte, the low 8
// bits of its code, so "é" encodes as the byte 233 and "€" as 0xAC.
QString Base64(const QString& text);

} // namespace FunctionModule
