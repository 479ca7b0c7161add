#pragma once

class QQmlApplicationEngine;

// For the start-up benchmark: when COUNTDOWN_QUIT_AFTER_FIRST_FRAME is set,
// prints "first-frame" on stdout once the main window has drawn its first
// frame and quits. Does nothing otherwise.
void installFirstFrameProbe(QQmlApplicationEngine* engine);
