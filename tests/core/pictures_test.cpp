#include "core/picture_table.h"
#include "framework/picture.h"
#include "support/app_fixture.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

using testsupport::AppFixture;

TEST(NamedPictures, EveryPictureLoadsOnceAndIsKept)
{
    for (const core::NamedPicture& entry : core::NamedPictures()) {
        const fw::Picture* first = NamedPicture(entry.name);
        ASSERT_NE(first, nullptr) << entry.name;
        EXPECT_EQ(NamedPicture(entry.name), first) << entry.name;
        EXPECT_GT(first->width(), 0);
    }
    EXPECT_EQ(NamedPicture("NoSuchPicture"), nullptr);
    for (int unused : {172, 175, 176, 183, 197})
        EXPECT_EQ(fw::LoadPicture(unused, false), nullptr);
}

TEST(NamedPictures, SizesFitTheirPlaces)
{
    struct Case {
        const char* name;
        int width;
        int height;
    };
    const Case cases[] = {
        {"Italy", 25, 16},
        {"SerbiaMontenegro", 25, 16},
        {"BandieraAlert", 25, 16},
        {"AP", 48, 48},
        {"DN", 48, 48},
        {"Pallone", 15, 15},
        {"Splash2008", 286, 199},
        {"GrigliaStatistiche", 160, 321},
        {"GironiABCD", 175, 321},
        {"SystemAlert", 32, 32},
    };
    for (const Case& c : cases) {
        const fw::Picture* picture = NamedPicture(c.name);
        ASSERT_NE(picture, nullptr) << c.name;
        EXPECT_LE(picture->width(), c.width) << c.name;
        EXPECT_LE(picture->height(), c.height) << c.name;
    }
}

namespace {

// Draws a picture over red and counts the red pixels that show through.
int redShowingThrough(const fw::Picture* picture)
{
    QImage canvas(picture->width(), picture->height(), QImage::Format_RGB32);
    canvas.fill(Qt::red);
    {
        QPainter painter(&canvas);
        fw::Graphics g(painter);
        g.DrawPicture(picture, 0, 0);
    }
    int red = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            red += canvas.pixel(x, y) == qRgb(255, 0, 0);
    return red;
}

} // namespace

TEST(NamedPictures, WhiteTransparentPicturesLetTheBackgroundShow)
{
    for (const core::NamedPicture& entry : core::NamedPictures()) {
        const fw::Picture* picture = NamedPicture(entry.name);
        QImage source(QString(":/resources/%1.png").arg(entry.number));
        int white = 0;
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x)
                white += (source.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF && qAlpha(source.pixel(x, y)) == 255;
        if (entry.whiteTransparent) {
            EXPECT_GT(white, 0) << entry.name;
            EXPECT_EQ(redShowingThrough(picture), white) << entry.name;
            EXPECT_EQ(redShowingThrough(picture), white) << entry.name << " (second use)";
        }
    }
    // A plain picture covers its background.
    EXPECT_EQ(redShowingThrough(NamedPicture("GironiABCD")), 0);
    // Drawing no picture draws nothing.
    QImage canvas(4, 4, QImage::Format_RGB32);
    canvas.fill(Qt::red);
    QPainter painter(&canvas);
    fw::Graphics g(painter);
    g.DrawPicture(nullptr, 0, 0);
    EXPECT_EQ(canvas.pixel(1, 1), qRgb(255, 0, 0));
}

namespace {

// The picture drawn over red into a display of that many pixels per unit.
QImage drawnOverRed(const fw::Picture* picture, qreal ratio)
{
    QImage canvas(QSize(picture->width(), picture->height()) * ratio, QImage::Format_RGB32);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::red);
    {
        QPainter painter(&canvas);
        fw::Graphics g(painter);
        g.DrawPicture(picture, 0, 0);
    }
    canvas.setDevicePixelRatio(1);
    return canvas;
}

