// The QML registration: one singleton object per engine, separate between engines, and compiled QML units
// found for "qrc:" URLs written with one, three or doubled slashes.
#include "ClCameraControl.h"
#include "ClHelper.h"
#include "ClMenuSub.h"
#include "ClSetting.h"
#include "QmlTypes.h"
#include "SettingsSandbox.h"
#include "ViewerResources.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtTest>

// Called once in initTestCase, before any engine is created, so that compiledUnitUrls can load
// qml/probe.qml from "qrc:" URLs.
void initProbeUnits();

namespace {

// Warning and critical texts collected since the last cleanup; cleanup copies and empties the list
// after every test function.
QStringList g_warnings;
// The handler that was installed before keepWarnings; each message is still passed on to it, so
// the usual output is kept.
QtMessageHandler g_previous = nullptr;

// Only warnings and criticals are recorded; debug and info messages are passed on without being
// kept.
void keepWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg || type == QtCriticalMsg)
        g_warnings << text;
    g_previous(type, context, text);
}

// Compiles a throwaway QtObject that imports uri at version 1.0 and binds the singleton called
// name to its property s. Returns that singleton, or null if the component fails to compile or
// create. The wrapper is deleted on return, but the singleton belongs to the engine, so the
// pointer stays usable while the engine lives.
QObject* singletonIn(QQmlEngine& engine, const QString& uri, const QString& name)
{
    QQmlComponent c(&engine);
    c.setData(
        QStringLiteral("import QtQml 2.0\nimport %1 1.0\nQtObject { property var s: %2 }").arg(uri, name).toUtf8(),
        QUrl());
    std::unique_ptr<QObject> o(c.create());
    // c.create() gives null when the QML has errors, so an unknown uri or name yields nullptr
    // rather than a crash.
    return o ? o->property("s").value<QObject*>() : nullptr;
}

} // namespace

class TstQmlTypes : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_config;

private slots:
    void initTestCase()
    {
        useSettingsSandbox(m_config.path());
        registerQmlTypes();
        initViewerResources();
        initProbeUnits();
        // Installed last, so messages raised by the setup calls above are not counted against any
        // test.
        g_previous = qInstallMessageHandler(keepWarnings);
    }

    // A QML or connection warning fails the test that caused it.
    void cleanup()
    {
        // The list is copied and cleared before the check, because a failing QVERIFY2 returns at
        // once; without this, one test's warnings would also fail every later test.
        const QStringList warnings = g_warnings;
        g_warnings.clear();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }

    // Each module is registered, with one type of its own name, in this order (type ids grow with registration).
    void modulesInOrder()
    {
        const QStringList expected = {"tavo.Helper",    "tavo.TvImage",    "tavo.MenuSub",    "tavo.MenuSide",
                                      "tavo.Thumbnail", "tavo.CamCtlCtrl", "tavo.CamSetCtrl", "tavo.ClStreamView"};
        int count = 0;
        // Returns the module URIs and writes their number into count.
        const char* const* modules = qmlTypeModules(&count);
        QStringList listed;
        for (int i = 0; i < count; ++i)
            listed << modules[i];
        QCOMPARE(listed, expected);
        int previous = -1;
        for (const QString& uri : expected) {
            // For example, "tavo.CamSetCtrl" gives the type name "CamSetCtrl".
            const QByteArray name = uri.section('.', 1).toLatin1();
            // qmlTypeId gives -1 when the type is not registered at version 1.0.
            const int id = qmlTypeId(uri.toLatin1().constData(), 1, 0, name.constData());
            QVERIFY2(id >= 0, qPrintable(uri + " is not registered"));
            // Ids must rise strictly, so two modules that share one id also fail here.
            QVERIFY2(id > previous, qPrintable(uri + " is registered out of order"));
            previous = id;
        }
    }

    // clang-format off
    void singletons_data()
    {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<QString>("name");
        QTest::newRow("Helper") << "tavo.Helper" << "Helper";
        QTest::newRow("MenuSub") << "tavo.MenuSub" << "MenuSub";
        QTest::newRow("CamCtlCtrl") << "tavo.CamCtlCtrl" << "CamCtlCtrl";
        QTest::newRow("CamSetCtrl") << "tavo.CamSetCtrl" << "CamSetCtrl";
    }
    // clang-format on

    void singletons()
    {
        QFETCH(QString, uri);
        QFETCH(QString, name);
        QQmlEngine a;
        QQmlEngine b;
        QObject* first = singletonIn(a, uri, name);
        QVERIFY(first);
        // A second lookup in the same engine must return the very same object.
        QCOMPARE(singletonIn(a, uri, name), first);
        QObject* other = singletonIn(b, uri, name);
        QVERIFY(other);
        QVERIFY(other != first);
        // The singleton has no QObject parent.
        QVERIFY(first->parent() == nullptr);
    }

    // The camera-control window's singleton is not the bring-up object the hub drives.
    void cameraControlSingletonIsSeparate()
    {
        QQmlEngine engine;
        QObject* ctl = singletonIn(engine, "tavo.CamCtlCtrl", "CamCtlCtrl");
        QVERIFY(qobject_cast<ClCameraControl*>(ctl));
        // The QML singleton must be a ClCameraControl, but a different object from the one that
        // getInstance returns.
        QVERIFY(ctl != ClCameraControl::getInstance());
    }

    // Each window's scale is its own.
    void scaleIsPerWindow()
    {
        QQmlEngine a;
        QQmlEngine b;
        auto* helperA = qobject_cast<ClHelper*>(singletonIn(a, "tavo.Helper", "Helper"));
        auto* helperB = qobject_cast<ClHelper*>(singletonIn(b, "tavo.Helper", "Helper"));
        QVERIFY(helperA && helperB);
        helperA->setScaleX(2.0);
        QCOMPARE(helperB->scaleX(), 1.0);
        // Recomputing B's scale from the screens must leave A's explicitly set 2.0 unchanged.
        helperB->slotScreenInfo();
        QCOMPARE(helperA->scaleX(), 2.0);
    }

    void compiledUnitUrls_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("no slash") << "qrc:qml/probe.qml";
        QTest::newRow("one slash") << "qrc:/qml/probe.qml";
        QTest::newRow("three slashes") << "qrc:///qml/probe.qml";
        // Doubled slashes inside the path must still resolve to the same compiled unit.
        QTest::newRow("doubled in the path") << "qrc:/qml//probe.qml";
        QTest::newRow("doubled everywhere") << "qrc:qml//probe.qml";
    }

    void compiledUnitUrls()
    {
        QFETCH(QString, url);
        QQmlEngine engine;
        QQmlComponent c(&engine, QUrl(url));
        QVERIFY2(c.isReady(), qPrintable(c.errorString()));
        std::unique_ptr<QObject> o(c.create());
        QVERIFY(o);
        QCOMPARE(o->property("answer").toInt(), 42);
        QCOMPARE(o->property("scale").toDouble(), 1.0);
    }
};

QTEST_MAIN(TstQmlTypes)
#include "tst_qmltypes.moc"
