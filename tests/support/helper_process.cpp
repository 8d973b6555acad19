/*
 * Keeps a table from names to helper functions; RegisterHelper fills it, HelperArguments builds
 * the command line, and RunHelper picks the helper named there and runs it instead of the tests.
 */
#include "support/helper_process.h"

#include <QHash>
#include <cstdio>

namespace testsupport {

namespace {

const QString kOption = "--helper=";

// A function-local static, so registrations made by other files' namespace-scope initializers find
// the table built, whatever order those initializers run in.
QHash<QString, HelperMain>& helpers()
{
    static QHash<QString, HelperMain> registered;
    return registered;
}

} // namespace

bool RegisterHelper(const char* name, HelperMain helper)
{
    helpers().insert(QString::fromUtf8(name), helper);
    return true;
}

QStringList HelperArguments(const QString& name, const QStringList& arguments)
{
    return QStringList{kOption + name} + arguments;
}

std::optional<int> RunHelper(const QStringList& arguments)
{
    // Only the argument right after the program's name counts: "prog --helper=x a" runs helper x
    // with ["a"].
    if (arguments.size() < 2 || !arguments[1].startsWith(kOption))
        return std::nullopt;
    const QString name = arguments[1].mid(kOption.size());
    const HelperMain helper = helpers().value(name);
    if (!helper) {
        std::fprintf(stderr, "No helper named %s in this test program\n", qPrintable(name));
        // An unknown helper name still ends the program, with exit code 2.
        return 2;
    }
    return helper(arguments.mid(2));
}

} // namespace testsupport
