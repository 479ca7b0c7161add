#pragma once

#include <cstdint>

// Plain Win32, no Qt: window handles as integers (0 = none).
namespace win32desktop {

std::uintptr_t findDesktopIconHost();
void setNativeParent(std::uintptr_t window, std::uintptr_t parent);

} // namespace win32desktop
