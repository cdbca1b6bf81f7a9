// Runs the QML tests of qml/ against the viewer's compiled menu and panel units, with the real Helper, TvImage,
// MenuSide and MenuSub types and stand-ins for the two camera controllers. A QML or "QObject::connect" warning
// fails them.
#include "ClHelper.h"
#include "ClMenuSub.h"
#include "ClSetting.h"
#include "ClSideMenu.h"
#include "ClTvImage.h"
#include "TvCmd.h"
#include "ViewerResources.h"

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
public slots:
    void applicationAvailable()
    {
        ClSettingSetting::getInstance()->m_qstrOrganization = QStringLiteral("TAVO");
        ClSettingSetting::getInstance()->m_qstrApplication = QStringLiteral("TAVO Orvane Suite");
        TvCmd::registerTypes();
        ClHelper::registerQmlType();
        ClTvImage::registerQmlType();
        ClMenuSub::registerQmlType();
        ClSideMenu::registerQmlType();
        const QString fakes = QStringLiteral(PXG_FAKES_DIR);
        qmlRegisterSingletonType(QUrl::fromLocalFile(fakes + QStringLiteral("/FakeCamSetCtrl.qml")),
                                 "tavo.CamSetCtrl", 1, 0, "CamSetCtrl");
        qmlRegisterSingletonType(QUrl::fromLocalFile(fakes + QStringLiteral("/FakeCamCtlCtrl.qml")),
                                 "tavo.CamCtlCtrl", 1, 0, "CamCtlCtrl");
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
};

int main(int argc, char** argv)
{
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    qputenv("TAVO_OVS_ROOT", QFile::encodeName(config.path()));
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    g_previous = qInstallMessageHandler(failOnWarnings);
    QApplication app(argc, argv);
    Setup setup;
    return quick_test_main_with_setup(argc, argv, "menuqml", QUICK_TEST_SOURCE_DIR, &setup);
}

#include "tst_menuqml.moc"
