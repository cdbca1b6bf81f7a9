#ifndef MENUQMLRIG_H
#define MENUQMLRIG_H

// What the menu tests and the gallery share: the settings names, the viewer's QML types with stand-ins for the
// two camera controllers, and the count of QML and "QObject::connect" warnings of the QML tests' guard.
#include "ClHelper.h"
#include "ClMenuSub.h"
#include "ClSetting.h"
#include "ClSideMenu.h"
#include "ClTvImage.h"
#include "QmlTestSetup.h"
#include "TvCmd.h"
#include "ViewerResources.h"

#include <QQmlEngine>
#include <QUrl>

void initViewerQmlUnits();

namespace MenuQmlRig {

// Counts every warning from now on (they still reach the previous handler). In a Qt test, call again once
// QtTest's log has started (initTestCase), so that the count stands in front of QtTest's handler.
inline void countWarnings()
{
    qmlwarningguard::install();
}

inline int warnings()
{
    return qmlwarningguard::count().load();
}

// Pictures, catalogues, compiled units and the QML types the menus import. Call once, with the
// application object made.
inline void registerTypes()
{
    TvCmd::registerTypes();
    ClHelper::registerQmlType();
    ClTvImage::registerQmlType();
    ClMenuSub::registerQmlType();
    ClSideMenu::registerQmlType();
    const QString fakes = QStringLiteral(PXG_FAKES_DIR);
    qmlRegisterSingletonType(QUrl::fromLocalFile(fakes + QStringLiteral("/FakeCamSetCtrl.qml")), "tavo.CamSetCtrl", 1,
                             0, "CamSetCtrl");
    qmlRegisterSingletonType(QUrl::fromLocalFile(fakes + QStringLiteral("/FakeCamCtlCtrl.qml")), "tavo.CamCtlCtrl", 1,
                             0, "CamCtlCtrl");
    initViewerResources();
    initViewerQmlUnits();
}

} // namespace MenuQmlRig

#endif // MENUQMLRIG_H
