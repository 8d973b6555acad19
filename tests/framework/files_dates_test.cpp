/*
 * Tests the framework's file layer and its Date type through the public calls a caller would use.
 * TextOutput collects lines and commits them only on close(), either by replacing the file or,
 * with an in-place backup, by rewriting it after a copy is kept. TextInput reads lines lazily
 * within byte bounds and accepts any line end. ReadFileBytes, ReadOwnFile, ReplaceOwnFile,
 * WrittenPath, PathTaken and the fingerprints cover whole-file reads, link handling and change
 * detection. Every failure surfaces as a FileProblem whose kind and system reason the tests check,
 * usually on a temporary folder, a small filesystem or folders with restricted permissions.
 */
#include "framework/seams.h"
#include "framework/textfile.h"
#include "logic/date.h"
#include "support/filesystem.h"
#include "support/folder_spy.h"
#include "support/qt_print.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <cerrno>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace fw;

TEST(TextFiles, WriteThenReadBackWithOneLineEndPerLine)
{
    QTemporaryDir dir;
    // ApplicationFile resolves names against the folder set here, so this call must come first.
    SetApplicationFolder(dir.path());
    const QString path = ApplicationFile("x.tdb");
    EXPECT_EQ(path, QDir(dir.path()).filePath("x.tdb"));
    EXPECT_FALSE(FileExists(path));
    {
        // Writes go through TextOutput only, so the exact bytes on disk can be checked afterwards
        // with a plain QFile.
        TextOutput out(path);
        ASSERT_TRUE(out.isOpen());
        out.writeLine(QString::fromUtf8("1° riga"));
        out.writeLine("");
        out.writeLine("end");
        ASSERT_TRUE(out.close());
    }
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // Each line gets a single LF, including the empty one, and the degree sign is stored as its
    // two UTF-8 bytes.
    EXPECT_EQ(raw.readAll(), QByteArray("1\xC2\xB0 riga\n\nend\n"));

    TextInput in(path);
    ASSERT_TRUE(in.isOpen());
    EXPECT_EQ(in.readLine(), QString::fromUtf8("1° riga"));
    EXPECT_EQ(in.readLine(), "");
    EXPECT_EQ(in.readLine(), "end");
    EXPECT_TRUE(in.atEnd());
    // Past the end, readLine gives an empty string rather than failing, and atEnd already reports
    // true.
    EXPECT_EQ(in.readLine(), "");
}

TEST(TextFiles, ReadsAnyLineEnd)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("mixed.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // CR CR LF is one line end (a copy that turned each LF of a CR LF file
    // into CR LF); two CRs without the LF are two.
    file.write("a\r\nb\rc\nd\r\r\ne\r\rf\r\r\r\ng");
    file.close();
    TextInput in(path);
    QStringList lines;
    while (!in.atEnd())
        lines << in.readLine();
    EXPECT_EQ(lines, QStringList({"a", "b", "c", "d", "e", "", "f", "", "g"}));
}

