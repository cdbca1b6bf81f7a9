// Runs the QML tests of qml/ with every tavo module registered; a QML or "QObject::connect" warning fails them.
#include "QmlTypes.h"
#include "ViewerResources.h"

#include "ClSetting.h"
#include "QmlTestSetup.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQuickTest>

class Setup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        // The pen state reads and writes the user's settings: a private store.
        qmlwarningguard::prepareViewerQml(m_config.path());
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        qmlwarningguard::inFrontOfQuickTest(engine);
        int count = 0;
        const char* const* modules = qmlTypeModules(&count);
        QStringList list;
        for (int i = 0; i < count; ++i)
            list << QString::fromLatin1(modules[i]);
        engine->rootContext()->setContextProperty(QStringLiteral("tavoModules"), list);
    }

    void cleanupTestCase() { qmlwarningguard::failOnWarnings(); }

private:
    QTemporaryDir m_config;
};

QUICK_TEST_MAIN_WITH_SETUP(tavomodules, Setup)

#include "tst_tavomodules.moc"
