#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>

// A mouse containment mask made from an image: only the points where the
// image (stretched to this item's geometry) is more opaque than
// alphaThreshold belong to the masked item. Place it over the image it
// copies and name the item to mask as `target` (which sets the target's
// containmentMask; Qt Quick Controls types hide that property from QML):
//
//     import ImageMask 1.0
//     AbstractButton { id: button
//         Image { id: icon; source: "qrc:/images/x.svg" }
//         ImageMask { target: button; anchors.fill: icon
//                     maskSource: icon.source; alphaThreshold: 0.1 } }
//
// It also works as a plain `containmentMask` of an item it fills exactly.
// Registered with QML as module "ImageMask" 1.0 by registerQmlTypes().
class ImageMask : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QUrl maskSource READ maskSource WRITE setMaskSource NOTIFY maskSourceChanged)
    Q_PROPERTY(qreal alphaThreshold READ alphaThreshold WRITE setAlphaThreshold NOTIFY alphaThresholdChanged)
    Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged)
public:
    explicit ImageMask(QQuickItem* parent = nullptr);
    ~ImageMask() override;

    QQuickItem* target() const { return m_target; }
    void setTarget(QQuickItem* target);

    QUrl maskSource() const { return m_maskSource; }
    void setMaskSource(const QUrl& source);
    qreal alphaThreshold() const { return m_alphaThreshold; }
    void setAlphaThreshold(qreal threshold);

    Q_INVOKABLE bool contains(const QPointF& point) const override;

signals:
    void maskSourceChanged();
    void alphaThresholdChanged();
    void targetChanged();

protected:
    void geometryChanged(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    static QString localPath(const QUrl& url);
    const QImage& maskImage() const;

    QPointer<QQuickItem> m_target;
    QUrl m_maskSource;
    qreal m_alphaThreshold = 0.0;
    // Rendered lazily at the item's size (and device pixel ratio) on the
    // first hit test after a change.
    mutable QImage m_image;
    mutable bool m_dirty = true;
};
