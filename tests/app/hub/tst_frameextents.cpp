// The whiteboard bar opened and collapsed under a window manager that heeds _GTK_FRAME_EXTENTS as mutter does
// (tests/fixtures/x11/pxg-extents-wm: the frame, the window less its extents, kept when they change): open, the
// whole bar shows with its pages at the screen's bottom edge and nothing of it is told as no frame; collapsed, its
// strip shows and the rest hangs below the edge, told as no frame.
//   pxg-x11 -- tst_frameextents
#include "ClWindowKeeper.h"
#include "X11Look.h"

#include <QGuiApplication>
#include <QProcess>
#include <QQuickView>
#include <QtTest>

class TstFrameExtents : public QObject
{
    Q_OBJECT

    QProcess m_wm;

private slots:
    void initTestCase() { startExtentsWm(m_wm, QStringLiteral(PXG_EXTENTS_WM), QStringList()); }

    void cleanupTestCase()
    {
        m_wm.terminate();
        m_wm.waitForFinished(10000);
    }

    void wbBarOpensWhole_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QSize>("bar");
        QTest::addColumn<int>("peek");
        QTest::newRow("1920x1080") << QRect(0, 0, 1920, 1080) << QSize(826, 228) << 60;
        QTest::newRow("1280x1024") << QRect(0, 0, 1280, 1024) << QSize(551, 152) << 40;
    }

    // Collapsed and opened twice over; each state awaited at the window manager, then the window as the X server
    // has it and as the toolkit knows it.
    void wbBarOpensWhole()
    {
        QFETCH(QRect, screen);
        QFETCH(QSize, bar);
        QFETCH(int, peek);
        QQuickView dial;
        ClWindowKeeper keeper(&dial);
        QQuickView view;
        view.resize(bar);
        keeper.adopt(AbsDialParts::eWIN_WB_BAR, &view);
        keeper.setScreen(screen);
        keeper.placeWbBar(false);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view, 20000));
        XLook x;
        const int left = screen.x() + screen.width() / 2 - bar.width() / 2;
        const QRect collapsed(left, screen.bottom() + 1 - peek, bar.width(), bar.height());
        const QRect open(left, screen.bottom() + 1 - bar.height(), bar.width(), bar.height());
        for (const bool bOpen : {true, false, true, false}) {
            const char* what = bOpen ? "open" : "collapsed";
            keeper.placeWbBar(bOpen);
            QVERIFY2(x.windowManagerDone(20000), what);
            const QRect expected = bOpen ? open : collapsed;
            const QRect got = x.geometry(view.winId());
            QVERIFY2(got == expected,
                     qPrintable(QStringLiteral("%1: %2x%3+%4+%5, expected %6x%7+%8+%9")
                                    .arg(what)
                                    .arg(got.width())
                                    .arg(got.height())
                                    .arg(got.x())
                                    .arg(got.y())
                                    .arg(expected.width())
                                    .arg(expected.height())
                                    .arg(expected.x())
                                    .arg(expected.y())));
            QCOMPARE(x.extents(view.winId()), (QList<int>{0, 0, 0, bOpen ? 0 : bar.height() - peek}));
            QTRY_COMPARE_WITH_TIMEOUT(view.geometry(), expected, 10000);
        }
    }
};

QTEST_MAIN(TstFrameExtents)
#include "tst_frameextents.moc"