// The device pixels where image differs from the source's pixels, a source
// pixel the picture leaves undrawn showing red.
int pixelsUnlike(const QImage& image, const QImage& source, bool whiteTransparent)
{
    int unlike = 0;
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            const QRgb pixel = source.pixel(x, y) | 0xFF000000;
            const bool undrawn = whiteTransparent && pixel == qRgb(255, 255, 255);
            unlike += image.pixel(x, y) != (undrawn ? qRgb(255, 0, 0) : pixel);
        }
    return unlike;
}

} // namespace

// The dialogs' icons and the splash come drawn at twice their size too: a
// display of two device pixels per unit shows those pixels, not the picture
// pixel-doubled, and one of one pixel per unit the picture itself; white
// stays transparent in both. Between the two, the double drawing is scaled
// down. Other pictures have none.
TEST(NamedPictures, DialogIconsAndTheSplashShowTheirOwnPixelsAtTwice)
{
    for (const char* name : {"InternetBig", "SystemAlert", "WorldTimer", "Splash2008"}) {
        SCOPED_TRACE(name);
        const auto& table = core::NamedPictures();
        const auto entry =
            std::find_if(table.begin(), table.end(), [&](const auto& e) { return QString(e.name) == name; });
        ASSERT_NE(entry, table.end());
        const fw::Picture* picture = NamedPicture(name);
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(picture->hasDouble());
        const QImage single =
            QImage(QString(":/resources/%1.png").arg(entry->number)).convertToFormat(QImage::Format_RGB32);
        const QImage twice =
            QImage(QString(":/resources/%1@2x.png").arg(entry->number)).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(twice.size(), single.size() * 2);
        EXPECT_NE(twice, single.scaled(single.size() * 2)); // drawn again, not doubled
        EXPECT_EQ(pixelsUnlike(drawnOverRed(picture, 1.0), single, entry->whiteTransparent), 0);
        EXPECT_EQ(pixelsUnlike(drawnOverRed(picture, 2.0), twice, entry->whiteTransparent), 0);
        // At one and a half the picture is the double one made smaller:
        // closer to it than the single one made larger.
        const QImage between = drawnOverRed(picture, 1.5);
        const QSize size = between.size();
        const auto distance = [&](const QImage& other) {
            const QImage scaled = other.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            double sum = 0;
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x)
                    sum += std::abs(qGray(between.pixel(x, y)) - qGray(scaled.pixel(x, y)));
            return sum;
        };
        if (!entry->whiteTransparent) {
            EXPECT_LT(distance(twice), distance(single.scaled(single.size() * 2)));
        }
    }
    for (const char* name : {"Italy", "Pallone", "TimeZoneWIN", "AP"})
        EXPECT_FALSE(NamedPicture(name)->hasDouble()) << name;
}

using FlagLookup = AppFixture;

TEST_F(FlagLookup, AppHandsOutTheFlagOfTheLanguage)
{
    struct Case {
        const char* language;
        const char* team;
        const char* picture;
    };
    // clang-format off
    const Case cases[] = {
        {"EN", "Italy", "Italy"}, {"EN", "Italia", nullptr}, {"EN", "draws ?!!!", "BandieraAlert"},
        {"EN", "(not fixed)", nullptr}, {"EN", "", nullptr}, {"IT", "Olanda", "Netherlands"},
        {"IT", "Netherlands", nullptr}, {"IT", "pareggio ?!!!", "BandieraAlert"}, {"IT", "(da stabilire)", nullptr},
        {"IT", "USA", "UnitedStates"}, {"EN", "USA", "UnitedStates"},
    };
    // clang-format on
    for (const Case& c : cases) {
        App& app = openApp(c.language);
        EXPECT_EQ(app.AssegnaBandiera(c.team), c.picture ? NamedPicture(c.picture) : nullptr)
            << c.language << " " << c.team;
    }
    App& app = openApp("EN");
    EXPECT_EQ(app.NumeroMese("Giugno"), 6);
    EXPECT_EQ(app.NumeroMese("June"), 6);
    EXPECT_EQ(app.NumeroMese("Junes"), -1);
}
