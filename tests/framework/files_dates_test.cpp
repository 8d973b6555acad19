#include "framework/date.h"
#include "framework/seams.h"
#include "framework/textfile.h"
#include "support/filesystem.h"
#include "support/qt_print.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace fw;

TEST(TextFiles, WriteThenReadBackWithOneLineEndPerLine)
{
    QTemporaryDir dir;
    SetApplicationFolder(dir.path());
    const QString path = ApplicationFile("x.tdb");
    EXPECT_EQ(path, QDir(dir.path()).filePath("x.tdb"));
    EXPECT_FALSE(FileExists(path));
    {
        TextOutput out(path);
        ASSERT_TRUE(out.isOpen());
        out.writeLine(QString::fromUtf8("1° riga"));
        out.writeLine("");
        out.writeLine("end");
        ASSERT_TRUE(out.close());
    }
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_EQ(raw.readAll(), QByteArray("1\xC2\xB0 riga\n\nend\n"));

    TextInput in(path);
    ASSERT_TRUE(in.isOpen());
    EXPECT_EQ(in.readLine(), QString::fromUtf8("1° riga"));
    EXPECT_EQ(in.readLine(), "");
    EXPECT_EQ(in.readLine(), "end");
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(in.readLine(), "");
    SetApplicationFolder({});
}

TEST(TextFiles, ReadsAnyLineEnd)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("mixed.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("a\r\nb\rc\nd");
    file.close();
    TextInput in(path);
    QStringList lines;
    while (!in.atEnd())
        lines << in.readLine();
    EXPECT_EQ(lines, QStringList({"a", "b", "c", "d"}));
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
    nowhere.writeLine("x");
    EXPECT_FALSE(nowhere.close());
    EXPECT_FALSE(TextInput(dir.filePath("missing.txt")).isOpen());
}

TEST(TextFiles, AFullDiskKeepsTheOldFileAndReportsTheFailure)
{
    testsupport::SmallFileSystem disk;
    if (!disk.mounted()) {
        // Without a mount, a device that is always full: written in place.
        if (!QFileInfo::exists("/dev/full"))
            GTEST_SKIP() << qPrintable(disk.reason()) << ", and there is no /dev/full";
        TextOutput full("/dev/full");
        ASSERT_TRUE(full.isOpen());
        full.writeLine("lost");
        EXPECT_FALSE(full.close());
        EXPECT_TRUE(QFileInfo("/dev/full").exists() && !QFileInfo("/dev/full").isFile());
        return;
    }
    const QString path = disk.filePath("keep.tdb");
    {
        TextOutput out(path);
        out.writeLine("old");
        ASSERT_TRUE(out.close());
    }
    disk.fill();
    TextOutput out(path);
    ASSERT_TRUE(out.isOpen());
    for (int i = 0; i < 165; ++i)
        out.writeLine(QString("row %1 of a file that no longer fits").arg(i));
    EXPECT_FALSE(out.close());
    TextInput in(path);
    EXPECT_EQ(in.readLine(), "old");
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(disk.files(), QStringList{"keep.tdb"}); // no half-written file left
}

TEST(TextFiles, ReadsOnlyAsFarAsTheLinesAskedFor)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("huge.tdb");
    ASSERT_TRUE(testsupport::WriteHugeFile(path, 165, qint64(64) << 20));
    const qint64 before = testsupport::BytesReadSoFar();
    ASSERT_GE(before, 0);
    {
        TextInput in(path);
        ASSERT_TRUE(in.isOpen());
        for (int i = 1; i <= 165; ++i)
            ASSERT_EQ(in.readLine(), QString("line %1").arg(i));
        EXPECT_FALSE(in.atEnd());
    }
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
    for (int length = 65530; length < 65540; ++length) {
        const QString line = QString(length, 'a') + QString::fromUtf8("é");
        expected << line;
        bytes += line.toUtf8() + (length % 2 ? "\r\n" : "\r");
    }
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

TEST(Dates, FieldsRollOverLikeAClock)
{
    Date date(2008, 6, 7, 18, 0, 0);
    EXPECT_EQ(date.sqlDateTime(), "2008-06-07 18:00:00");
    const double start = date.totalSeconds();
    date.setTotalSeconds(start + 7 * 3600);
    EXPECT_EQ(date.sqlDateTime(), "2008-06-08 01:00:00");
    date.setTotalSeconds(start - 19.5 * 3600);
    EXPECT_EQ(date.sqlDateTime(), "2008-06-06 22:30:00");
    Date late(2008, 6, 30, 25, 0, 0);
    EXPECT_EQ(late.sqlDateTime(), "2008-07-01 01:00:00");
    Date months(2008, 14, 1);
    EXPECT_EQ(months.sqlDateTime(), "2009-02-01 00:00:00");
}

TEST(Dates, TotalSecondsStayWithinTheRangeTheDateHolds)
{
    // A time-zone difference typed as "1e30" hours reaches setTotalSeconds.
    const double inf = std::numeric_limits<double>::infinity();
    struct Case { double seconds; const char* expected; };
    const Case cases[] = {
        {1e30 * 3600, "285428685-11-10 07:36:32"},
        {inf, "285428685-11-10 07:36:32"},
        {-1e30 * 3600, "-285424879-02-19 16:23:28"},
        {-inf, "-285424879-02-19 16:23:28"},
        {std::nan(""), "1904-01-01 00:00:00"},
        {1e12, "33592-09-26 01:46:40"},
    };
    for (const Case& c : cases) {
        Date date(2008, 6, 7, 18, 0, 0);
        date.setTotalSeconds(c.seconds);
        EXPECT_EQ(date.sqlDateTime(), c.expected) << c.seconds;
    }
    Date last(2008, 6, 7);
    last.setTotalSeconds(9007199254740992.0);
    EXPECT_EQ(last.totalSeconds(), 9007199254740992.0);
}

TEST(Dates, ShortTextsFollowTheLocale)
{
    QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    Date date(2008, 6, 19, 20, 45, 0);
    EXPECT_EQ(date.shortDate(), "19/06/08");
    EXPECT_EQ(date.shortTime(), "20:45");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(date.shortDate(), "6/19/08");
    QLocale::setDefault(saved);
}
