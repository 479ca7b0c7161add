/*
 * Hit-tests points against the alpha of an image rendered at this item's size. setTarget installs
 * the item as the target's containmentMask, and the destructor withdraws it. A new mask source or
 * a new size marks the cached image dirty. contains() maps the point from the target's coordinates
 * and rebuilds the image through maskImage() only when needed. localPath turns the URL into a path
 * QImageReader can open.
 */
#include "imagemask.h"

#include "resourceimages.h"

#include <QImageReader>
#include <QQuickWindow>
#include <QtMath>

ImageMask::ImageMask(QQuickItem* parent)
    : QQuickItem(parent)
{ }

ImageMask::~ImageMask()
{
    // Keeps the target from holding a mask that is being destroyed.
    setTarget(nullptr);
}

void ImageMask::setTarget(QQuickItem* target)
{
    if (m_target == target)
        return;
    // Only clears the old target's mask if it is still this one, so a mask set there since is left
    // alone.
    if (m_target && m_target->containmentMask() == this)
        m_target->setContainmentMask(nullptr);
    m_target = target;
    if (m_target)
        m_target->setContainmentMask(this);
    emit targetChanged();
}

void ImageMask::setMaskSource(const QUrl& source)
{
    if (m_maskSource == source)
        return;
    m_maskSource = source;
    m_dirty = true;
    emit maskSourceChanged();
}

void ImageMask::setAlphaThreshold(qreal threshold)
{
    if (qFuzzyCompare(m_alphaThreshold, threshold))
        return;
    // The image is not marked dirty: the threshold is applied at each hit test.
    m_alphaThreshold = threshold;
    emit alphaThresholdChanged();
}

void ImageMask::geometryChanged(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    // A move without a resize keeps the cached image.
    if (newGeometry.size() != oldGeometry.size())
        m_dirty = true;
    QQuickItem::geometryChanged(newGeometry, oldGeometry);
}

QString ImageMask::localPath(const QUrl& url)
{
    // For example, "qrc:/images/x.svg" becomes ":/images/x.svg".
    if (url.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + url.path();
    // The program's pictures reach QML items through the image provider.
    const QString resource = ResourceImages::resourcePath(url);
    if (!resource.isEmpty())
        return resource;
    if (url.isLocalFile())
        return url.toLocalFile();
    // A relative or resource path given as plain text.
    return url.toString();
}

const QImage& ImageMask::maskImage() const
{
    if (!m_dirty)
        return m_image;
    m_dirty = false;
    m_image = QImage();
    // A null image makes contains() accept every point inside the item.
    if (m_maskSource.isEmpty() || width() <= 0 || height() <= 0)
        return m_image;
    const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // For example, 40x30 at ratio 1.25 gives 50x37.5, rounded up to 50x38.
    const QSize size(qCeil(width() * dpr), qCeil(height() * dpr));
    QImageReader reader(localPath(m_maskSource));
    // Vector images are drawn at the target size; bitmaps are scaled to it.
    reader.setScaledSize(size);
    QImage image = reader.read();
    if (image.isNull())
        return m_image;
    // Covers readers that ignore the scaled size.
    if (image.size() != size)
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // ARGB32 lets pixel() return the alpha directly for qAlpha.
    m_image = image.convertToFormat(QImage::Format_ARGB32);
    return m_image;
}

bool ImageMask::contains(const QPointF& pointIn) const
{
    // Qt 5 hands a mask the point in the masked item's coordinates.
    const QPointF point = m_target && m_target != this ? mapFromItem(m_target, pointIn) : pointIn;
    // Points outside the item's rectangle never belong to it.
    if (point.x() < 0 || point.y() < 0 || point.x() >= width() || point.y() >= height())
        return false;
    const QImage& image = maskImage();
    if (image.isNull())
        return true; // no usable image: behave like a plain rectangle
    // The point is scaled to image pixels: x 20 in a 40-wide item with a 50-wide image gives 25,
    // clamped to the last column.
    const int x = qBound(0, int(point.x() * image.width() / width()), image.width() - 1);
    const int y = qBound(0, int(point.y() * image.height() / height()), image.height() - 1);
    // With threshold 0.1, only alpha above 25.5 (26 or more) counts; with 0, any nonzero alpha
    // does.
    return qAlpha(image.pixel(x, y)) > m_alphaThreshold * 255.0;
}
