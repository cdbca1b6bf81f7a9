#include "QmlTypes.h"

#include "ClCameraControl.h"
#include "ClCameraSetting.h"
#include "ClHelper.h"
#include "ClMenuSub.h"
#include "ClSideMenu.h"
#include "ClTvImage.h"
#include "TvCmd.h"
#if __has_include("ClThumbnailAVI.h")
#include "ClThumbnailAVI.h"
#define PXG_HAS_THUMBNAIL 1
#endif
#if __has_include("ClStreamView.h")
#include "ClStreamView.h"
#define PXG_HAS_STREAMVIEW 1
#endif

#include <QQmlEngine>

namespace {

const char* const kModules[] = {
    "tavo.Helper",
    "tavo.TvImage",
    "tavo.MenuSub",
    "tavo.MenuSide",
#ifdef PXG_HAS_THUMBNAIL
    "tavo.Thumbnail",
#endif
    "tavo.CamCtlCtrl",
    "tavo.CamSetCtrl",
#ifdef PXG_HAS_STREAMVIEW
    "tavo.ClStreamView",
#endif
};

} // namespace

void registerQmlTypes()
{
    TvCmd::registerTypes();
    ClHelper::registerQmlType();
    ClTvImage::registerQmlType();
    ClMenuSub::registerQmlType();
    ClSideMenu::registerQmlType();
#ifdef PXG_HAS_THUMBNAIL
    qmlRegisterType<ClThumbnailAVI>("tavo.Thumbnail", 1, 0, "Thumbnail");
#endif
    ClCameraControl::registerQmlType();
    ClCameraSetting::registerQmlType();
#ifdef PXG_HAS_STREAMVIEW
    qmlRegisterType<ClStreamView>("tavo.ClStreamView", 1, 0, "ClStreamView");
#endif
}

const char* const* qmlTypeModules(int* count)
{
    *count = int(std::size(kModules));
    return kModules;
}