// Bytes already in memory split where the reader splits the file.
TEST(TextFiles, NextLineStartFollowsTheReader)
{
    struct Case {
        QByteArray bytes;
        qsizetype from;
        qsizetype next;
    };
    // Each case gives the bytes, a start offset and the expected start of the next line.
    // "ab\r\r\ncd" gives 5 because CR CR LF is one end. "ab\r\rcd" gives 3 because the first CR
    // ends the line alone. "ab" gives its size, 2, because there is no end, and "" gives 0.
    const Case cases[] = {
        {"ab\ncd", 0, 3},   {"ab\r\ncd", 0, 4},   {"ab\rcd", 0, 3},   {"ab\r\r\ncd", 0, 5},
        {"ab\r\rcd", 0, 3}, {"ab\r\r\r\n", 0, 3}, {"ab\r\r\n", 1, 5}, {"ab", 0, 2},
        {"ab\r", 0, 3},     {"ab\r\r", 0, 3},     {"\n\n", 0, 1},     {"", 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fw::NextLineStart(c.bytes, c.from), c.next) << c.bytes.toPercentEncoding().constData();
}

TEST(TextFiles, FailedWriteLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.txt");
    {
        TextOutput out(path);
        out.writeLine("old");
        ASSERT_TRUE(out.close());
    }
    {
        // Abandoned before close: nothing replaces the file.
        TextOutput out(path);
        out.writeLine("new");
    }
    TextInput in(path);
    EXPECT_EQ(in.readLine(), "old");

    TextOutput nowhere(dir.filePath("missing/folder/file.txt"));
    EXPECT_FALSE(nowhere.isOpen());
    // Writing to an output that never opened is allowed and is simply dropped; close() then
    // reports false.
    nowhere.writeLine("x");
    EXPECT_FALSE(nowhere.close());
    EXPECT_FALSE(TextInput(dir.filePath("missing.txt")).isOpen());
}

TEST(TextFiles, AFullDiskKeepsTheOldFileAndReportsTheFailure)
{
    testsupport::SmallFileSystem disk;
    if (!disk.mounted())
        GTEST_SKIP() << qPrintable(disk.reason());
    const QString path = disk.filePath("keep.tdb");
    {
        TextOutput out(path);
        out.writeLine("old");
        ASSERT_TRUE(out.close());
    }
    disk.fill();
    TextOutput out(path);
    // Opening succeeds on a full disk; the shortage only shows when close() commits the 165 rows.
    ASSERT_TRUE(out.isOpen());
    for (int i = 0; i < 165; ++i)
        out.writeLine(QString("row %1 of a file that no longer fits").arg(i));
    EXPECT_FALSE(out.close());
    EXPECT_EQ(out.problem().kind, FileProblem::Kind::System);
    // The problem carries Qt's wording for the system error, so messages match what the platform
    // says for ENOSPC.
    EXPECT_EQ(out.problem().systemReason, qt_error_string(ENOSPC));
    TextInput in(path);
    EXPECT_EQ(in.readLine(), "old");
    EXPECT_TRUE(in.atEnd());
    // The listing shows that a failed commit removes whatever it had written beside the target.
    EXPECT_EQ(disk.files(), QStringList{"keep.tdb"}); // no half-written file left
}

// A file that holds a secret is its owner's alone from the moment it has a
// name: another user watching the folder never gets to open it, whether it
// is new or replaces a file anyone could read.
TEST(TextFiles, AnOwnerOnlyFileIsNeverOpenToOthers)
{
    struct Case {
        const char* what;
        std::optional<QByteArray> before; // the file it replaces, readable by all
    };
    // Both a fresh path and a replacement are checked, because a replacement could inherit the old
    // file's wider mode.
    const Case cases[] = {{"a new file", std::nullopt}, {"a replacement", QByteArray("old\n")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        // Others may come in, as into a home folder on a shared machine.
        QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7755));
        const QString path = dir.filePath("secret.tdb");
        if (c.before) {
            ASSERT_TRUE(testsupport::WriteBytes(path, *c.before));
            // These flags make the old file readable by all, as the case's comment says.
            QFile::setPermissions(path, QFileDevice::Permissions(0x6644));
        }
        // The spy has to start watching before the write so that it sees every name created during
        // the commit.
        testsupport::FolderSpy spy(dir.path());
        if (!spy.watching())
            GTEST_SKIP() << "inotify is not available";
        {
            TextOutput out(path, {.ownerOnly = true});
            EXPECT_TRUE(out.ownerOnly());
            out.writeLine("the secret");
            ASSERT_TRUE(out.close());
        }
        // exposed() being empty means that no name appeared in the folder while others could open
        // it.
        EXPECT_EQ(spy.exposed(), QStringList());
        EXPECT_FALSE(spy.readByAnotherUser().contains("the secret"));
        // Restricted before it was named, never after: only the file it
        // replaces is restricted, before its replacement is made.
        EXPECT_EQ(spy.changedAfterwards(), c.before ? QStringList{"secret.tdb"} : QStringList());
        // Checked on the final file too, since the commit must not widen the mode at rename.
        EXPECT_EQ(testsupport::FileMode(path), 0600u);
        EXPECT_FALSE(testsupport::OthersMayRead(path));
        EXPECT_EQ(testsupport::ReadBytes(path), "the secret\n");
        // Only the one name is left, with hidden entries included, so no temporary file survives
        // the commit.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"secret.tdb"});
    }
}

TEST(TextFiles, AnOwnerOnlyFileThatCannotBeWrittenLeavesNothingBehind)
{
    testsupport::SmallFileSystem disk;
    if (!disk.mounted())
        GTEST_SKIP() << qPrintable(disk.reason());
    disk.fill();
    TextOutput out(disk.filePath("secret.tdb"), {.ownerOnly = true});
    // The disk was filled before opening, so even an owner-only commit of 165 rows fails and must
    // clean up.
    for (int i = 0; i < 165; ++i)
        out.writeLine(QString("row %1 of a file that does not fit").arg(i));
    EXPECT_FALSE(out.close());
    EXPECT_EQ(out.problem().systemReason, qt_error_string(ENOSPC));
    // Nothing is left, not even an empty file under the target name, because no old file existed
    // to keep.
    EXPECT_EQ(disk.files(), QStringList());
}

