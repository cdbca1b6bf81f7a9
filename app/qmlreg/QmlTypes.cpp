/*
 * Registers the viewer's QML types with the QML engine and exposes their module URIs.
 */
#include "QmlTypes.h"

#include "ClCameraControl.h"
#include "ClCameraSetting.h"
#include "ClHelper.h"
#include "ClMenuSub.h"
#include "ClSideMenu.h"
#include "ClStreamView.h"
#include "ClThumbnailAVI.h"
#include "ClTvImage.h"
#include "TvCmd.h"

#include <QQmlEngine>

namespace {

// Lists the modules in the order registerQmlTypes registers them; its length is the count
// qmlTypeModules reports.
const char* const kModules[] = {
    "tavo.Helper",    "tavo.TvImage",    "tavo.MenuSub",    "tavo.MenuSide",
    "tavo.Thumbnail", "tavo.CamCtlCtrl", "tavo.CamSetCtrl", "tavo.ClStreamView",
};

} // namespace

void registerQmlTypes()
{
    TvCmd::registerTypes();
    ClHelper::registerQmlType();
    ClTvImage::registerQmlType();
    ClMenuSub::registerQmlType();
    ClSideMenu::registerQmlType();
    // This is the one type registered here directly, as a creatable type, rather than through its
    // class's own function.
    qmlRegisterType<ClThumbnailAVI>("tavo.Thumbnail", 1, 0, "Thumbnail");
    ClCameraControl::registerQmlType();
    ClCameraSetting::registerQmlType();
    ClStreamView::registerQmlType();
}

const char* const* qmlTypeModules(int* count)
{
    *count = int(std::size(kModules));
    return kModules;
}
