#pragma once
#include <QString>

namespace testsupport {

// Fails the running test: a dialog was shown that no test had scripted an
// answer for (set by every test program's main).
void FailTestOnUnansweredDialog(const QString& text);

} // namespace testsupport
