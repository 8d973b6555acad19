/*
 * Holds the fixed table of the program's named pictures, each with a name, a resource number and
 * whether its white is drawn transparent, and finds a picture's number by its name. The table is
 * built once, on the first call, and handed out by reference. The lookup walks the table from the
 * top and returns the first entry whose name fw::TextEqual accepts, or -1 when none does.
 */
#include "core/picture_table.h"

#include "logic/text.h"

namespace core {

// A function-local static is built once and never rebuilt, so every entry here lasts for the rest
// of the run. Numbers rise down the table from 169 to 241, with 68 entries in all. Seven entries
// have their white drawn transparent: InternetBig, Pallone, SystemAlert, TimeZoneWIN, WorldTimer
// and the two Linee pictures; all others keep it. A new entry must keep the numbers rising, as the
// header promises, and needs a name that no earlier entry matches, since the first match wins.
const std::vector<NamedPicture>& NamedPictures()
{
    // Numbers 172, 175, 176, 183 and 197 belong to no picture.
    static const std::vector<NamedPicture> pictures{
        {.name = "CoppadelMondo", .number = 169, .whiteTransparent = false},
        {.name = "GrigliaStatistiche", .number = 170, .whiteTransparent = false},
        {.name = "InternetBig", .number = 171, .whiteTransparent = true},
        {.name = "Pallone", .number = 173, .whiteTransparent = true},
        {.name = "SystemAlert", .number = 174, .whiteTransparent = true},
        {.name = "TimeZoneWIN", .number = 177, .whiteTransparent = true},
        {.name = "WorldTimer", .number = 178, .whiteTransparent = true},
        {.name = "Argentina", .number = 179, .whiteTransparent = false},
        {.name = "BandieraAlert", .number = 180, .whiteTransparent = false},
        {.name = "Belgium", .number = 181, .whiteTransparent = false},
        {.name = "Brazil", .number = 182, .whiteTransparent = false},
        {.name = "Cameroon", .number = 184, .whiteTransparent = false},
        {.name = "China", .number = 185, .whiteTransparent = false},
        {.name = "CostaRica", .number = 186, .whiteTransparent = false},
        {.name = "Croatia", .number = 187, .whiteTransparent = false},
        {.name = "CzechRepublic", .number = 188, .whiteTransparent = false},
        {.name = "Denmark", .number = 189, .whiteTransparent = false},
        {.name = "Ecuador", .number = 190, .whiteTransparent = false},
        {.name = "England", .number = 191, .whiteTransparent = false},
        {.name = "Germany", .number = 192, .whiteTransparent = false},
        {.name = "Greece", .number = 193, .whiteTransparent = false},
        {.name = "Ireland", .number = 194, .whiteTransparent = false},
        {.name = "Italy", .number = 195, .whiteTransparent = false},
        {.name = "Japan", .number = 196, .whiteTransparent = false},
        {.name = "Mexico", .number = 198, .whiteTransparent = false},
        {.name = "Nigeria", .number = 199, .whiteTransparent = false},
        {.name = "Paraguay", .number = 200, .whiteTransparent = false},
        {.name = "Poland", .number = 201, .whiteTransparent = false},
        {.name = "Portugal", .number = 202, .whiteTransparent = false},
        {.name = "Russia", .number = 203, .whiteTransparent = false},
        {.name = "SaudiArabia", .number = 204, .whiteTransparent = false},
        {.name = "Senegal", .number = 205, .whiteTransparent = false},
        {.name = "Slovenia", .number = 206, .whiteTransparent = false},
        {.name = "SouthAfrica", .number = 207, .whiteTransparent = false},
        {.name = "SouthKorea", .number = 208, .whiteTransparent = false},
        {.name = "Spain", .number = 209, .whiteTransparent = false},
        {.name = "Sweden", .number = 210, .whiteTransparent = false},
        {.name = "Switzerland", .number = 211, .whiteTransparent = false},
        {.name = "Tunisia", .number = 212, .whiteTransparent = false},
        {.name = "Turkey", .number = 213, .whiteTransparent = false},
        {.name = "UnitedStates", .number = 214, .whiteTransparent = false},
        {.name = "Uruguay", .number = 215, .whiteTransparent = false},
        {.name = "Trinidadtobago", .number = 216, .whiteTransparent = false},
        {.name = "CotedIvoire", .number = 217, .whiteTransparent = false},
        {.name = "SerbiaMontenegro", .number = 218, .whiteTransparent = false},
        {.name = "Iran", .number = 219, .whiteTransparent = false},
        {.name = "Angola", .number = 220, .whiteTransparent = false},
        {.name = "Togo", .number = 221, .whiteTransparent = false},
        {.name = "Australia", .number = 222, .whiteTransparent = false},
        {.name = "Ghana", .number = 223, .whiteTransparent = false},
        {.name = "Ukraine", .number = 224, .whiteTransparent = false},
        {.name = "logopaypalcombo", .number = 225, .whiteTransparent = false},
        {.name = "GironiABCD", .number = 226, .whiteTransparent = false},
        {.name = "LineeQuartiSemiFinali", .number = 227, .whiteTransparent = true},
        {.name = "LineeSemiFinaliFinale", .number = 228, .whiteTransparent = true},
        {.name = "France", .number = 229, .whiteTransparent = false},
        {.name = "Austria", .number = 230, .whiteTransparent = false},
        {.name = "Romania", .number = 231, .whiteTransparent = false},
        {.name = "Splash2008", .number = 232, .whiteTransparent = false},
        {.name = "DP", .number = 233, .whiteTransparent = false},
        {.name = "CP", .number = 234, .whiteTransparent = false},
        {.name = "BP", .number = 235, .whiteTransparent = false},
        {.name = "AP", .number = 236, .whiteTransparent = false},
        {.name = "AN", .number = 237, .whiteTransparent = false},
        {.name = "BN", .number = 238, .whiteTransparent = false},
        {.name = "CN", .number = 239, .whiteTransparent = false},
        {.name = "DN", .number = 240, .whiteTransparent = false},
        {.name = "Netherlands", .number = 241, .whiteTransparent = false},
    };
    // The reference stays valid after the return, so callers may keep it or iterate it at any
    // time.
    return pictures;
}

// A lookup makes at most 68 comparisons. "Italy" stops at the entry numbered 195, while a name
// found in no entry, such as "Atlantis", runs through the whole table and gets -1.
int PictureNumber(const QString& name)
{
    // Names are compared with fw::TextEqual rather than QString equality, so whatever that
    // function treats as the same text picks the entry.
    for (const NamedPicture& picture : NamedPictures())
        if (fw::TextEqual(name, picture.name))
            return picture.number;
    // -1 lies outside 169 to 241, the only numbers the table holds, so no caller can mistake it
    // for a picture.
    return -1;
}

} // namespace core
