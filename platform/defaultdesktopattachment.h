#pragma once

#include "desktopattachment.h"

// Systems without a desktop icon window to join: the window stays below the
// others and off the taskbar, which is what "on the desktop" means there.
class DefaultDesktopAttachment : public DesktopAttachment
{
public:
    quintptr findDesktopIconHost() override { return 0; }
    void setNativeParent(quintptr, quintptr) override {}
    Qt::WindowFlags desktopLevelFlags() const override { return Qt::WindowStaysOnBottomHint; }
};