TEST(TextFiles, ReadsOnlyAsFarAsTheLinesAskedFor)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("huge.tdb");
    // The file is 64 MiB (64 << 20 bytes) and holds the 165 lines the loop below expects; the loop
    // stops well before its end.
    ASSERT_TRUE(testsupport::WriteHugeFile(path, 165, qint64(64) << 20));
    const qint64 before = testsupport::BytesReadSoFar();
    ASSERT_GE(before, 0);
    {
        TextInput in(path);
        ASSERT_TRUE(in.isOpen());
        for (int i = 1; i <= 165; ++i)
            ASSERT_EQ(in.readLine(), QString("line %1").arg(i));
        // More lines remain, so the reader still has data it was never asked to fetch.
        EXPECT_FALSE(in.atEnd());
    }
    // Reading 165 short lines may cost less than 1 MiB of reads, so the reader can't be loading
    // the whole file up front.
    EXPECT_LT(testsupport::BytesReadSoFar() - before, qint64(1) << 20);
}

TEST(TextFiles, LineEndsSplitAcrossReadsStayOneLineEnd)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("long.txt");
    QStringList expected;
    QByteArray bytes;
    // Long lines put CR, LF and multi-byte characters at every offset of the
    // reader's blocks.
    const char* const lineEnds[] = {"\r\n", "\r", "\r\r\n"};
    // With length % 3 picking the line end, 65530 takes "\r", 65531 takes "\r\r\n" and 65532 takes
    // "\r\n", and the cycle repeats over all ten lines.
    for (int length = 65530; length < 65540; ++length) {
        // The two-byte "é" at each line's end lets a block boundary fall inside a character as
        // well as inside a line end.
        const QString line = QString(length, 'a') + QString::fromUtf8("é");
        expected << line;
        bytes += line.toUtf8() + lineEnds[length % 3];
    }
    // The last line has no line end and must still be returned.
    bytes += "last";
    expected << "last";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    TextInput in(path);
    QStringList lines;
    while (!in.atEnd())
        lines << in.readLine();
    EXPECT_EQ(lines, expected);
}

using testsupport::ReadBytes;

TEST(TextFiles, OnlyARegularFileIsReadOrWritten)
{
    QTemporaryDir dir;
    struct Case {
        const char* name;
        std::function<bool(const QString&)> make;
    };
    // Each entry makes something at the path that isn't a regular file: a pipe that could block an
    // open, a folder, and links to devices that read forever or refuse writes.
    const Case cases[] = {
        {"pipe", [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; }},
        {"folder", [](const QString& p) { return QDir().mkdir(p); }},
        {"link to dev-zero",
         [](const QString& p) { return ::symlink("/dev/zero", QFile::encodeName(p).constData()) == 0; }},
        {"link to dev-full",
         [](const QString& p) { return ::symlink("/dev/full", QFile::encodeName(p).constData()) == 0; }},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(c.name);
        ASSERT_TRUE(c.make(path)) << c.name;
        QElapsedTimer clock;
        clock.start();
        {
            // Tight bounds are passed, so even a device that was wrongly read couldn't run on
            // without limit.
            TextInput in(path, {.fileBytes = 1 << 20, .lineBytes = 1 << 16});
            EXPECT_FALSE(in.isOpen()) << c.name;
            EXPECT_EQ(in.problem().kind, FileProblem::Kind::NotRegular) << c.name;
            EXPECT_TRUE(in.atEnd()) << c.name;
            // A reader that failed to open behaves as if it were at its end and returns empty
            // lines.
            EXPECT_EQ(in.readLine(), "") << c.name;
        }
        {
            TextOutput out(path);
            EXPECT_FALSE(out.isOpen()) << c.name;
            out.writeLine("never written");
            EXPECT_FALSE(out.close()) << c.name;
            EXPECT_EQ(out.problem().kind, FileProblem::Kind::NotRegular) << c.name;
        }
        // Five seconds is a generous ceiling; opening a FIFO for reading with no writer would
        // block far longer.
        EXPECT_LT(clock.elapsed(), 5000) << c.name; // a pipe is never waited on
        const QFileInfo after(path);
        EXPECT_TRUE(after.exists() && !after.isFile()) << c.name << ": replaced";
        // FileExists is true only for a regular file, while PathTaken is true for anything
        // standing at the path.
        EXPECT_FALSE(FileExists(path)) << c.name;
        EXPECT_TRUE(PathTaken(path)) << c.name;
        // A non-regular entry still gives a non-empty fingerprint, unlike the missing path in
        // FingerprintsFollowTheContent.
        EXPECT_FALSE(FileFingerprint(path, 1 << 20).isEmpty()) << c.name;
    }
    EXPECT_FALSE(PathTaken(dir.filePath("nothing")));
    QFile::link(dir.filePath("nothing"), dir.filePath("dangling"));
    // A dangling link counts as taken even though its target doesn't exist.
    EXPECT_TRUE(PathTaken(dir.filePath("dangling")));
}

