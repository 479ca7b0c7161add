/*
 * Tests the plan-note settings on an ini file in a new temporary directory, with a clock fixed at
 * 2025-03-06 10:20:30 that stamps the name of a file kept aside after a failed load. After load
 * each setter that changes a value writes the file at once; before load, setters only change the
 * value in memory. reloaded() reads a copy of the file as the next start would, so what is checked
 * is what was written. The tests cover defaults, write-through of each property, values that fall
 * back to defaults, a title cut to ten characters and a hide that is not stored.
 */
#include "plannotecommon.h"
#include "safeinistore.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <memory>

class TestPlanNoteCommon : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void defaultsWithoutAFile();
    void settersWriteAtOnce_data();
    void settersWriteAtOnce();
    void equalValueWritesNothing();
    void titleIsCut_data();
    void titleIsCut();
    void lastPlanDateAndPosition();
    void hideForNowIsNotStored();
    void settersBeforeLoadWriteNothing();
    void unusableValuesFallBack();
    void hostileFileIsKeptAside();

private:
    QString iniPath() const { return m_dir->filePath(QStringLiteral("plannotes.ini")); }
    // The settings as the next start reads them; QSettings caches parsed
    // files by path, so a copy is read.
    std::unique_ptr<PlanNoteCommon> reloaded() const;
    QByteArray fileText() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<PlanNoteCommon> m_settings;
};

void TestPlanNoteCommon::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_settings = std::make_unique<PlanNoteCommon>(iniPath());
    // The clock matters only for the name of a file kept aside: suffix .broken-20250306-102030.
    m_settings->setClock([] { return QDateTime(QDate(2025, 3, 6), QTime(10, 20, 30)); });
}

void TestPlanNoteCommon::cleanup()
{
    m_settings.reset();
    m_dir.reset();
}

std::unique_ptr<PlanNoteCommon> TestPlanNoteCommon::reloaded() const
{
    const QString copy
        = m_dir->filePath(QStringLiteral("copy-") + QUuid::createUuid().toString(QUuid::Id128));
    // With no file yet, there is nothing to copy and the copy loads defaults.
    if (QFile::exists(iniPath()))
        QFile::copy(iniPath(), copy);
    auto settings = std::make_unique<PlanNoteCommon>(copy);
    settings->load();
    return settings;
}

QByteArray TestPlanNoteCommon::fileText() const
{
    QFile file(iniPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestPlanNoteCommon::defaultsWithoutAFile()
{
    // Loading with no file succeeds and, as the last check shows, creates none.
    QVERIFY(m_settings->load());
    QVERIFY(m_settings->iniStore());
    QCOMPARE(m_settings->desktopDisplay(), false);
    QCOMPARE(m_settings->desktopTitle(), QStringLiteral("计划本"));
    QCOMPARE(m_settings->fontFamily(), QStringLiteral("系统默认"));
    QCOMPARE(m_settings->fontSize(), 13);
    QCOMPARE(m_settings->fontColor(), QStringLiteral("#ffffff"));
    QCOMPARE(m_settings->backgroundColor(), QStringLiteral("#000000"));
    QCOMPARE(m_settings->backgroundOpacity(), 12);
    QCOMPARE(m_settings->displayLevel(), 0);
    QCOMPARE(m_settings->weekendPlanEnabled(), false);
    QCOMPARE(m_settings->autoAddUnfinishedTasks(), false);
    QCOMPARE(m_settings->autoShrinkEnabled(), false);
    QCOMPARE(m_settings->winPos(), QPoint(0, 0));
    QVERIFY(!m_settings->lastPlanDate().isValid());
    QVERIFY(!QFile::exists(iniPath()));
}

void TestPlanNoteCommon::settersWriteAtOnce_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("desktopDisplay") << QByteArray("desktopDisplay") << QVariant(true);
    QTest::newRow("desktopTitle") << QByteArray("desktopTitle") << QVariant(QStringLiteral("今日 \"计划\""));
    QTest::newRow("fontFamily") << QByteArray("fontFamily")
                                << QVariant(QStringLiteral("customfontdefine:file:///C:/字体/a b.ttf"));
    QTest::newRow("fontSize") << QByteArray("fontSize") << QVariant(25);
    QTest::newRow("fontColor") << QByteArray("fontColor") << QVariant(QStringLiteral("#12ab34"));
    QTest::newRow("backgroundColor") << QByteArray("backgroundColor") << QVariant(QStringLiteral("#fedcba"));
    QTest::newRow("backgroundOpacity") << QByteArray("backgroundOpacity") << QVariant(0);
    QTest::newRow("displayLevel") << QByteArray("displayLevel") << QVariant(2);
    QTest::newRow("weekendPlanEnabled") << QByteArray("weekendPlanEnabled") << QVariant(true);
    QTest::newRow("autoAddUnfinishedTasks") << QByteArray("autoAddUnfinishedTasks") << QVariant(true);
}

void TestPlanNoteCommon::settersWriteAtOnce()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    QVERIFY(m_settings->load());
    // The property is found by name so that each row can spy on that property's own notify signal.
    const QMetaProperty meta
        = m_settings->metaObject()->property(m_settings->metaObject()->indexOfProperty(property.constData()));
    QVERIFY(meta.isValid() && meta.hasNotifySignal());
    QSignalSpy changed(m_settings.get(), meta.notifySignal());

    QVERIFY(m_settings->setProperty(property.constData(), value));
    QCOMPARE(changed.count(), 1);
    // The notify signal carries the new value as its first argument.
    QCOMPARE(changed.first().first(), value);
    QCOMPARE(m_settings->property(property.constData()), value);
    QCOMPARE(reloaded()->property(property.constData()), value);

    // Every other key is in the file too, with its value.
    const auto again = reloaded();
    // Starting at propertyOffset skips QObject's own properties; every other key must have reached
    // the file with its current value.
    for (int i = again->metaObject()->propertyOffset(); i < again->metaObject()->propertyCount(); ++i) {
        const char* name = again->metaObject()->property(i).name();
        QCOMPARE(again->property(name), m_settings->property(name));
    }
}

