// Runs the QML tests of qml/ against the viewer's compiled menu and panel units, with the real Helper, TvImage,
// MenuSide and MenuSub types and stand-ins for the two camera controllers. A QML or "QObject::connect" warning
// fails them.
#include "MenuQmlRig.h"
#include "SettingsSandbox.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtQuickTest>

class Setup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable() { MenuQmlRig::registerTypes(); }

    void qmlEngineAvailable(QQmlEngine* engine) { qmlwarningguard::inFrontOfQuickTest(engine); }

    void cleanupTestCase() { qmlwarningguard::failOnWarnings(); }
};

int main(int argc, char** argv)
{
    QTemporaryDir config;
    useSettingsSandbox(config.path());
    qputenv("TAVO_OVS_ROOT", QFile::encodeName(config.path()));
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    MenuQmlRig::countWarnings();
    QApplication app(argc, argv);
    Setup setup;
    return quick_test_main_with_setup(argc, argv, "menuqml", QUICK_TEST_SOURCE_DIR, &setup);
}

#include "tst_menuqml.moc"
