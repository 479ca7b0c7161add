// Rewrites an INI file through SafeIniStore again and again until it is
// killed: every round writes all keys with the round's number.
// Arguments: the file, the number of keys.
#include "safeinistore.h"

#include <QCoreApplication>
#include <QSettings>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    SafeIniStore store(QString::fromLocal8Bit(argv[1]));
    const int count = atoi(argv[2]);
    for (qint64 generation = 0;; ++generation) {
        const QString value = QStringLiteral("generation %1").arg(generation);
        store.save([&](QSettings& settings) {
            settings.beginWriteArray(QStringLiteral("Items"), count);
            for (int i = 0; i < count; ++i) {
                settings.setArrayIndex(i);
                settings.setValue(QStringLiteral("name"), value);
                settings.setValue(QStringLiteral("text"), QStringLiteral("倒计时 \"%1\" \\ = ;\n").arg(i));
            }
            settings.endArray();
        });
        if (generation == 0) {
            std::puts("ready");
            std::fflush(stdout);
        }
    }
}