void TestPlanNoteCommon::equalValueWritesNothing()
{
    QVERIFY(m_settings->load());
    QSignalSpy size(m_settings.get(), &PlanNoteCommon::fontSizeChanged);
    // Setting the defaults again, such as 13, the default title or an invalid date, emits nothing
    // and creates no file.
    m_settings->setFontSize(13);
    m_settings->setDesktopTitle(QStringLiteral("计划本"));
    m_settings->setLastPlanDate(QDate());
    QCOMPARE(size.count(), 0);
    QVERIFY(!QFile::exists(iniPath()));
}

void TestPlanNoteCommon::titleIsCut_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("expected");
    QTest::newRow("eleven characters")
        << QStringLiteral("一二三四五六七八九十多") << QStringLiteral("一二三四五六七八九十");
    QTest::newRow("ten characters") << QStringLiteral("abcdefghij") << QStringLiteral("abcdefghij");
    QTest::newRow("empty") << QString() << QStringLiteral("计划本");
}

void TestPlanNoteCommon::titleIsCut()
{
    QFETCH(QString, title);
    QFETCH(QString, expected);
    QVERIFY(m_settings->load());
    // A different title is set first, so the tested one is a change even when the result is the
    // default title.
    m_settings->setDesktopTitle(QStringLiteral("别的"));
    m_settings->setDesktopTitle(title);
    QCOMPARE(m_settings->desktopTitle(), expected);
    QCOMPARE(reloaded()->desktopTitle(), expected);
}

void TestPlanNoteCommon::lastPlanDateAndPosition()
{
    QVERIFY(m_settings->load());
    m_settings->setLastPlanDate(QDate(2024, 2, 29));
    // The date is stored as yyyy-MM-dd; an invalid date is stored as an empty value, ending in \n
    // or \r\n depending on the platform.
    QVERIFY(fileText().contains("lastPlanDate=2024-02-29"));
    QCOMPARE(reloaded()->lastPlanDate(), QDate(2024, 2, 29));
    m_settings->setLastPlanDate(QDate());
    QVERIFY(fileText().contains("lastPlanDate=\n") || fileText().contains("lastPlanDate=\r\n"));
    QVERIFY(!reloaded()->lastPlanDate().isValid());

    // A negative x is stored and read back as it is.
    m_settings->setWinPos(QPoint(-120, 640));
    m_settings->setAutoShrinkEnabled(true);
    const auto again = reloaded();
    QCOMPARE(again->winPos(), QPoint(-120, 640));
    QCOMPARE(again->autoShrinkEnabled(), true);
}

