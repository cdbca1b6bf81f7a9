#ifndef MENUQMLRIG_H
#define MENUQMLRIG_H

// What the menu tests and the gallery share: the settings names, the viewer's QML types with stand-ins for the
// two camera controllers, and a count of QML and "QObject::connect" warnings.
#include "ClHelper.h"
#include "ClMenuSub.h"
#include "ClSetting.h"
#include "ClSideMenu.h"
#include "ClTvImage.h"
#include "TvCmd.h"
#include "ViewerResources.h"

#include <QQmlEngine>
#include <QUrl>

#include <atomic>

void initViewerQmlUnits();

namespace MenuQmlRig {

inline std::atomic<int> g_warnings{0};
inline QtMessageHandler g_previous = nullptr;

inline void countWarning(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg)
        ++g_warnings;
    g_previous(type, context, text);
}

// Counts every warning from now on (they still reach the previous handler).
inline void countWarnings()
{
    g_previous = qInstallMessageHandler(countWarning);
}

inline int warnings()
{
    return g_warnings.load();
}

// Settings names, pictures, catalogues, compiled units and the QML types the menus import. Call once, with the
// application object made.
inline void registerTypes()
{
    ClSettingSetting::getInstance()->m_qstrOrganization = QStringLiteral("TAVO");
    ClSettingSetting::getInstance()->m_qstrApplication = QStringLiteral("TAVO Orvane Suite");
    TvCmd::registerTypes();
    ClHelper::registerQmlType();
    ClTvImage::registerQmlType();
    ClMenuSub::registerQmlType();
    ClSideMenu::registerQmlType();
    const QString fakes = QStringLiteral(PXG_FAKES_DIR);
    qmlRegisterSingletonType(QUrl::fromLocalFile(fakes + QStringLiteral("/FakeCamSetCtrl.qml")), "tavo.CamSetCtrl",
                             1, 0, "CamSetCtrl");
    qmlRegisterSingletonType(QUrl::fromLocalFile(fakes + QStringLiteral("/FakeCamCtlCtrl.qml")), "tavo.CamCtlCtrl",
                             1, 0, "CamCtlCtrl");
    initViewerResources();
    initViewerQmlUnits();
}

} // namespace MenuQmlRig

#endif // MENUQMLRIG_H
