#pragma once

#include <QtGlobal>
#include <Qt>

// How a desktop window reaches the "on the desktop" display level: the native
// host of the desktop icons (if the system has one) and re-parenting into it.
// Native handles travel as plain integers so no caller needs system headers.
class DesktopAttachment
{
public:
    virtual ~DesktopAttachment() = default;

    // The native window that shows the desktop icons, or 0 when there is none.
    virtual quintptr findDesktopIconHost() = 0;
    // Makes parent (0: none) the native parent of window.
    virtual void setNativeParent(quintptr window, quintptr parent) = 0;
    // Flags that, on this system, keep a window at the desktop level beyond
    // the tool-window flag every level-0 window gets.
    virtual Qt::WindowFlags desktopLevelFlags() const { return {}; }

    // The implementation for the system the program was built for; lives as
    // long as the process.
    static DesktopAttachment* platformDefault();
};
