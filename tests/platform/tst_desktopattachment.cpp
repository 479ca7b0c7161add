/*
 * Checks the shared platform object for desktop attachment: one instance for the whole process
 * and, off Windows, no icon host found, flags that keep the window below others, and a native
 * parent call made with no host.
 */
#include "desktopattachment.h"

#include <QTest>

class TestDesktopAttachment : public QObject
{
    Q_OBJECT

private slots:
    void oneInstanceForTheProcess()
    {
        QVERIFY(DesktopAttachment::platformDefault());
        QCOMPARE(DesktopAttachment::platformDefault(), DesktopAttachment::platformDefault());
    }

    void withoutIconHostTheWindowStaysBelow()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows looks for the shell's icon view instead");
#else
        DesktopAttachment* attachment = DesktopAttachment::platformDefault();
        QCOMPARE(attachment->findDesktopIconHost(), quintptr(0));
        QCOMPARE(attachment->desktopLevelFlags(), Qt::WindowFlags(Qt::WindowStaysOnBottomHint));
        attachment->setNativeParent(1, 0);
#endif
    }
};

QTEST_GUILESS_MAIN(TestDesktopAttachment)
#include "tst_desktopattachment.moc"
