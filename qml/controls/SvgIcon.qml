import QtQuick 2.15

// An icon drawn at its on-screen size times the device pixel ratio, so that
// SVG icons stay crisp at 125-200 % scaling.
Image {
    sourceSize: Qt.size(Math.ceil(width), Math.ceil(height))
    fillMode: Image.PreserveAspectFit
    smooth: true
}
