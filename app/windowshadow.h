#pragma once

#include <QImage>

// The main window's drop shadow as a nine-patch picture for a BorderImage
// with a border of `kBorder` on every side: six translucent rounded rectangles
// around a card of radius 12, clear under the card. The software renderer
// copies this picture instead of filling six window-sized rounded shapes at
// every frame.
namespace WindowShadow {
constexpr int kRadius = 12;
constexpr int kSpread = 6;
constexpr double kStrength = 0.22;
constexpr int kBorder = kRadius + kSpread;
QImage ninePatch();
} // namespace WindowShadow
