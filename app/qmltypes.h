#pragma once

// Registers the C++ item types and singletons that the QML files import:
// "ImageMask" 1.0 (ImageMask) and "Countdown" 1.0 (ProductLinks). Safe to
// call more than once.
void registerQmlTypes();
