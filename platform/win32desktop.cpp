/*
 * Finds the native window that shows the desktop icons by walking the top-level windows with
 * EnumWindows. A visible window holding an organiser's window wins; otherwise a window whose
 * SHELLDLL_DefView child holds the FolderView list wins. The handle is returned as an integer, 0
 * when none is found.
 */
#include "win32desktop.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace {

BOOL CALLBACK findHostIn(HWND window, LPARAM result)
{
    if (!(GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE))
        return TRUE;
    // A desktop icon organiser draws the icons in its own window.
    if (HWND organiser = FindWindowExW(window, nullptr, L"360DirectUICls", nullptr)) {
        *reinterpret_cast<HWND*>(result) = organiser;
        // Returning FALSE stops EnumWindows at the first match, so later windows are never looked
        // at.
        return FALSE;
    }
    HWND defView = FindWindowExW(window, nullptr, L"SHELLDLL_DefView", nullptr);
    if (!defView)
        return TRUE;
    if (HWND folderView = FindWindowExW(defView, nullptr, L"SysListView32", L"FolderView")) {
        *reinterpret_cast<HWND*>(result) = folderView;
        return FALSE;
    }
    return TRUE;
}

} // namespace

namespace win32desktop {

std::uintptr_t findDesktopIconHost()
{
    HWND host = nullptr;
    EnumWindows(findHostIn, reinterpret_cast<LPARAM>(&host));
    return reinterpret_cast<std::uintptr_t>(host);
}

void setNativeParent(std::uintptr_t window, std::uintptr_t parent)
{
    SetParent(reinterpret_cast<HWND>(window), reinterpret_cast<HWND>(parent));
}

} // namespace win32desktop
