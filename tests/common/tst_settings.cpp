/*
 * Checks that Settings keeps its values across instances on the same ini file, and that auto-start
 * registration writes and removes a desktop entry. Each test uses its own ini name and autostart
 * folder inside one temporary directory shared by the whole case. Persistence is shown by
 * destroying one Settings and building another on the same path, and signals are counted with
 * QSignalSpy. The last test checks that ObjectPool hands out one Settings instance both before and
 * after init.
 */
#include "objectpool.h"
#include "settings.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    // Test mode redirects QStandardPaths to test locations, keeping the user's real folders
    // untouched.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void firstRunPersists();
    void autoShrinkPersistsAndSignalsOnChange();
    void autoStartWritesDesktopEntry();
    void autoStartRemovedElsewhereReadsFalse();
    void autoStartUnwritableFolderStaysOff();
    void poolSettingsBeforeInit();

private:
    // Shared by all tests, so each test picks distinct file and folder names.
    QTemporaryDir m_dir;
};

void TestSettings::firstRunPersists()
{
    const QString path = m_dir.filePath("first.ini");
    {
        Settings settings(path, AutoStart(m_dir.filePath("autostart1")));
        QVERIFY(settings.isFirstRun());
        settings.setIsFirstRun(false);
    }
    Settings again(path, AutoStart(m_dir.filePath("autostart1")));
    QVERIFY(!again.isFirstRun());
}

void TestSettings::autoShrinkPersistsAndSignalsOnChange()
{
    const QString path = m_dir.filePath("shrink.ini");
    {
        Settings settings(path, AutoStart(m_dir.filePath("autostart2")));
        QSignalSpy spy(&settings, &Settings::autoShrinkEnabledChanged);
        QVERIFY(!settings.isAutoShrinkEnabled());
        // Setting the value it already holds emits nothing; only a real change emits, carrying the
        // new value.
        settings.enableAutoShrink(false);
        QCOMPARE(spy.count(), 0);
        settings.enableAutoShrink(true);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), true);
    }
    Settings again(path, AutoStart(m_dir.filePath("autostart2")));
    QVERIFY(again.isAutoShrinkEnabled());
}

void TestSettings::autoStartWritesDesktopEntry()
{
    const QString folder = m_dir.filePath("autostart3");
    // A space and a double quote in the path test quoting: the Exec line wraps the path in quotes
    // and escapes the inner quote with a backslash.
    const QString program = QStringLiteral("/opt/my apps/count\"down");
    Settings settings(m_dir.filePath("start.ini"), AutoStart(folder, program));
    QSignalSpy spy(&settings, &Settings::autoStartEnabledChanged);
    QVERIFY(!settings.isAutoStartEnabled());

    settings.enableAutoStart(true);
    QVERIFY(settings.isAutoStartEnabled());
    QCOMPARE(spy.count(), 1);
    QFile entry(folder + "/countdown.desktop");
    QVERIFY(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    QVERIFY2(text.contains("Exec=\"/opt/my apps/count\\\"down\" --hideMainWindow\n"), qPrintable(text));
    QVERIFY(text.startsWith("[Desktop Entry]\n"));
    QVERIFY(text.contains("Name=Quellon倒计时"));

    // A second instance (a later run) sees the registration.
    Settings later(m_dir.filePath("start.ini"), AutoStart(folder, program));
    QVERIFY(later.isAutoStartEnabled());

    settings.enableAutoStart(false);
    QVERIFY(!QFile::exists(folder + "/countdown.desktop"));
    QVERIFY(!later.isAutoStartEnabled());
    QCOMPARE(spy.count(), 2);
}

void TestSettings::autoStartRemovedElsewhereReadsFalse()
{
    const QString folder = m_dir.filePath("autostart4");
    Settings settings(m_dir.filePath("removed.ini"), AutoStart(folder, "/usr/bin/countdown"));
    settings.enableAutoStart(true);
    QVERIFY(QFile::remove(folder + "/countdown.desktop"));
    QVERIFY(!settings.isAutoStartEnabled());
    // Turning it on again really registers again.
    settings.enableAutoStart(true);
    QVERIFY(QFile::exists(folder + "/countdown.desktop"));
}

void TestSettings::autoStartUnwritableFolderStaysOff()
{
    // A file where the folder should be: registration fails, nothing claims success.
    const QString blocker = m_dir.filePath("blocker");
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    Settings settings(m_dir.filePath("blocked.ini"), AutoStart(blocker + "/autostart", "/usr/bin/countdown"));
    QSignalSpy spy(&settings, &Settings::autoStartEnabledChanged);
    QSignalSpy failed(&settings, &Settings::autoStartFailed);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot create autostart folder.*"));
    settings.enableAutoStart(true);
    QVERIFY(!settings.isAutoStartEnabled());
    // The state never changed, so no changed signal is emitted; autoStartFailed carries true, the
    // value that was requested.
    QCOMPARE(spy.count(), 0);
    // The switch and the user learn of it.
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first(), QVariantList{true});
}

// The singleton's settings exist before init, and init keeps the same shared instance rather than
// replacing it.
void TestSettings::poolSettingsBeforeInit()
{
    ObjectPool* pool = ObjectPool::instance();
    QVERIFY(!pool->isInitialized());
    QSharedPointer<Settings> settings = pool->settings();
    QVERIFY(settings);
    QCOMPARE(pool->settings(), settings);
    pool->init(QStringLiteral("5e0b7d2a9c4f41e8b3a6d0f7c2e9a514"));
    QVERIFY(pool->isInitialized());
    QCOMPARE(pool->productId(), QStringLiteral("5e0b7d2a9c4f41e8b3a6d0f7c2e9a514"));
    QCOMPARE(pool->settings(), settings);
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
