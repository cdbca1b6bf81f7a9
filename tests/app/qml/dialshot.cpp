// Shows a dial unit in a transparent window on the X display and walks it through the states given on the
// command line, each held for a moment so that a screenshot can be taken: dialshot <url> <state>...
#include "QmlTypes.h"
#include "SettingsSandbox.h"
#include "ViewerResources.h"

#include "ClSetting.h"

#include <QApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTimer>

void initViewerQmlUnits();

int main(int argc, char** argv)
{
    // A private settings store whose skin setting matches the unit shown.
    QTemporaryDir config;
    QApplication app(argc, argv);
    useSettingsSandbox(config.path());
    if (argc > 1 && QByteArray(argv[1]).contains("Skin"))
        ClSetting().setValue(QStringLiteral("env/dial_skin"), QStringLiteral("skin"));
    registerQmlTypes();
    initViewerResources();
    initViewerQmlUnits();
    const QStringList args = app.arguments();
    if (args.size() < 2)
        return 2;
    QQuickView view;
    view.setColor(Qt::transparent);
    view.setFlags(Qt::FramelessWindowHint);
    view.setSource(QUrl(args.at(1)));
    if (!view.rootObject())
        return 1;
    view.setPosition(100, 100);
    view.show();
    QObject* root = view.rootObject();
    root->setProperty("isObjectSelect", true);
    int step = 2;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &app, [&]() {
        if (step >= args.size()) {
            app.quit();
            return;
        }
        const QString what = args.at(step++);
        if (what.startsWith(QLatin1String("state_")))
            root->setProperty("state", what);
        else if (what == QLatin1String("fold"))
            QMetaObject::invokeMethod(root, "slotFocusInDraw");
        else
            QMetaObject::invokeMethod(root, "changePenMarker", Q_ARG(QVariant, what));
        qInfo("%s", qPrintable(what));
    });
    timer.start(1500);
    return app.exec();
}
