// A QML test run under the warning guard, for tst_warningguard: runs the one file named with -input.
#include "QmlTestSetup.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

class Connector : public QObject
{
    Q_OBJECT
public:
    // Connects a signal this object does not have.
    Q_INVOKABLE bool connectNothing() { return connect(this, SIGNAL(nothing()), this, SLOT(deleteLater())); }
};

class Setup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable() { qmlwarningguard::install(); }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        qmlwarningguard::inFrontOfQuickTest(engine);
        engine->rootContext()->setContextProperty("connector", &m_connector);
    }

    void cleanupTestCase() { qmlwarningguard::failOnWarnings(); }

private:
    Connector m_connector;
};

QUICK_TEST_MAIN_WITH_SETUP(guardchild, Setup)

#include "guard_child.moc"
