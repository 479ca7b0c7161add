/*
 * Forwards both DesktopAttachment calls to the Qt-free Win32 helpers, converting handles between
 * quintptr and uintptr_t.
 */
#include "windesktopattachment.h"

#include "win32desktop.h"

quintptr WinDesktopAttachment::findDesktopIconHost()
{
    return static_cast<quintptr>(win32desktop::findDesktopIconHost());
}

void WinDesktopAttachment::setNativeParent(quintptr window, quintptr parent)
{
    win32desktop::setNativeParent(window, parent);
}
