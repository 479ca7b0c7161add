#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVector>

// Where a new desktop window goes: a place on a screen's available area that
// overlaps none of the windows already there, or, when the area is full, the
// next step of a cascade, so that new windows never pile up on one spot.
namespace FreePlacement {

constexpr int kMargin = 16; // from the area's edges
constexpr int kGap = 12; // between windows
constexpr int kCascadeStep = 32;

// The top-left corner for a window of `size` on `area`, among `occupied`
// (frame rectangles; those off the area do not count). Places are tried
// from the top right, row by row, as desktop windows are usually kept.
// A place that also keeps clear of `avoid` (the program's other windows, such
// as the main window the user is working in) is taken first; when there is
// none, those windows may cover the new one.
QPoint find(
    const QRect& area, const QSize& size, const QVector<QRect>& occupied, const QVector<QRect>& avoid = {});

} // namespace FreePlacement
