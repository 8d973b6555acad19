#pragma once
// A test program also runs as the helper process one of its tests starts:
// `<test program> --helper=<name> [arguments]` runs that helper instead of
// the tests (in the home of the test program that started it, on the same
// platform) and exits with what it returns.
#include <QString>
#include <QStringList>
#include <optional>

namespace testsupport {

using HelperMain = int (*)(const QStringList& arguments);

// Registers a helper under a name, from a test file at namespace scope:
//   const bool registered = testsupport::RegisterHelper("name", helper);
bool RegisterHelper(const char* name, HelperMain helper);

// The arguments that start this test program as the named helper.
QStringList HelperArguments(const QString& name, const QStringList& arguments = {});

// For the test program's main: runs the helper the arguments (the program's
// name first) name; nothing when they name none and the tests are to run.
std::optional<int> RunHelper(const QStringList& arguments);

} // namespace testsupport