TEST(TextFiles, AReadStopsAtItsBounds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("rows.txt");
    struct Case {
        QByteArray bytes;
        FileProblem::Kind problem;
        QStringList lines; // read before the problem showed
    };
    // Sixteen bytes is exactly the lineBytes bound used below, so this line just fits.
    const QByteArray longest(16, 'x');
    // With lineBytes 16, 16 x's pass and 17 fail. A last line of 32 x's with no LF fails too. The
    // file bound of 64 bytes holds for 64 newlines but not 65, and that overflow is reported
    // before any line is returned.
    const Case cases[] = {
        {"a\n" + longest + "\nb\n", FileProblem::Kind::None, {"a", QString(longest), "b"}},
        {"a\n" + longest + "y\nb\n", FileProblem::Kind::LineTooLong, {"a"}},
        {"a\r" + longest + longest, FileProblem::Kind::LineTooLong, {"a"}},
        {QByteArray(64, '\n'), FileProblem::Kind::None, QStringList(64, "")},
        {QByteArray(65, '\n'), FileProblem::Kind::TooLarge, {}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(testsupport::WriteBytes(path, c.bytes));
        TextInput in(path, {.fileBytes = 64, .lineBytes = 16});
        QStringList lines;
        while (!in.atEnd()) {
            const QString line = in.readLine();
            // A FileProblem tests true when there is one, so the line returned with a problem is
            // not counted.
            if (in.problem())
                break;
            lines << line;
        }
        EXPECT_EQ(in.problem().kind, c.problem) << c.bytes.size();
        EXPECT_EQ(lines, c.lines) << c.bytes.size();
        // After any problem the reader stays at its end and gives only empty lines.
        EXPECT_EQ(in.readLine(), "");
        EXPECT_TRUE(in.atEnd());
    }
}

TEST(TextFiles, LinesKeepTheBytesThatStandInTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("latin1.txt");
    const QByteArray latin1 = "T\xFCrkei";
    // A UTF-8 sequence cut short, so readLine must decode it the way QString::fromUtf8 does.
    const QByteArray broken = "ab\xE2\x82";
    ASSERT_TRUE(testsupport::WriteBytes(path, latin1 + "\n" + broken + "\r\n"));
    {
        TextInput in(path);
        // readLineBytes returns the raw bytes with the line end stripped, so non-UTF-8 text
        // survives untouched.
        EXPECT_EQ(in.readLineBytes(), latin1);
        EXPECT_EQ(in.readLine(), QString::fromUtf8(broken));
    }
    TextOutput out(path);
    out.writeLineBytes(latin1);
    out.writeLine(QString::fromUtf8(latin1));
    ASSERT_TRUE(out.close());
    // writeLineBytes writes bytes as given, while writeLine writes the UTF-8 of the decoded
    // string, so the two lines differ on disk.
    EXPECT_EQ(ReadBytes(path), latin1 + "\n" + QString::fromUtf8(latin1).toUtf8() + "\n");
}

TEST(TextFiles, AFileReadWholeIsARegularFileWithinItsBound)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("results.tdb");
    QByteArray bytes = "left";
    // A failed read clears the output, so "left" must not survive.
    EXPECT_EQ(ReadFileBytes(path, 1024, &bytes).kind, FileProblem::Kind::Missing);
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_EQ(ReadFileBytes(dir.path(), 1024, &bytes).kind, FileProblem::Kind::NotRegular);
    ASSERT_TRUE(testsupport::WriteBytes(path, "one\r\r\ntwo"));
    // "one\r\r\ntwo" is 9 bytes, so a bound of 9 is inclusive and the bytes come back without any
    // line-end conversion.
    EXPECT_FALSE(ReadFileBytes(path, 9, &bytes));
    EXPECT_EQ(bytes, "one\r\r\ntwo");
    // One byte over the bound yields TooLarge, and the output is cleared again.
    EXPECT_EQ(ReadFileBytes(path, 8, &bytes).kind, FileProblem::Kind::TooLarge);
    EXPECT_TRUE(bytes.isEmpty());
}

