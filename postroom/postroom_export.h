#pragma once

#include <QtCore/qglobal.h>

// POSTROOM_BUILDING is set while the library itself is compiled;
// POSTROOM_STATIC_DEFINE when its sources are linked in statically.
#if defined(POSTROOM_STATIC_DEFINE)
#define POSTROOM_EXPORT
#elif defined(POSTROOM_BUILDING)
#define POSTROOM_EXPORT Q_DECL_EXPORT
#else
#define POSTROOM_EXPORT Q_DECL_IMPORT
#endif
