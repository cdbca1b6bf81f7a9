// Runs the QML tests of qml/ against the viewer's compiled dial and controls, with every tavo module registered,
// on a QApplication (the helper reads the screens through it). A QML or "QObject::connect" warning fails them.
#include "QmlTypes.h"
#include "ViewerResources.h"

#include "ClSetting.h"
#include "QmlTestSetup.h"

#include <QApplication>
#include <QFile>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQuickTest>

void initViewerQmlUnits();

class Setup : public QObject
{
    Q_OBJECT
public:
    explicit Setup(const QString& configDir) : m_configDir(configDir) {}

public slots:
    void applicationAvailable()
    {
        qmlwarningguard::prepareViewerQml(m_configDir);
        initViewerQmlUnits();
    }

    void qmlEngineAvailable(QQmlEngine* engine) { qmlwarningguard::inFrontOfQuickTest(engine); }

    void cleanupTestCase() { qmlwarningguard::failOnWarnings(); }

private:
    QString m_configDir;
};

int main(int argc, char** argv)
{
    // The pen state reads and writes the user's settings: a private store, set before anything reads it.
    QTemporaryDir config;
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QApplication app(argc, argv);
    Setup setup(config.path());
    return quick_test_main_with_setup(argc, argv, "viewerqml", QUICK_TEST_SOURCE_DIR, &setup);
}

#include "tst_viewerqml.moc"
