#pragma once

#include "desktopattachment.h"

// Windows: joins the shell's desktop icon view (or the window of a desktop
// icon organiser that replaces it).
class WinDesktopAttachment : public DesktopAttachment
{
public:
    quintptr findDesktopIconHost() override;
    void setNativeParent(quintptr window, quintptr parent) override;
};
