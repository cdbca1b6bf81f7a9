// Runs the QML tests of qml/ with every tavo module registered; a QML or "QObject::connect" warning fails them.
#include "QmlTypes.h"
#include "ViewerResources.h"

#include "ClSetting.h"

#include <QQmlContext>
#include <QTemporaryDir>
#include <QQmlEngine>
#include <QtQuickTest>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<int> g_warnings{0};
QtMessageHandler g_previous = nullptr;

void failOnWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg || type == QtCriticalMsg)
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
        // The pen state reads and writes the user's settings: a private store.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
        ClSettingSetting::getInstance()->m_qstrOrganization = QStringLiteral("TAVO");
        ClSettingSetting::getInstance()->m_qstrApplication = QStringLiteral("TAVO Orvane Suite");
        g_previous = qInstallMessageHandler(failOnWarnings);
        registerQmlTypes();
        initViewerResources();
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        int count = 0;
        const char* const* modules = qmlTypeModules(&count);
        QStringList list;
        for (int i = 0; i < count; ++i)
            list << QString::fromLatin1(modules[i]);
        engine->rootContext()->setContextProperty(QStringLiteral("tavoModules"), list);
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
    QTemporaryDir m_config;
};

QUICK_TEST_MAIN_WITH_SETUP(tavomodules, Setup)

#include "tst_tavomodules.moc"
