#include "iconcache.h"

#include <QCoreApplication>
#include <QHash>

namespace IconCache {
namespace {

QHash<QString, QIcon>& icons()
{
    // Emptied with the application, while the icon engines are still loaded.
    static QHash<QString, QIcon>* cache = [] {
        auto* hash = new QHash<QString, QIcon>;
        qAddPostRoutine([] { icons().clear(); });
        return hash;
    }();
    return *cache;
}

} // namespace

QIcon icon(const QString& path)
{
    QHash<QString, QIcon>& cache = icons();
    auto it = cache.find(path);
    if (it == cache.end())
        it = cache.insert(path, QIcon(path));
    return it.value();
}

QPixmap pixmap(const QString& path, const QSize& size)
{
    // The icon keeps what it rendered, so the same size costs nothing the second time.
    return icon(path).pixmap(size);
}

} // namespace IconCache
