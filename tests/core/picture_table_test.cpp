// The named-picture table against sources of its own: the list of the
// program's pictures typed out below (number, name, white transparency, as
// the pictures' description gives them), the flag table the flags are
// rendered from (tools/flags.tsv), and the picture files in resources/.
#include "core/picture_table.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace {

// One expected row of the table; rows are compared by position, so kListed must keep the table's
// order as well as its contents.
struct Listed {
    int number;
    const char* name;
    bool whiteTransparent;
};

// The sixty-eight pictures, numbers rising; 172, 175, 176, 183 and 197 name none.
// clang-format off
const Listed kListed[] = {
    {169, "CoppadelMondo", false},   {170, "GrigliaStatistiche", false}, {171, "InternetBig", true},
    {173, "Pallone", true},          {174, "SystemAlert", true},         {177, "TimeZoneWIN", true},
    {178, "WorldTimer", true},       {179, "Argentina", false},          {180, "BandieraAlert", false},
    {181, "Belgium", false},         {182, "Brazil", false},             {184, "Cameroon", false},
    {185, "China", false},           {186, "CostaRica", false},          {187, "Croatia", false},
    {188, "CzechRepublic", false},   {189, "Denmark", false},            {190, "Ecuador", false},
    {191, "England", false},         {192, "Germany", false},            {193, "Greece", false},
    {194, "Ireland", false},         {195, "Italy", false},              {196, "Japan", false},
    {198, "Mexico", false},          {199, "Nigeria", false},            {200, "Paraguay", false},
    {201, "Poland", false},          {202, "Portugal", false},           {203, "Russia", false},
    {204, "SaudiArabia", false},     {205, "Senegal", false},            {206, "Slovenia", false},
    {207, "SouthAfrica", false},     {208, "SouthKorea", false},         {209, "Spain", false},
    {210, "Sweden", false},          {211, "Switzerland", false},        {212, "Tunisia", false},
    {213, "Turkey", false},          {214, "UnitedStates", false},       {215, "Uruguay", false},
    {216, "Trinidadtobago", false},  {217, "CotedIvoire", false},        {218, "SerbiaMontenegro", false},
    {219, "Iran", false},            {220, "Angola", false},             {221, "Togo", false},
    {222, "Australia", false},       {223, "Ghana", false},              {224, "Ukraine", false},
    {225, "logopaypalcombo", false}, {226, "GironiABCD", false},         {227, "LineeQuartiSemiFinali", true},
    {228, "LineeSemiFinaliFinale", true}, {229, "France", false},        {230, "Austria", false},
    {231, "Romania", false},         {232, "Splash2008", false},         {233, "DP", false},
    {234, "CP", false},              {235, "BP", false},                 {236, "AP", false},
    {237, "AN", false},              {238, "BN", false},                 {239, "CN", false},
    {240, "DN", false},              {241, "Netherlands", false},
};
// clang-format on

const QSet<int> kUnusedNumbers = {172, 175, 176, 183, 197};

} // namespace

TEST(PictureTable, HoldsTheListedPicturesInTheirOrder)
{
    const auto& table = core::NamedPictures();
    // ASSERT rather than EXPECT: with unequal sizes the indexed loop below would read past the end
    // of one array.
    ASSERT_EQ(table.size(), std::size(kListed));
    for (size_t i = 0; i < table.size(); ++i) {
        // Names the expected picture, so a mismatch at any index shows which row it is.
        SCOPED_TRACE(kListed[i].name);
        EXPECT_EQ(table[i].number, kListed[i].number);
        // Compares the text rather than the pointers, so the table need not share kListed's
        // strings.
        EXPECT_STREQ(table[i].name, kListed[i].name);
        EXPECT_EQ(table[i].whiteTransparent, kListed[i].whiteTransparent);
    }
}

TEST(PictureTable, NamesAreUniqueIgnoringCase)
{
    // Lowercasing first makes names that differ only in case, such as "Italy" and "italy", collide
    // in the set.
    QSet<QString> names;
    for (const auto& picture : core::NamedPictures())
        names.insert(QString(picture.name).toLower());
    // 68 is the length of kListed; any two names equal apart from case would leave fewer.
    EXPECT_EQ(names.size(), 68);
}

TEST(PictureTable, NumbersByName)
{
    // Every listed name must map back to its own number.
    for (const Listed& listed : kListed)
        EXPECT_EQ(core::PictureNumber(listed.name), listed.number) << listed.name;
    struct Case {
        const char* name;
        int number;
    };
    // clang-format off
    const Case cases[] = {
        {"italy", 195}, // the one text equality ignores letter case
        {"LOGOPAYPALCOMBO", 225},
        {"", -1},
        {"Italy ", -1},
        {"Italia", -1},
        {"Holland", -1},
        {"EP", -1},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The quotes make the empty name and the trailing space visible in a failure.
        SCOPED_TRACE(std::string("\"") + c.name + "\"");
        EXPECT_EQ(core::PictureNumber(c.name), c.number);
    }
}

// Every picture of the table has its file, and no number outside it has one.
TEST(PictureTable, EveryNumberHasAFileExactlyWhenItNamesAPicture)
{
    QSet<int> named;
    for (const auto& picture : core::NamedPictures())
        named.insert(picture.number);
    // 68 distinct numbers means no number names two pictures.
    EXPECT_EQ(named.size(), 68);
    // Walks every number from the first to the last picture. For example, 195 names Italy and must
    // have resources/195.png, while 172 names nothing and must have no file.
    for (int number = 169; number <= 241; ++number) {
        // BRISKO_SOURCE_DIR is a literal joined to the path at compile time; %1 becomes the
        // number.
        const QString file = QString(BRISKO_SOURCE_DIR "/resources/%1.png").arg(number);
        EXPECT_EQ(QFileInfo(file).isFile(), named.contains(number)) << number;
        // Comparing the two flags with not-equal requires exactly one to hold, so kUnusedNumbers
        // is exactly the numbers the table skips.
        EXPECT_NE(named.contains(number), kUnusedNumbers.contains(number)) << number;
    }
}

// The flags the picture generator renders, by number and name, are the
// table's pictures of those numbers.
TEST(PictureTable, TheRenderedFlagsHaveTheTablesNumbers)
{
    QFile flags(BRISKO_SOURCE_DIR "/tools/flags.tsv");
    ASSERT_TRUE(flags.open(QIODevice::ReadOnly | QIODevice::Text));
    int rows = 0;
    while (!flags.atEnd()) {
        const QString line = QString::fromUtf8(flags.readLine()).trimmed();
        // Blank lines and lines starting with # carry no flag.
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // Column one is the number and column two the name; for example "195\tItaly" must give
        // PictureNumber("Italy") == 195, and any further columns are ignored.
        const QStringList fields = line.split('\t');
        // Stops at a row with a single column before fields[1] would be read.
        ASSERT_GE(fields.size(), 2) << line.toStdString();
        EXPECT_EQ(core::PictureNumber(fields[1]), fields[0].toInt()) << line.toStdString();
        ++rows;
    }
    // A file read as empty, or mostly skipped, would otherwise pass the loop without checking
    // anything.
    EXPECT_GT(rows, 40);
}
