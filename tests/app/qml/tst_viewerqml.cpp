// Runs the QML tests of qml/ against the viewer's compiled dial and controls, with every tavo module registered,
// on a QApplication (the helper reads the screens through it). A QML or "QObject::connect" warning fails them.
#include "QmlTypes.h"
#include "ViewerResources.h"

#include "ClSetting.h"

#include <QApplication>
#include <QFile>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQuickTest>

#include <atomic>
#include <cstdio>
#include <cstdlib>

void initViewerQmlUnits();

namespace {

std::atomic<int> g_warnings{0};
QtMessageHandler g_previous = nullptr;

void failOnWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg)
        ++g_warnings;
    g_previous(type, context, text);
}

} // namespace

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

    void cleanupTestCase()
    {
        if (g_warnings.load() > 0) {
            std::fprintf(stderr, "FAIL: %d warning(s) while the QML tests ran\n", g_warnings.load());
            std::fflush(stderr);
            std::_Exit(1);
        }
    }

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
    g_previous = qInstallMessageHandler(failOnWarnings);
    QApplication app(argc, argv);
    Setup setup(config.path());
    return quick_test_main_with_setup(argc, argv, "viewerqml", QUICK_TEST_SOURCE_DIR, &setup);
}

#include "tst_viewerqml.moc"
