// The theme's font family, chosen once among the installed ones, and its
// fixed pixel-size ladder.
#include "themeobject.h"

#include <QFontDatabase>
#include <QMetaProperty>
#include <QTest>

class TestTheme : public QObject
{
    Q_OBJECT

private slots:
    void values_data();
    void values();
    void fontFamily();
    void chooseFontFamily_data();
    void chooseFontFamily();
};

void TestTheme::values_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("value");
    // Sizes rise by one pixel from 8 to 14, then by two up to 20, then jump to 24, 28 and 36; each
    // entry must match a read-only property of the same name.
    const QList<QPair<const char*, int>> ladder = {
        {"FONT_XXXSMALL", 8}, {"FONT_XXSMALL", 9},  {"FONT_XSMALL", 10},   {"FONT_MSMALL", 11},
        {"FONT_SMALL", 12},   {"FONT_LSMALL", 13},  {"FONT_REGULAR", 14},  {"FONT_LARGE", 16},
        {"FONT_XLARGE", 18},  {"FONT_XMLARGE", 20}, {"FONT_XXLARGE", 24},  {"FONT_XXMLARGE", 28},
        {"FONT_XXXLARGE", 36},
    };
    for (const auto& step : ladder)
        QTest::newRow(step.first) << QString::fromLatin1(step.first) << step.second;
}

void TestTheme::values()
{
    QFETCH(QString, name);
    QFETCH(int, value);
    ThemeObject theme;
    const QMetaObject* meta = theme.metaObject();
    // indexOfProperty gives -1 for an unknown name, and QVERIFY2 prints that name so a missing or
    // misspelt property is identified at once.
    const int index = meta->indexOfProperty(name.toLatin1());
    QVERIFY2(index >= 0, qPrintable(name));
    const QMetaProperty property = meta->property(index);
    QCOMPARE(property.read(&theme).toInt(), value);
    // Though read-only, each size must still carry a notify signal named after it plus "Changed",
    // for example FONT_SMALL with FONT_SMALLChanged.
    QVERIFY(!property.isWritable());
    QVERIFY(property.hasNotifySignal());
    QCOMPARE(QString::fromLatin1(property.notifySignal().name()), name + QStringLiteral("Changed"));
}

void TestTheme::fontFamily()
{
    ThemeObject theme;
    // The expected family comes from the same static chooser fed with this machine's Simplified
    // Chinese families, so the test holds on any installed font set; only when some are installed
    // must the choice be one of them.
    const QStringList chinese = QFontDatabase().families(QFontDatabase::SimplifiedChinese);
    QCOMPARE(theme.property("fontFamily").toString(), ThemeObject::chooseFontFamily(chinese));
    if (!chinese.isEmpty())
        QVERIFY2(chinese.contains(theme.fontFamily()), qPrintable(theme.fontFamily()));
    const QMetaProperty property = theme.metaObject()->property(theme.metaObject()->indexOfProperty("fontFamily"));
    QCOMPARE(QByteArray(property.notifySignal().name()), QByteArray("fontFamilyChanged"));
}

void TestTheme::chooseFontFamily_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("chosen");
    // The rows fix the rules: Microsoft YaHei wins wherever it appears, a preferred name is
    // matched whole (so the Mono variant is passed over), names compare without case but the
    // preferred spelling comes back, with no preferred family the first installed one is used, and
    // an empty list still yields Microsoft YaHei.
    QTest::newRow("Microsoft YaHei first where it exists")
        << QStringList{"SimSun", "WenQuanYi Micro Hei", "Microsoft YaHei"} << "Microsoft YaHei";
    QTest::newRow("a preferred family before other ones")
        << QStringList{"AR PL UMing CN", "WenQuanYi Micro Hei Mono", "WenQuanYi Micro Hei"} << "WenQuanYi Micro Hei";
    QTest::newRow("names compared without case") << QStringList{"microsoft yahei"} << "Microsoft YaHei";
    QTest::newRow("none preferred: the first installed") << QStringList{"AR PL UMing CN", "Droid Sans Fallback"}
                                                         << "AR PL UMing CN";
    QTest::newRow("none installed: Microsoft YaHei") << QStringList() << "Microsoft YaHei";
}

void TestTheme::chooseFontFamily()
{
    QFETCH(QStringList, installed);
    QTEST(ThemeObject::chooseFontFamily(installed), "chosen");
}

QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