// The program's own file is never reached through a symbolic link: a read
// of a link reads nothing, and a replacement takes the link's own place,
// owner-only, leaving what the link points to as it was, or uncreated.
TEST(TextFiles, AnOwnFileIsNeverReachedThroughALink)
{
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("target");
    struct Case {
        const char* name;
        std::function<bool(const QString&)> make; // what stands at the path before
        bool targetStands;
    };
    // linkTo returns a maker that places a link pointing at where, so several cases can share the
    // shape.
    const auto linkTo = [](const QString& where) {
        return [where](const QString& p) { return QFile::link(where, p); };
    };
    const Case cases[] = {
        {"nothing", [](const QString&) { return true; }, false},
        {"an earlier list, readable by others",
         [](const QString& p) {
             return testsupport::WriteBytes(p, "old\n") && QFile::setPermissions(p, QFileDevice::Permissions(0x6644));
         },
         false},
        {"a link to another file", linkTo(target), true},
        {"a dangling link", linkTo(target), false},
        {"a link to a link to another file", linkTo(elsewhere.filePath("hop")), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(c.name);
        // Target and hop are rebuilt on each pass so that every case starts from the state its
        // flags describe.
        QFile::remove(target);
        if (c.targetStands) {
            ASSERT_TRUE(testsupport::WriteBytes(target, "someone else's\n"));
            ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::Permissions(0x6644)));
        }
        QFile::remove(elsewhere.filePath("hop"));
        ASSERT_TRUE(QFile::link(target, elsewhere.filePath("hop")));
        ASSERT_TRUE(c.make(path));

        QByteArray bytes = "left";
        const FileProblem read = ReadOwnFile(path, 1024, &bytes);
        // Only symbolic-link paths are checked here, since in the other cases the read may find no
        // file or a real one.
        if (QFileInfo(path).isSymLink()) {
            EXPECT_EQ(read.kind, FileProblem::Kind::NotRegular);
            EXPECT_TRUE(bytes.isEmpty());
        }

        // A FileProblem tests false on success, so ReplaceOwnFile must succeed even where the path
        // was a link.
        EXPECT_FALSE(ReplaceOwnFile(path, "key\n"));
        const QFileInfo after(path);
        EXPECT_FALSE(after.isSymLink());
        EXPECT_TRUE(after.isFile());
        EXPECT_EQ(testsupport::FileMode(path), 0600u);
        EXPECT_EQ(ReadBytes(path), "key\n");
        EXPECT_FALSE(ReadOwnFile(path, 1024, &bytes));
        EXPECT_EQ(bytes, "key\n");
        if (c.targetStands) {
            EXPECT_EQ(ReadBytes(target), "someone else's\n");
            EXPECT_EQ(testsupport::FileMode(target), 0644u);
        } else {
            // With a dangling link, following it would have created the target, which must not
            // happen.
            EXPECT_FALSE(PathTaken(target)) << "the link's target was created";
        }
    }
    // Only the file itself: nothing else is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), int(std::size(cases)));

    // What is not a file is not replaced, and nothing is left behind.
    const QString folder = dir.filePath("a folder");
    ASSERT_TRUE(QDir().mkdir(folder));
    // A folder at the path is a System problem here, not NotRegular as with TextOutput.
    EXPECT_EQ(ReplaceOwnFile(folder, "key\n").kind, FileProblem::Kind::System);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), int(std::size(cases)));
}

// A relative link's target starts from where the link really stands: in a
// folder reached through a link to a folder, a ".." climbs out of the
// folder that link points to, as the system climbs, never out of the
// folder the path names. The write and the read go where the system goes.
TEST(TextFiles, AWriteThroughLinksLandsWhereTheSystemFollowsThem)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // Canonicalizing makes the expected paths match the resolved ones, even if the temporary
    // folder's own path runs through a link.
    const QString real = QDir(root.path()).canonicalPath();
    ASSERT_TRUE(QDir().mkpath(real + "/real/data") && QDir().mkpath(real + "/real/other"));
    ASSERT_TRUE(QDir().mkpath(real + "/home/other"));
    ASSERT_TRUE(QFile::link(real + "/real/data", real + "/home/data"));
    // The folder a textual cleaning of ".." would reach holds a file of its own.
    ASSERT_TRUE(testsupport::WriteBytes(real + "/home/other/file", "decoy\n"));
    const QString named = real + "/home/data/file";
    struct Case {
        const char* what;
        std::function<bool()> make;
        // error is the errno-style code WrittenPath reports, 0 when the links resolve.
        QString written; // empty: the links cannot be followed
        int error;
    };
    const Case cases[] = {
        {"a plain file", [&] { return testsupport::WriteBytes(named, "x\n"); }, named, 0},
        {"a relative link climbing out", [&] { return QFile::link("../other/file", named); }, real + "/real/other/file",
         0},
        {"a link to a relative link",
         [&] {
             return QFile::link("../other/link", named)
                    && QFile::link("../data/../other/file", real + "/real/other/link");
         },
         real + "/real/other/file", 0},
        {"a link to nothing yet", [&] { return QFile::link("../other/later", named); }, real + "/real/other/later", 0},
        {"a loop",
         [&] { return QFile::link("loop", real + "/real/data/loop") && QFile::link("loop", named); },
         {},
         ELOOP},
        {"a link into a missing folder", [&] { return QFile::link("../missing/file", named); }, {}, ENOENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(named);
        QFile::remove(real + "/real/other/file");
        QFile::remove(real + "/real/other/later");
        ASSERT_TRUE(testsupport::WriteBytes(real + "/real/other/file", "real\n"));
        ASSERT_TRUE(c.make());
        // It starts at -1 so the test can tell that WrittenPath set it, to 0 on success as well.
        int error = -1;
        EXPECT_EQ(WrittenPath(named, &error), c.written);
        EXPECT_EQ(error, c.error);
        TextOutput out(named);
        out.writeLine("written");
        // TextOutput writes exactly where WrittenPath says, and fails with the same system error
        // when it finds nothing.
        EXPECT_EQ(out.close(), !c.written.isEmpty());
        if (c.written.isEmpty()) {
            EXPECT_EQ(out.problem().systemReason, qt_error_string(c.error));
        } else {
            EXPECT_EQ(ReadBytes(c.written), "written\n");
            TextInput in(named);
            EXPECT_EQ(in.readLine(), "written");
        }
        EXPECT_EQ(ReadBytes(real + "/home/other/file"), "decoy\n");
        EXPECT_FALSE(QFileInfo::exists(real + "/home/other/later"));
        // Links made by the loop and relative-link cases are removed so they can't change the
        // cases after them.
        QFile::remove(real + "/real/data/loop");
        QFile::remove(real + "/real/other/link");
    }
}

