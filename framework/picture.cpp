#include "framework/picture.h"

#include <QHash>
#include <QImage>
#include <memory>

namespace fw {

const Picture* LoadPicture(int number, bool whiteTransparent)
{
    // The flag is part of the key: a picture asked for both ways is two.
    static QHash<std::pair<int, bool>, std::shared_ptr<Picture>> cache;
    const std::pair<int, bool> key(number, whiteTransparent);
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return it->get();
    QImage image(QString(":/resources/%1.png").arg(number));
    std::shared_ptr<Picture> picture;
    if (!image.isNull()) {
        if (whiteTransparent) {
            image = image.convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < image.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < image.width(); ++x)
                    if ((line[x] & 0xFFFFFF) == 0xFFFFFF)
                        line[x] = 0;
            }
        }
        picture = std::make_shared<Picture>(QPixmap::fromImage(image));
    }
    if (picture) // a missing resource is looked up again next time
        cache.insert(key, picture);
    return picture.get();
}

namespace {
std::function<const Picture*(const QString&)>& resolver()
{
    static std::function<const Picture*(const QString&)> r;
    return r;
}
} // namespace

void SetPictureResolver(std::function<const Picture*(const QString& name)> r)
{
    resolver() = std::move(r);
}

const Picture* PictureByName(const QString& name)
{
    return resolver() ? resolver()(name) : nullptr;
}

} // namespace fw
