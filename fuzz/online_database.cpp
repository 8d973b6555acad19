// Reading a downloaded online database from any bytes: the line-end choice
// and split, the document-type check, the rows the results file needs with
// their captions, and the version check. A broken promise aborts, which the
// fuzzer reports like a crash.
#include "logic/online_database.h"
#include "logic/builtin_data.h"
#include "logic/text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool promise)
{
    if (!promise)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray content(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString docType = "brisko2008onlinedb";
    static const QList<core::RowCaption> captions = core::FixedCaptions("EN");
    const online::OnlineDatabasePage page = online::ReadOnlineDatabase(200, content, docType, captions);
    check(!online::ReadOnlineDatabase(404, content, docType, captions).accepted);
    if (!page.accepted) {
        check(page.rows.isEmpty());
        return 0;
    }

    const QString text = QString::fromUtf8(content);
    const QString lineEnd = online::LineEndOf(text);
    check(!content.isEmpty());
    check(page.rows.size() == online::kOnlineRows);
    check(online::LineCount(text) >= online::kRequiredRows);
    check(fw::TextEqual(fw::NthField(page.rows[0], "<->", 3), docType));
    for (const core::RowCaption& caption : captions)
        check(fw::TextEqual(page.rows[caption.row - 1], caption.text));
    // The rows, joined again up to the last one that holds text, begin the text.
    qsizetype used = 0;
    for (qsizetype i = 0; i < page.rows.size(); ++i) {
        check(!page.rows[i].contains(lineEnd));
        if (!page.rows[i].isEmpty())
            used = i + 1;
    }
    check(text.startsWith(page.rows.mid(0, used).join(lineEnd)));

    const QString version = fw::NthField(page.rows[0], "<->", 2);
    online::IsNewerVersion("1.0", version);
    online::NewVersionNotice("(v *VERSIONNUMBER*) at *UPDATEURL*", version, fw::NthField(page.rows[0], "<->", 1));
    return 0;
}
