// The statistics exports through the real main window: the files' exact
// bytes by type and language, escaping in the HTML document, cancelling, and
// targets that cannot be written.
#include "expected_exports.h"
#include "framework/textfile.h"
#include "statistics/exports.h"
#include "statistics_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>

namespace statisticstest {
namespace {

// An expected text with its stand-ins replaced.
std::string Expand(const char* text)
{
    // Each marker is matched literally: "<STYLE>" only as a whole line between two newlines, where
    // it becomes the style sheet, while "<TAB>" and "<CR>" each become the single control
    // character.
    QString expanded = QString::fromUtf8(text);
    expanded.replace("\n<STYLE>\n", "\n" + QString::fromUtf8(expected::kStyleSheet) + "\n");
    expanded.replace("<TAB>", "\t");
    expanded.replace("<CR>", "\r");
    return expanded.toStdString();
}

std::string ReadFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened, such as one never written, reads as an empty string, so a
    // failed export shows up as a mismatch with the expected bytes rather than as an error in the
    // test.
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

class StatisticsExportTest : public StatisticsWindowTest {
protected:
    // Saves an export to a file of the temp folder; its bytes.
    std::string exportTo(fw::BevelButton* button, const QString& name)
    {
        const QString path = folder.filePath(name);
        // The path is set before the push, since the push is what asks for it; the file is read
        // right after, so the export must be fully written by the time push returns.
        fw::SetNextSavePath(path);
        button->push();
        return ReadFile(path);
    }
};

// One parameter row: the window language, the statistics type passed to showStatistics, and the
// expected text and HTML bytes before Expand.
struct ExportCase {
    const char* language;
    int tipo;
    const char* text;
    const char* html; // nullptr: not checked for this case
};

class StatisticsExportBytes : public StatisticsExportTest, public testing::WithParamInterface<ExportCase> {};

TEST_P(StatisticsExportBytes, FilesHoldTheTableByteForByte)
{
    const ExportCase& c = GetParam();
    Window1& w = openWindow(c.language);
    // The knockout stage is played before the statistics are shown, so the exported table reflects
    // the played matches.
    playKnockout();
    showStatistics(c.tipo);
    // Each export is compared whole after Expand, so any byte off, a tab or a line ending
    // included, fails the case.
    EXPECT_EQ(exportTo(w.TastoEsportaTXT(), "stats.txt"), Expand(c.text));
    if (c.html) {
        EXPECT_EQ(exportTo(w.TastoEsportaHTML(), "stats.html"), Expand(c.html));
    }
    // A successful export shows no message; any message here means one of the saves failed.
    EXPECT_TRUE(fw::ShownMessages().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(TypesAndLanguages, StatisticsExportBytes,
                         testing::Values(ExportCase{"EN", 0, expected::kTextEn0, expected::kHtmlEn0},
                                         ExportCase{"EN", 1, expected::kTextEn1, expected::kHtmlEn1},
                                         ExportCase{"EN", 2, expected::kTextEn2, nullptr},
                                         ExportCase{"IT", 2, expected::kTextIt2, expected::kHtmlIt2}),
                         [](const testing::TestParamInfo<ExportCase>& info) {
                             // Test names join language and type, e.g. "EN0" or "IT2"; each pair
                             // occurs once in the list, so the names stay unique.
                             return std::string(info.param.language) + std::to_string(info.param.tipo);
                         });

TEST(StatisticsExportDocument, TheStyleSheetLineIs640Characters)
{
    // The inserted style sheet's length is checked on its own, so a change to it is caught apart
    // from the byte comparisons above.
    EXPECT_EQ(std::strlen(expected::kStyleSheet), 640u);
}

TEST_F(StatisticsExportTest, AHostileNameIsEscapedInTheHtmlOnly)
{
    // The name mixes markup, both quote kinds, an ampersand, a two-byte and a four-byte UTF-8
    // character.
    const QString hostile = QString::fromUtf8("<b>\"Tom & Jerry's\"</b> Zürich \xF0\x9F\x98\x80");
    Window1& w = openWindow("EN", [&](App& app) { app.Riga[6] = hostile; }); // in place of Switzerland
    showStatistics(0);
    // Confirms the changed row reached the team column as Switzerland's name before anything is
    // exported.
    ASSERT_EQ(team(Switzerland), hostile);

    const std::string text = exportTo(w.TastoEsportaTXT(), "stats.txt");
    // The text export carries the name unchanged, followed by the row's tab-separated figures and
    // a newline.
    EXPECT_NE(text.find((hostile + "\t3\t1\t1\t0\t0\t2\t1\n").toStdString()), std::string::npos);

    const std::string html = exportTo(w.TastoEsportaHTML(), "stats.html");
    // In the HTML the markup characters and the double quote become named references, the
    // apostrophe becomes &#39;, and each non-ASCII character becomes its decimal code point, e.g.
    // ü as &#252;.
    EXPECT_NE(html.find("<TD  nowrap><span class='team'>&lt;b&gt;&quot;Tom &amp; Jerry&#39;s&quot;&lt;/b&gt; "
                        "Z&#252;rich &#128512;</SPAN></TD>"),
              std::string::npos);
    // Casting to signed char turns any byte from 128 up negative, so the loop proves the whole
    // HTML document is plain ASCII.
    for (char byte : html)
        ASSERT_GE(static_cast<signed char>(byte), 0) << "a byte above 127 in the HTML document";
}

// A name from a downloaded database may hold TAB, CR or LF: each is a blank
// in the text export, so the columns and lines stay; the HTML keeps them.
TEST_F(StatisticsExportTest, ABreakInANameKeepsTheTextExportsColumnsAndLines)
{
    // TAB, CR and LF each map to one space: "Switzer\tland\r\nnew" becomes "Switzer land  new",
    // with two spaces where CR and LF stood.
    const QString broken = "Switzer\tland\r\nnew";
    Window1& w = openWindow("EN", [&](App& app) { app.Riga[6] = broken; });
    showStatistics(0);
    ASSERT_EQ(team(Switzerland), broken);
    const std::string text = exportTo(w.TastoEsportaTXT(), "stats.txt");
    EXPECT_NE(text.find("\nSwitzer land  new\t3\t1\t1\t0\t0\t2\t1\n"), std::string::npos);
    // Any tab, CR or LF carried over from the name would push one of these counts off the export's
    // fixed shape of 17 lines.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 17);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 0);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\t'), 17 * 7);
}

TEST(StatisticsExportDocument, CellTextsBecomeReferences)
{
    const struct {
        const char* text;
        const char* html;
    } cases[] = {
        {"Cote d'Ivoire", "Cote d&#39;Ivoire"},
        {"a<b>&\"c\"", "a&lt;b&gt;&amp;&quot;c&quot;"},
        {"T\xC3\xBCrkiye", "T&#252;rkiye"},
        {"\xE2\x82\xAC", "&#8364;"},
        {"", ""},
        {"&#39;", "&amp;#39;"},
    };
    // The empty text stays empty, and text that already looks like a reference gets its ampersand
    // escaped again, so escaping does not depend on what the text looks like.
    for (const auto& c : cases)
        EXPECT_EQ(stats::HtmlCellText(QString::fromUtf8(c.text)), QString::fromUtf8(c.html)) << c.text;
}

TEST(StatisticsExportDocument, ALanguageOtherThanItalianOrEnglishHasNoHeaderTitleOrStageLabel)
{
    stats::Cells cells;
    // Only row 3 has a figure, and the expected output holds T3 alone, so the other fifteen rows,
    // whose figure cells are all empty, do not appear.
    for (int r = 0; r < 16; ++r)
        cells[r] = {QString("T%1").arg(r), "", r == 3 ? "1" : "", "", "", "", "", ""};
    const stats::Table table = stats::MakeTable(stats::Type::SecondStage, "FR", cells);
    EXPECT_EQ(stats::TabSeparatedLines(table), QStringList{"T3\t1\t\t\t\t\t"});
    // Without a stage label the separating space still stands before the extension: "Brisko 2008"
    // + " " + ".txt".
    EXPECT_EQ(stats::ProposedFileName("Brisko 2008", stats::Type::SecondStage, "FR", ".txt"), "Brisko 2008 .txt");
    const QStringList html = stats::HtmlExportLines(table, "FR", "Brisko 2008", "1.0");
    // Every line is checked, so no title, caption or header cell appears anywhere in the document.
    for (const QString& line : html) {
        EXPECT_FALSE(line.contains("<TITLE>"));
        EXPECT_FALSE(line.contains("<CAPTION>"));
        EXPECT_FALSE(line.contains("tableheader'>"));
    }
    // A body row is the team cell followed by six centred number cells of 13% width; empty figures
    // are kept as empty spans.
    EXPECT_TRUE(html.contains("<TD nowrap><span class='team'>T3</SPAN></TD><TD align='center' width='13%'><span "
                              "class='number'>1</SPAN></TD><TD align='center' width='13%'><span "
                              "class='number'></SPAN></TD><TD align='center' width='13%'><span "
                              "class='number'></SPAN></TD><TD align='center' width='13%'><span "
                              "class='number'></SPAN></TD><TD align='center' width='13%'><span "
                              "class='number'></SPAN></TD><TD align='center' width='13%'><span "
                              "class='number'></SPAN></TD>"));
}

TEST(StatisticsExportDocument, ProposedNamesCarryTheStageLabel)
{
    const struct {
        stats::Type type;
        const char* language;
        const char* extension;
        const char* name;
    } cases[] = {
        {stats::Type::FirstStage, "EN", ".html", "Brisko 2008 (1\xC2\xB0 Stage).html"},
        {stats::Type::SecondStage, "EN", ".txt", "Brisko 2008 (2\xC2\xB0 Stage).txt"},
        {stats::Type::All, "EN", ".txt", "Brisko 2008 (Global).txt"},
        {stats::Type::FirstStage, "IT", ".txt", "Brisko 2008 (1\xC2\xB0 Turno).txt"},
        {stats::Type::SecondStage, "IT", ".html", "Brisko 2008 (2\xC2\xB0 Turno).html"},
        {stats::Type::All, "IT", ".txt", "Brisko 2008 (Globali).txt"},
    };
    // For both EN and IT, each type gets its own label in parentheses before the extension.
    for (const auto& c : cases)
        EXPECT_EQ(stats::ProposedFileName("Brisko 2008", c.type, c.language, c.extension), QString::fromUtf8(c.name));
}

TEST_F(StatisticsExportTest, CancellingTheDialogWritesNothing)
{
    Window1& w = openWindow();
    showStatistics(0);
    // Hidden entries are listed too, so a temporary file left by an abandoned save would also
    // count as a change.
    const QStringList before = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // An empty path answers the save dialog as cancelled; it is set before each push, as each
    // export asks for a path of its own.
    fw::SetNextSavePath(QString());
    w.TastoEsportaTXT()->push();
    fw::SetNextSavePath(QString());
    w.TastoEsportaHTML()->push();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    EXPECT_TRUE(fw::ShownMessages().isEmpty());
}

TEST_F(StatisticsExportTest, AnExistingFileIsReplacedWhole)
{
    Window1& w = openWindow();
    playKnockout();
    showStatistics(1);
    // 5000 bytes of 'x' is longer than the expected export, so any tail left from writing over the
    // old file in place would show in the comparison.
    QFile old(folder.filePath("stats.txt"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(5000, 'x'));
    old.close();
    EXPECT_EQ(exportTo(w.TastoEsportaTXT(), "stats.txt"), Expand(expected::kTextEn1));
}

TEST_F(StatisticsExportTest, ATargetThatCannotBeCreatedShowsOneMessageSayingWhereAndWhy)
{
    Window1& w = openWindow();
    showStatistics(0);
    // Names holding "%1" and "%2" are shown as they stand.
    QFile plain(folder.filePath("plain %2"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // "plain %2" is a regular file, so the target's parent is not a folder and creation fails with
    // ENOTDIR.
    fw::SetNextSavePath(folder.filePath("plain %2/stats %1.html")); // a folder that is a file
    w.TastoEsportaHTML()->push();
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("plain %2/stats %1.html")));
    ASSERT_EQ(fw::ShownMessages().size(), 1);
    // The message names the file and its folder apart; the literal "%1" and "%2" must come through
    // unchanged, which fails if the names go through further placeholder substitution.
    EXPECT_EQ(fw::ShownMessages().first(), "The file \"stats %1.html\" could not be written in the folder "
                                               + folder.filePath("plain %2") + ": " + qt_error_string(ENOTDIR) + ".");
}

TEST_F(StatisticsExportTest, APipeOrADeviceIsNeverWrittenInPlace)
{
    Window1& w = openWindow("IT");
    showStatistics(0);
    const QString pipe = folder.filePath("stats.txt");
    // A FIFO at the text target: opening it for writing blocks until a reader appears, so the
    // export must refuse it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString device = folder.filePath("stats.html");
    // The HTML target is a symbolic link to /dev/full, a device on which every write fails; the
    // export must not write through the link.
    ASSERT_TRUE(QFile::link("/dev/full", device));
    fw::SetNextSavePath(pipe);
    w.TastoEsportaTXT()->push(); // would wait for a reader for good
    fw::SetNextSavePath(device);
    w.TastoEsportaHTML()->push();
    // The pipe is still not a regular file and the link is still a link, so neither was replaced.
    EXPECT_FALSE(QFileInfo(pipe).isFile());
    EXPECT_TRUE(QFileInfo(device).isSymLink());
    // Both messages give the same folder and the reason that the target is not a regular file, in
    // the order of the pushes.
    const QString where = " nella cartella " + folder.path() + ": non è un file regolare.";
    EXPECT_EQ(fw::ShownMessages(), (QStringList{"Impossibile scrivere il file \"stats.txt\"" + where,
                                                "Impossibile scrivere il file \"stats.html\"" + where}));
}

// Runs work while the process may write no more than `bytes` into any file,
// as on a full disk.
void WithFileSizeLimit(rlim_t bytes, const std::function<void()>& work)
{
    // The current limit is saved and put back after work, so later tests run with the usual limit.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Exceeding RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process; ignoring it
    // makes the write fail with EFBIG instead.
    const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = saved;
    // Only the soft limit is lowered; the hard limit is kept, so the saved soft limit can be
    // restored.
    full.rlim_cur = bytes;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    work();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedSignal);
}

TEST_F(StatisticsExportTest, AFullDiskLeavesTheOldFileAndShowsOneMessage)
{
    Window1& w = openWindow("IT");
    showStatistics(2);
    const QString path = folder.filePath("stats.html");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old export\n");
    old.close();

    // 100 bytes is less than the style sheet alone, 640 characters, so the HTML write stops with
    // EFBIG partway.
    WithFileSizeLimit(100, [&] {
        fw::SetNextSavePath(path);
        w.TastoEsportaHTML()->push();
    });

    // The old contents must survive byte for byte even though the new write failed.
    EXPECT_EQ(ReadFile(path), "old export\n");
    // Only stats.html matches the pattern, so nothing written on the way, such as a temporary
    // copy, is left behind.
    EXPECT_EQ(QDir(folder.path()).entryList({"stats.html*"}, QDir::Files | QDir::Hidden), QStringList{"stats.html"});
    ASSERT_EQ(fw::ShownMessages().size(), 1);
    EXPECT_EQ(fw::ShownMessages().first(), "Impossibile scrivere il file \"stats.html\" nella cartella " + folder.path()
                                               + ": " + qt_error_string(EFBIG) + ".");
}

} // namespace
} // namespace statisticstest