TEST(TextFiles, FingerprintsFollowTheContent)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("results.tdb");
    // A missing file's fingerprint is empty, which the later checks use as the "no file" value.
    EXPECT_TRUE(FileFingerprint(path, 1024).isEmpty());
    ASSERT_TRUE(testsupport::WriteBytes(path, "one\ntwo\n"));
    const QByteArray first = FileFingerprint(path, 1024);
    EXPECT_FALSE(first.isEmpty());
    EXPECT_EQ(FileFingerprint(path, 1024), first);
    ASSERT_TRUE(testsupport::WriteBytes(path, "one\ntwo\n")); // written again, the same content
    EXPECT_EQ(FileFingerprint(path, 1024), first);
    EXPECT_EQ(BytesFingerprint("one\ntwo\n"), first);         // bytes read once give the same
    ASSERT_TRUE(testsupport::WriteBytes(path, "one\ntwO\n")); // the same size
    // Same size but one changed byte gives a different fingerprint, so it depends on content, not
    // on size or time.
    EXPECT_NE(FileFingerprint(path, 1024), first);
    EXPECT_EQ(BytesFingerprint("one\ntwO\n"), FileFingerprint(path, 1024));
    ASSERT_TRUE(testsupport::WriteBytes(path, QByteArray(2048, 'x')));
    // The 2048-byte file is over the 1024 bound, yet it still gets a fingerprint, distinct from
    // the small file's.
    const QByteArray large = FileFingerprint(path, 1024);
    EXPECT_FALSE(large.isEmpty());
    EXPECT_NE(large, first);
}

