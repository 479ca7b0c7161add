// The operation menu's separators at a fractional scale (this test runs with
// QT_SCALE_FACTOR=1.04): every one of them is drawn, at least one device
// pixel of the line colour across the menu.
#include "customwidgetdialog.h"
#include "operationmenu.h"

#include <QApplication>
#include <QtMath>
#include <QTest>

class TestMenuSeparators : public QObject
{
    Q_OBJECT

private slots:
    void everySeparatorIsDrawn();
};

void TestMenuSeparators::everySeparatorIsDrawn()
{
    QWidget owner;
    QVector<OperationMenuItem> items;
    for (const char* text : { "开启桌面贴边隐藏", "临时隐藏，重启恢复", "隐藏倒计时", "删除倒计时", "编辑" })
        items.append({ QString::fromUtf8(text), {} });
    CustomWidgetDialog* menu = OperationMenu::create(&owner, items);
    menu->show();
    QVERIFY(QTest::qWaitForWindowExposed(menu));

    const QImage image = menu->grab().toImage();
    const qreal dpr = image.devicePixelRatio();
    QVERIFY2(dpr > 1.0 && dpr < 1.1, qPrintable(QString::number(dpr)));
    const QList<QWidget*> separators = menu->findChildren<QWidget*>(QStringLiteral("menuSeparator"));
    QCOMPARE(separators.size(), items.size() - 1);
    const QColor line(QStringLiteral("#ECEFF6"));
    for (QWidget* separator : separators) {
        const QRect logical(separator->mapTo(menu, QPoint()), separator->size());
        const int x = qRound(logical.center().x() * dpr);
        bool drawn = false;
        for (int y = qFloor(logical.top() * dpr); y <= qCeil((logical.bottom() + 1) * dpr) && !drawn; ++y)
            drawn = image.pixelColor(x, y) == line;
        QVERIFY2(drawn, qPrintable(QStringLiteral("separator at y=%1 not drawn").arg(logical.top())));
    }
}

QTEST_MAIN(TestMenuSeparators)
#include "tst_menuseparators.moc"
