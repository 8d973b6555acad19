/*
 * Reads score texts as their absolute numeric value and stores them normalised the same way.
 */
#include "scores.h"

#include "text.h"

#include <cmath>

namespace scores {

double Value(const QString& text)
{
    return std::fabs(fw::Val(text));
}

QString Normalised(const QString& text)
{
    return text.isEmpty() ? QString() : fw::Str(Value(text));
}

} // namespace scores
