#include "framework/picture.h"

#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <memory>

namespace fw {

namespace {

QPixmap Decoded(const QString& path, bool whiteTransparent, qreal devicePixelRatio = 1)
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
    image.setDevicePixelRatio(devicePixelRatio);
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

const QPixmap& Picture::doublePixmap() const
{
    if (!doubleDecoded_ && !doublePath_.isEmpty()) {
        doubleDecoded_ = true;
        // A drawing of another size is no double of this picture.
        if (QImageReader(doublePath_).size() == size_ * 2)
            double_ = Decoded(doublePath_, whiteTransparent_, 2.0);
    }
    return double_;
}

const QPixmap& Picture::pixmapFor(qreal devicePixelRatio) const
{
    if (devicePixelRatio <= 1.0)
        return pixmap();
    const QPixmap& twice = doublePixmap();
    return twice.isNull() ? pixmap() : twice;
}

void Picture::draw(QPainter& painter, int x, int y) const
{
    // The scale of a widget's painter is its display's: a device it paints
    // on may report none of its own (a widget rendered into a picture).
    const QTransform& toDevice = painter.deviceTransform();
    const qreal ratio = toDevice.type() <= QTransform::TxScale ? qMax(qAbs(toDevice.m11()), qAbs(toDevice.m22())) : 1.0;
    const QPixmap& pixels = pixmapFor(ratio);
    if (pixels.devicePixelRatio() == 1.0 || qFuzzyCompare(pixels.devicePixelRatio(), ratio)) {
        painter.drawPixmap(x, y, pixels);
        return;
    }
    // Between one and two pixels per unit the double drawing is scaled down
    // smoothly rather than losing every other row.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawPixmap(x, y, pixels);
    painter.restore();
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
    // A drawing at twice the size is looked for when first needed.
    const QString doublePath = QString(":/resources/%1@2x.png").arg(number);
    auto picture = std::make_shared<Picture>(path, size, whiteTransparent, doublePath);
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
