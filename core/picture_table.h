#pragma once
// The named pictures: name, resource number, white transparency.
// Loading and caching belong to the picture registry; this is the table only.
#include <QString>
#include <vector>

namespace core {

struct NamedPicture {
    const char* name;      // spelled and cased as the program names it
    int number;            // resource number, 169 to 241
    bool whiteTransparent; // white pixels are not drawn
};

// All 68 named pictures, in the order of the table (numbers rising).
const std::vector<NamedPicture>& NamedPictures();

// Resource number of the named picture, -1 when no picture has that name.
int PictureNumber(const QString& name);

} // namespace core
