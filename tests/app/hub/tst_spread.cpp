// The splash: the version file decides the message and the picture; it drags with the left button only.
#include "ClSpread.h"
#include "ViewerResources.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

class TstSpread : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;

    void writeVersion(const QByteArray& text)
    {
        // QFile creates no missing folders, so the suite folder is made first; Truncate keeps a
        // shorter text from leaving the tail of an earlier row's file.
        QDir().mkpath(m_root.path() + "/TAVO Orvane Suite");
        QFile file(m_root.path() + "/TAVO Orvane Suite/version.txt");
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    // Pictures are compared as images because QPixmap has no equality operator; a name that fails
    // to load gives a null image.
    static QImage pictureOf(const QString& name) { return QPixmap(name).toImage(); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        // Set before any ClSpread is built, so every splash in these tests looks for its version
        // file under the temporary root.
        qputenv("TAVO_OVS_ROOT", m_root.path().toUtf8());
        initViewerResources();
    }

    void versionTable_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("picture");
        const QString notice = ClSpread::rightsNotice();
        QTest::newRow("odd third field") << QByteArray("x\nTAVO Orvane Suite Setup\n2.0.5.1\n")
                                         << "VERSION : 2.0.5.1\n" + notice << ":/spread/spread_sample";
        QTest::newRow("even third field")
            << QByteArray("TAVO Orvane Suite Setup\n2.0.4\n") << "VERSION : 2.0.4\n" + notice << ":/spread/spread";
        QTest::newRow("no third field") << QByteArray("TAVO Orvane Suite Setup\n2.0\n") << "VERSION : 2.0\n" + notice
                                        << ":/spread/spread_preview";
        QTest::newRow("not a number") << QByteArray("TAVO Orvane Suite Setup\n2.0.x\n") << "VERSION : 2.0.x\n" + notice
                                      << ":/spread/spread_preview";
        QTest::newRow("marker twice") << QByteArray("TAVO Orvane Suite Setup\n1.1.3\nTAVO Orvane Suite Setup\n1.1.2\n")
                                      << "VERSION : 1.1.3\n" + notice << ":/spread/spread_sample";
        // A marker with no line after it still gives the prefix, with an empty version and the
        // preview picture.
        QTest::newRow("marker last") << QByteArray("a\nTAVO Orvane Suite Setup") << "VERSION : \n" + notice
                                     << ":/spread/spread_preview";
        // The marker is matched with its case, so this lower-case one counts as none and gives the
        // same result as no file: no message and the plain picture.
        QTest::newRow("no marker") << QByteArray("tavo orvane suite setup\n2.0.5\n") << QString() << ":/spread/spread";
        QTest::newRow("no file") << QByteArray() << QString() << ":/spread/spread";
    }
    void versionTable()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        QFETCH(QString, picture);
        // Removed first so a file written by an earlier row cannot answer for a row that expects
        // none.
        QFile::remove(m_root.path() + "/TAVO Orvane Suite/version.txt");
        if (!file.isEmpty())
            writeVersion(file);
        ClSpread spread;
        spread.initialize();
        QCOMPARE(spread.message(), message);
        QCOMPARE(spread.pixmap().toImage(), pictureOf(picture));
        QVERIFY(spread.windowFlags() & Qt::WindowStaysOnTopHint);
        // The close button is 52 square and sits 5 from the top and right edges; a 400-wide splash
        // would put it at x 343.
        QCOMPARE(spread.closeButton()->geometry(), QRect(spread.width() - 52 - 5, 5, 52, 52));
    }

    void dragsWithTheLeftButtonOnly()
    {
        ClSpread spread;
        spread.initialize();
        // With false the close button stays hidden; the true call below shows it.
        spread.showSpread(false);
        QVERIFY(!spread.closeButton()->isVisible());
        spread.move(100, 100);
        const QPoint start = spread.pos();
        // A right-button press and move must leave the splash where it was and keep it shown.
        QTest::mousePress(&spread, Qt::RightButton, {}, QPoint(20, 20));
        QMouseEvent move(QEvent::MouseMove, QPointF(50, 40), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(&spread, &move);
        QCOMPARE(spread.pos(), start);
        QVERIFY(spread.isVisible());
        QTest::mouseRelease(&spread, Qt::RightButton, {}, QPoint(50, 40));

        QTest::mousePress(&spread, Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(spread.isVisible());
        // The left-button drag moves the splash by the cursor's travel: (50, 40) less the press at
        // (20, 20) is (30, 20).
        QMouseEvent drag(QEvent::MouseMove, QPointF(50, 40), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&spread, &drag);
        QCOMPARE(spread.pos(), start + QPoint(30, 20));
        QTest::mouseRelease(&spread, Qt::LeftButton, {}, QPoint(50, 40));
        // Once released, a plain move no longer drags.
        QMouseEvent after(QEvent::MouseMove, QPointF(90, 90), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&spread, &after);
        QCOMPARE(spread.pos(), start + QPoint(30, 20));

        spread.showSpread(true);
        QVERIFY(spread.closeButton()->isVisible());
        spread.closeButton()->click();
        QVERIFY(!spread.isVisible());
    }

    // The rights notice under the splash is translated like the rest of the viewer.
    // clang-format off
    void rightsNoticeIsTranslated_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("part");
        QTest::newRow("en") << "en" << "All rights reserved.";
        QTest::newRow("fr") << "fr" << "Tous droits réservés.";
        QTest::newRow("de") << "de" << "Alle Rechte vorbehalten.";
        QTest::newRow("jp") << "jp" << "無断複写・転載を禁じます。";
        QTest::newRow("zh") << "zh" << "保留所有权利。";
    }
    // clang-format on
    void rightsNoticeIsTranslated()
    {
        QFETCH(QString, code);
        QFETCH(QString, part);
        QTranslator translator;
        QVERIFY(translator.load(":/lang/PixmoorGlint_" + code));
        QVERIFY(QCoreApplication::installTranslator(&translator));
        writeVersion("TAVO Orvane Suite Setup\n2.0.4\n");
        ClSpread spread;
        spread.initialize();
        // Removed straight after initialize so no failing check below can leave it installed for
        // the next row; the message still has to be translated, so it is built while the
        // translator is in place.
        QCoreApplication::removeTranslator(&translator);
        QVERIFY2(spread.message().endsWith(part), qPrintable(spread.message()));
        QVERIFY(spread.message().startsWith("VERSION : 2.0.4\nCopyright (C) TAVO Corporation. "));
    }
};

QTEST_MAIN(TstSpread)
#include "tst_spread.moc"
