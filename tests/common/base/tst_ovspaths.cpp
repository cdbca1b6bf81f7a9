/*
 * Checks how ovsPath joins a relative path onto the suite's root: /opt/TAVO/OVS by default, or
 * TAVO_OVS_ROOT when that variable is set. The rows show that a leading slash on the relative part
 * still joins under the root, that the root is cleaned of doubled slashes, "." and "..", and that
 * a relative root is made absolute from the working folder.
 */
#include "OvsPaths.h"

#include <QtTest>

class TstOvsPaths : public QObject
{
    Q_OBJECT
private slots:
    // clang-format off
    void defaultAndOverride_data()
    {
        QTest::addColumn<QByteArray>("env");
        QTest::addColumn<QString>("rel");
        QTest::addColumn<QString>("expected");
        QTest::newRow("default") << QByteArray() << "TAVOOrvaneSuite.plist" << "/opt/TAVO/OVS/TAVOOrvaneSuite.plist";
        QTest::newRow("leading slash") << QByteArray() << "/page/J/Main.html" << "/opt/TAVO/OVS/page/J/Main.html";
        QTest::newRow("moved") << QByteArray("/tmp/root/") << "TAVO Orvane Suite/version.txt"
                               << "/tmp/root/TAVO Orvane Suite/version.txt";
        QTest::newRow("moved, unclean") << QByteArray("/tmp//root/./x/..") << "a" << "/tmp/root/a";
        // A relative root is read from the working folder: the page's file URL must be absolute.
        QTest::newRow("relative") << QByteArray("build/ovsroot") << "page/J/Main.html"
                                  << QDir::currentPath() + "/build/ovsroot/page/J/Main.html";
    }
    // clang-format on

    void defaultAndOverride()
    {
        QFETCH(QByteArray, env);
        QFETCH(QString, rel);
        QFETCH(QString, expected);
        // An empty row value means the variable is unset, not set to an empty string.
        if (env.isEmpty())
            qunsetenv("TAVO_OVS_ROOT");
        else
            qputenv("TAVO_OVS_ROOT", env);
        QCOMPARE(ovsPath(rel), expected);
        qunsetenv("TAVO_OVS_ROOT");
    }
};

QTEST_GUILESS_MAIN(TstOvsPaths)
#include "tst_ovspaths.moc"