TEST(TextFiles, ProblemsSayWhyInTheSystemsWords)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("private.tdb");
    ASSERT_TRUE(testsupport::WriteBytes(path, "mine\n"));
    // An empty permission set leaves no one any access to the file.
    QFile::setPermissions(path, {});
    // Run without root's bypass of permission checks, so the denial shows even when the tests run
    // as root.
    testsupport::WithoutRootFileAccess([&] {
        TextInput in(path);
        EXPECT_FALSE(in.isOpen());
        EXPECT_EQ(in.problem().kind, FileProblem::Kind::System);
        EXPECT_EQ(in.problem().systemReason, qt_error_string(EACCES));
    });
    // Owner access is put back once the check is done.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // A missing file is its own kind rather than a System problem.
    const TextInput missing(dir.filePath("missing.tdb"));
    EXPECT_EQ(missing.problem().kind, FileProblem::Kind::Missing);

    // A folder that takes no new file and a file it may not write.
    QTemporaryDir shut;
    // The folder can be listed and entered but not written, so no new name can be created in it.
    QFile::setPermissions(shut.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                           | QFileDevice::ExeOther);
    testsupport::WithoutRootFileAccess([&] {
        TextOutput out(shut.filePath("new.tdb"));
        EXPECT_FALSE(out.isOpen());
        EXPECT_FALSE(out.close());
        EXPECT_EQ(out.problem().kind, FileProblem::Kind::System);
        EXPECT_EQ(out.problem().systemReason, qt_error_string(EACCES));
    });
    // Owner write access is put back after the check.
    QFile::setPermissions(shut.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A shared install: the folder grants nothing, the file grants writing.
class SharedInstall : public ::testing::Test {
protected:
    // ASSERT in SetUp stops the test before any use of a folder that couldn't be made.
    void SetUp() override
    {
        ASSERT_TRUE(dataFolder.isValid());
        // The data folder takes every permission flag, so the backup's subfolder can be made there
        // whoever writes.
        QFile::setPermissions(dataFolder.path(), QFileDevice::Permissions(0x7777));
    }
    // The folder and its file, as an ordinary user sees them.
    void share(const QString& folder, const QString& file)
    {
        // The file is left writable by everyone, so an ordinary user can change it but not replace
        // it.
        QFile::setPermissions(file, QFileDevice::Permissions(0x6666));
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                          | QFileDevice::ExeOther);
    }
    void unshare(const QString& folder)
    {
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // The "kept" subfolder doesn't exist beforehand, so the in-place write must create it for the
    // copy.
    QString backupPath() const { return dataFolder.filePath("kept/results.tdb.backup"); }

    QTemporaryDir dataFolder;
};

TEST_F(SharedInstall, AWritableFileInAReadOnlyFolderIsRewrittenInPlaceAfterACopyIsKept)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("results.tdb");
    ASSERT_TRUE(testsupport::WriteBytes(path, "old 1\nold 2\nold 3\n"));
    share(dir.path(), path);
    testsupport::WithoutRootFileAccess([&] {
        {
            // Without a place for the copy the file is left alone.
            TextOutput out(path);
            out.writeLine("new");
            EXPECT_FALSE(out.close());
            EXPECT_EQ(out.problem().systemReason, qt_error_string(EACCES));
        }
        // With a backup path, the file is kept by copying it first and then rewriting it in its
        // own place.
        TextOutput out(path, {.inPlaceBackup = backupPath()});
        ASSERT_TRUE(out.isOpen()) << qPrintable(out.problem().systemReason);
        EXPECT_TRUE(out.inPlace());
        out.writeLine("new");
        EXPECT_TRUE(out.close());
    });
    unshare(dir.path());
    EXPECT_EQ(ReadBytes(path), "new\n");
    EXPECT_EQ(ReadBytes(backupPath()), "old 1\nold 2\nold 3\n");
    // No temporary or copy is left beside the file; the copy lives only in the data folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"results.tdb"});
}

TEST_F(SharedInstall, AWriteInPlaceThatFailsPutsTheOldContentBack)
{
    testsupport::SmallFileSystem disk;
    if (!disk.mounted())
        GTEST_SKIP() << qPrintable(disk.reason());
    const QString path = disk.filePath("results.tdb");
    QByteArray old;
    for (int i = 1; i <= 165; ++i)
        old += "the user's row " + QByteArray::number(i) + "\n";
    ASSERT_TRUE(testsupport::WriteBytes(path, old));
    share(disk.path(), path);
    // The disk is filled after the old content is written, so the longer rewrite below runs out of
    // space.
    disk.fill();
    testsupport::WithoutRootFileAccess([&] {
        TextOutput out(path, {.inPlaceBackup = backupPath()});
        ASSERT_TRUE(out.isOpen());
        EXPECT_TRUE(out.inPlace());
        for (int i = 1; i <= 400; ++i)
            out.writeLine(QString("a longer row %1 that no longer fits on the disk").arg(i));
        EXPECT_FALSE(out.close());
        EXPECT_EQ(out.problem().systemReason, qt_error_string(ENOSPC));
    });
    // After the failure the file holds its old content again, restored from the kept copy.
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(ReadBytes(backupPath()), old);
    // The backup sits in the data folder, off this disk, so only the file itself appears here.
    EXPECT_EQ(disk.files(), QStringList{"results.tdb"});
}

// The copy is kept as the caller says (here: without the line it names a
// secret) and is its owner's alone, whoever may read the file itself.
TEST_F(SharedInstall, TheCopyKeptBeforeAnInPlaceWriteIsTheOwnersAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("results.tdb");
    ASSERT_TRUE(testsupport::WriteBytes(path, "row 1\nsecret\nrow 3\n"));
    share(dir.path(), path);
    testsupport::WithoutRootFileAccess([&] {
        // backupContent turns the old bytes into what is stored as the copy; here it drops the
        // secret before anything is saved.
        TextOutput out(path, {.inPlaceBackup = backupPath(), .backupContent = [](const QByteArray& old) {
                                  return QByteArray(old).replace("secret", "");
                              }});
        ASSERT_TRUE(out.inPlace());
        out.writeLine("new");
        EXPECT_TRUE(out.close());
    });
    unshare(dir.path());
    EXPECT_EQ(ReadBytes(backupPath()), "row 1\n\nrow 3\n");
    EXPECT_EQ(testsupport::FileMode(backupPath()), 0600u);
    EXPECT_FALSE(testsupport::OthersMayRead(backupPath()));
}

