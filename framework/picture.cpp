#include "framework/picture.h"

#include <QHash>
#include <QImage>
#include <QImageReader>
#include <memory>

namespace fw {

namespace {

QPixmap Decoded(const QString& path, bool whiteTransparent)
{
    QImage image(path);
    if (whiteTransparent && !image.isNull()) {
        image = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if ((line[x] & 0xFFFFFF) == 0xFFFFFF)
                    line[x] = 0;
        }
    }
    return QPixmap::fromImage(image);
}

} // namespace

const QPixmap& Picture::pixmap() const
{
    if (!decoded_) {
        decoded_ = true;
        pixmap_ = Decoded(path_, whiteTransparent_);
    }
    return pixmap_;
}

const Picture* LoadPicture(int number, bool whiteTransparent)
{
    // The key holds the flag too: a picture asked for both ways is two.
    static QHash<std::pair<int, bool>, std::shared_ptr<Picture>> cache;
    const std::pair<int, bool> key(number, whiteTransparent);
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return it->get();
    // The header gives the size; the pixels wait for the first paint.
    const QString path = QString(":/resources/%1.png").arg(number);
    QImageReader reader(path);
    const QSize size = reader.canRead() ? reader.size() : QSize();
    if (!size.isValid())
        return nullptr; // a missing resource is looked up again next time
    auto picture = std::make_shared<Picture>(path, size, whiteTransparent);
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
