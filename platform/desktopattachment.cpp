/*
 * Picks the Windows or default attachment at build time and returns one static instance, made on
 * first call.
 */
#include "desktopattachment.h"

#ifdef Q_OS_WIN
#include "windesktopattachment.h"
using PlatformAttachment = WinDesktopAttachment;
#else
#include "defaultdesktopattachment.h"
using PlatformAttachment = DefaultDesktopAttachment;
#endif

DesktopAttachment* DesktopAttachment::platformDefault()
{
    static PlatformAttachment instance;
    return &instance;
}