void TestPlanNoteCommon::hideForNowIsNotStored()
{
    QVERIFY(m_settings->load());
    m_settings->setDesktopDisplay(true);
    QSignalSpy changed(m_settings.get(), &PlanNoteCommon::desktopDisplayChanged);

    // The temporary change emits the signal and changes the getter but leaves the stored value.
    m_settings->setDesktopDisplayTemporarily(false);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toBool(), false);
    QCOMPARE(m_settings->desktopDisplay(), false);
    // Another change writes the file whole: the stored value stays.
    m_settings->setFontSize(20);
    QCOMPARE(reloaded()->desktopDisplay(), true);
    QCOMPARE(reloaded()->fontSize(), 20);

    // Switched off for good while hidden: that is stored.
    m_settings->setDesktopDisplay(false);
    // The value is already false, so no signal fires, yet false is now stored.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(reloaded()->desktopDisplay(), false);
}

void TestPlanNoteCommon::settersBeforeLoadWriteNothing()
{
    // Before load a setter changes the value and emits its signal but writes no file, for the date
    // as well.
    QSignalSpy changed(m_settings.get(), &PlanNoteCommon::weekendPlanEnabledChanged);
    m_settings->setWeekendPlanEnabled(true);
    m_settings->setLastPlanDate(QDate(2025, 1, 1));
    QCOMPARE(changed.count(), 1);
    QVERIFY(m_settings->weekendPlanEnabled());
    QVERIFY(!QFile::exists(iniPath()));
}

void TestPlanNoteCommon::unusableValuesFallBack()
{
    QFile file(iniPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Out-of-range or unparsable values fall back to defaults: size 100000 to 13, opacity -5 to
    // 12, level 7 to 0, the far-off position to (0, 0), the bad colour, date and empty font to
    // defaults, while the twelve-character title keeps its first ten; valid values stay.
    file.write("[General]\ndesktopDisplay=true\ndesktopTitle=一二三四五六七八九十多余\nfontSize=100000\n"
               "fontColor=not a colour\nbackgroundColor=#123456\nbackgroundOpacity=-5\ndisplayLevel=7\n"
               "winPos=@Point(99999999 5)\nlastPlanDate=yesterday\nfontFamily=\n");
    file.close();

    QVERIFY(m_settings->load());
    QCOMPARE(m_settings->desktopDisplay(), true);
    QCOMPARE(m_settings->desktopTitle(), QStringLiteral("一二三四五六七八九十"));
    QCOMPARE(m_settings->fontSize(), 13);
    QCOMPARE(m_settings->fontColor(), QStringLiteral("#ffffff"));
    QCOMPARE(m_settings->backgroundColor(), QStringLiteral("#123456"));
    QCOMPARE(m_settings->backgroundOpacity(), 12);
    QCOMPARE(m_settings->displayLevel(), 0);
    QCOMPARE(m_settings->winPos(), QPoint(0, 0));
    QVERIFY(!m_settings->lastPlanDate().isValid());
    QCOMPARE(m_settings->fontFamily(), QStringLiteral("系统默认"));
}

void TestPlanNoteCommon::hostileFileIsKeptAside()
{
    // winPos holds an @Variant value in place of a point.
    const QByteArray hostile
        = "[General]\nfontSize=20\nwinPos=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x10QWidget*)\n";
    QFile file(iniPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(hostile);
    file.close();

    // Such a file makes load return false and is kept aside, unchanged, under a name stamped with
    // the clock; the position falls back to (0, 0) and the next setter writes a new file.
    QVERIFY(!m_settings->load());
    const QString aside = iniPath() + QStringLiteral(".broken-20250306-102030");
    QCOMPARE(m_settings->iniStore()->keptAsidePath(), aside);
    QFile kept(aside);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), hostile);
    QCOMPARE(m_settings->winPos(), QPoint(0, 0));
    m_settings->setFontSize(21);
    QCOMPARE(reloaded()->fontSize(), 21);
}

QTEST_GUILESS_MAIN(TestPlanNoteCommon)
#include "tst_plannotecommon.moc"
