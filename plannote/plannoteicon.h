#pragma once

#include <QPixmap>

class QColor;
class QSize;
class QString;

// The plan-note window draws every icon in its font colour.
namespace PlanNoteIcon {

// The SVG at path drawn at size (aspect kept) in color only, for a screen of
// devicePixelRatio; an SVG that cannot be read comes back untinted.
QPixmap tinted(const QString& path, const QSize& size, const QColor& color, qreal devicePixelRatio = 1.0);

} // namespace PlanNoteIcon
