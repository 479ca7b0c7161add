/*
 * Registers the QML types at most once per process; the static flag makes later calls return at
 * once.
 */
#include "qmltypes.h"

#include "imagemask.h"
#include "productlinks.h"

#include <QQmlEngine>

void registerQmlTypes()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    qmlRegisterType<ImageMask>("ImageMask", 1, 0, "ImageMask");
    // The factory runs for each engine that uses the singleton, so every engine gets its own
    // ProductLinks.
    qmlRegisterSingletonType<ProductLinks>(
        "Countdown", 1, 0, "ProductLinks", [](QQmlEngine*, QJSEngine*) -> QObject* {
            return new ProductLinks; // owned by the QML engine
        });
}
