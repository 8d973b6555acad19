// The named-picture table.
#include "core/picture_table.h"

#include <QSet>
#include <QString>
#include <gtest/gtest.h>

#include <string>

TEST(PictureTable, SixtyEightPicturesNumberedInRisingOrder)
{
    const auto& pictures = core::NamedPictures();
    ASSERT_EQ(pictures.size(), 68u);
    EXPECT_EQ(pictures.front().number, 169);
    EXPECT_EQ(pictures.back().number, 241);
    for (size_t i = 1; i < pictures.size(); ++i)
        EXPECT_LT(pictures[i - 1].number, pictures[i].number) << pictures[i].name;

    // The five numbers of 169 to 241 that belong to no picture.
    QSet<int> unused;
    for (int n = 169; n <= 241; ++n)
        unused.insert(n);
    for (const auto& picture : pictures)
        unused.remove(picture.number);
    EXPECT_EQ(unused, (QSet<int>{172, 175, 176, 183, 197}));
}

TEST(PictureTable, NamesAreUniqueIgnoringCase)
{
    QSet<QString> names;
    for (const auto& picture : core::NamedPictures())
        names.insert(QString(picture.name).toLower());
    EXPECT_EQ(names.size(), 68);
}

TEST(PictureTable, SevenWhiteTransparentPictures)
{
    QSet<QString> transparent;
    for (const auto& picture : core::NamedPictures())
        if (picture.whiteTransparent)
            transparent.insert(picture.name);
    EXPECT_EQ(transparent, (QSet<QString>{"InternetBig", "Pallone", "SystemAlert", "TimeZoneWIN", "WorldTimer",
                                          "LineeQuartiSemiFinali", "LineeSemiFinaliFinale"}));
}

TEST(PictureTable, NumbersByName)
{
    struct Case {
        const char* name;
        int number;
    };
    const Case cases[] = {
        {"CoppadelMondo", 169},
        {"GrigliaStatistiche", 170},
        {"InternetBig", 171},
        {"Pallone", 173},
        {"WorldTimer", 178},
        {"Argentina", 179},
        {"BandieraAlert", 180},
        {"Cameroon", 184},
        {"Italy", 195},
        {"Mexico", 198},
        {"Ukraine", 224},
        {"logopaypalcombo", 225},
        {"GironiABCD", 226},
        {"LineeSemiFinaliFinale", 228},
        {"France", 229},
        {"Austria", 230},
        {"Romania", 231},
        {"Splash2008", 232},
        {"DP", 233},
        {"AP", 236},
        {"AN", 237},
        {"DN", 240},
        {"Netherlands", 241},
        {"italy", 195}, // the one text equality ignores letter case
        {"", -1},
        {"Italy ", -1},
        {"Italia", -1},
        {"Holland", -1},
        {"EP", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.name + "\"");
        EXPECT_EQ(core::PictureNumber(c.name), c.number);
    }
}