// In place, a file is restricted where its owner writes it; one that others
// may read and whose mode the writer may not change is told as such, so
// that no secret goes into it.
TEST_F(SharedInstall, AFileWrittenInPlaceIsOwnerOnlyWhereItsOwnerWritesIt)
{
    // Handing a file to another user and writing as that user both need root, so without it the
    // test is skipped.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to write as another user and to hand a file to them";
    for (const bool writerOwnsIt : {false, true}) {
        SCOPED_TRACE(writerOwnsIt ? "the writer's own file" : "the install's file");
        QTemporaryDir dir;
        const QString path = dir.filePath("results.tdb");
        ASSERT_TRUE(testsupport::WriteBytes(path, "old\n"));
        share(dir.path(), path);
        if (writerOwnsIt) {
            // Passing ownership to uid 65534 is what makes writerOwnsIt true for the writer run
            // below.
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
        }
        testsupport::WithoutRootFileAccess([&] {
            TextOutput out(path, {.inPlaceBackup = backupPath(), .ownerOnly = true});
            ASSERT_TRUE(out.inPlace());
            // ownerOnly() reports whether the restriction actually took effect; it can't where the
            // writer doesn't own the file.
            EXPECT_EQ(out.ownerOnly(), writerOwnsIt);
            out.writeLine("new");
            EXPECT_TRUE(out.close());
        });
        unshare(dir.path());
        EXPECT_EQ(ReadBytes(path), "new\n");
        // Only the writer's own file becomes 0600; the install's file keeps its 0666 mode.
        EXPECT_EQ(testsupport::FileMode(path), writerOwnsIt ? 0600u : 0666u);
    }
}

TEST(Dates, FieldsRollOverLikeAClock)
{
    Date date(2008, 6, 7, 18, 0, 0);
    EXPECT_EQ(date.sqlDateTime(), "2008-06-07 18:00:00");
    const double start = date.totalSeconds();
    // 18:00 plus 7 hours passes midnight into 8 June at 01:00.
    date.setTotalSeconds(start + 7 * 3600);
    EXPECT_EQ(date.sqlDateTime(), "2008-06-08 01:00:00");
    // 18:00 minus 19.5 hours falls back a day to 6 June at 22:30.
    date.setTotalSeconds(start - 19.5 * 3600);
    EXPECT_EQ(date.sqlDateTime(), "2008-06-06 22:30:00");
    // Hour 25 of 30 June carries into 1 July at 01:00, and month 14 of 2008 below carries into
    // February 2009.
    Date late(2008, 6, 30, 25, 0, 0);
    EXPECT_EQ(late.sqlDateTime(), "2008-07-01 01:00:00");
    Date months(2008, 14, 1);
    EXPECT_EQ(months.sqlDateTime(), "2009-02-01 00:00:00");
}

TEST(Dates, TotalSecondsStayWithinTheRangeTheDateHolds)
{
    // A time-zone difference typed as "1e30" hours reaches setTotalSeconds.
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double seconds;
        const char* expected;
    };
    // clang-format off
    const Case cases[] = {
        {1e30 * 3600, "285428685-11-10 07:36:32"},
        {inf, "285428685-11-10 07:36:32"},
        {-1e30 * 3600, "-285424879-02-19 16:23:28"},
        {-inf, "-285424879-02-19 16:23:28"},
        {std::nan(""), "1904-01-01 00:00:00"},
        {1e12, "33592-09-26 01:46:40"},
    };
    // clang-format on
    for (const Case& c : cases) {
        Date date(2008, 6, 7, 18, 0, 0);
        date.setTotalSeconds(c.seconds);
        EXPECT_EQ(date.sqlDateTime(), c.expected) << c.seconds;
    }
    Date last(2008, 6, 7);
    // 2^53 is the last point up to which a double holds every integer; the round trip must return
    // it exactly.
    last.setTotalSeconds(9007199254740992.0);
    EXPECT_EQ(last.totalSeconds(), 9007199254740992.0);
}

TEST(Dates, ShortTextsFollowTheLocale)
{
    // The default locale is copied so it can be put back at the end for the tests that follow.
    QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    Date date(2008, 6, 19, 20, 45, 0);
    // Italian short dates are day/month with a two-digit year; the US form below puts the month
    // first with no leading zero.
    EXPECT_EQ(date.shortDate(), "19/06/08");
    EXPECT_EQ(date.shortTime(), "20:45");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(date.shortDate(), "6/19/08");
    QLocale::setDefault(saved);
}
