// Runs the QML tests of qml/ against the viewer's compiled dial and controls, with every tavo module registered,
// on a QApplication (the helper reads the screens through it). A QML or "QObject::connect" warning fails them.
#include "QmlTypes.h"
#include "ViewerResources.h"

#include "ClSetting.h"
#include "QmlWarningGuard.h"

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
    explicit Setup(const QString& configDir)
        : m_configDir(configDir)
    {
    }

public slots:
    void applicationAvailable()
    {
        ClSettingSetting::getInstance()->m_qstrOrganization = QStringLiteral("TAVO");
        ClSettingSetting::getInstance()->m_qstrApplication = QStringLiteral("TAVO Orvane Suite");
        registerQmlTypes();
        initViewerResources();
        initViewerQmlUnits();
    }

    void cleanupTestCase() { qmlwarningguard::failOnWarnings(); }

private:
    QString m_configDir;
};

int main(int argc, char** argv)
{
    // The pen state reads and writes the user's settings: a private store, set before anything reads it.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    qmlwarningguard::install();
    QApplication app(argc, argv);
    Setup setup(config.path());
    return quick_test_main_with_setup(argc, argv, "viewerqml", QUICK_TEST_SOURCE_DIR, &setup);
}

#include "tst_viewerqml.moc"
