// The chime is found next to the program (build folder, Windows) or in the
// data folder of the prefix it is installed to.
#include "appfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class TestAppFiles : public QObject
{
    Q_OBJECT

private slots:
    void notificationSound_data();
    void notificationSound();
};

void TestAppFiles::notificationSound_data()
{
    QTest::addColumn<QStringList>("present"); // files below the prefix
    QTest::addColumn<QString>("found");

    const QString beside = QStringLiteral("bin/sounds/notification.wav");
    const QString installed = QStringLiteral("share/countdown/sounds/notification.wav");
    QTest::newRow("build folder") << QStringList { beside } << beside;
    QTest::newRow("installed") << QStringList { installed } << installed;
    QTest::newRow("both: next to the program wins") << QStringList { beside, installed } << beside;
    // Nothing to play: the place next to the program.
    QTest::newRow("missing") << QStringList {} << beside;
}

void TestAppFiles::notificationSound()
{
    QFETCH(QStringList, present);
    QFETCH(QString, found);

    QTemporaryDir prefix;
    QVERIFY(prefix.isValid());
    QVERIFY(QDir().mkpath(prefix.filePath("bin")));
    for (const QString& path : present) {
        QVERIFY(QDir().mkpath(QFileInfo(prefix.filePath(path)).path()));
        QFile file(prefix.filePath(path));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QCOMPARE(AppFiles::notificationSound(prefix.filePath("bin")), prefix.filePath(found));
}

QTEST_GUILESS_MAIN(TestAppFiles)
#include "tst_appfiles.moc"
