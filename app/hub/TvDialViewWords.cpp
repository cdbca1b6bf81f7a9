// The hub's word tables: for each word of a menu, the handler it reaches; for the dial's words also who else takes
// them. The handlers are in TvDialViewRoute.cpp.
#include "TvDialView.h"

#include "ClMenuSub.h"

#include <QQmlEngine>

using namespace DialWords;

template <typename Row, typename... Param>
bool TvDialView::dispatch(std::initializer_list<Row> rows, const QString& strWord, const Param&... param)
{
    for (const Row& row : rows) {
        if (strWord == row.word) {
            (this->*row.handler)(param...);
            return true;
        }
    }
    return false;
}

bool TvDialView::route(std::initializer_list<stRoute> rows, const QString& strWord, const QString& strParam)
{
    return dispatch(rows, strWord, strParam);
}

bool TvDialView::act(std::initializer_list<stAction> rows, const QString& strWord)
{
    return dispatch(rows, strWord);
}

const TvDialView::stDialRoute* TvDialView::dialRoute(const QString& strWord)
{
    // clang-format off
    static const stDialRoute l_routes[] = {
        // word         MenuSub page   the hub's handler
        {eCMD_REC,      false,  false, &TvDialView::recCommand},
        {eCMD_MODE,     true,   true,  &TvDialView::modeCommand},
        {eCMD_CAP,      false,  false, &TvDialView::capCommand},
        {eCMD_HAND,     false,  true,  &TvDialView::handCommand},
        {eCMD_PEN,      true,   true,  &TvDialView::penCommand},
        {eCMD_MARKER,   true,   true,  &TvDialView::markerCommand},
        {eCMD_ERASER,   false,  true,  &TvDialView::eraserCommand},
        {eCMD_UNDO,     false,  true,  nullptr},
    };
    // clang-format on
    for (const stDialRoute& r : l_routes) {
        if (is(strWord, r.word))
            return &r;
    }
    return nullptr;
}

// In the order the word always reached them: the dial's own item, the drawing page, the hub.
void TvDialView::slotReqDialCmd(QVariant cmd, QVariant param)
{
    const stDialRoute* r = dialRoute(cmd.toString());
    if (!r)
        return;
    if (r->bMenu)
        tellMenuSub(cmd.toString(), param.toString());
    if (r->bPage)
        emit sigSendCmdDraw(cmd, param);
    if (r->handler)
        (this->*r->handler)(param.toString());
}

void TvDialView::slotReqSendCmd(QVariant cmd, QVariant param)
{
    const stDialRoute* r = dialRoute(cmd.toString());
    if (r && r->handler)
        (this->*r->handler)(param.toString());
}

// The MenuSub item of the dial's own QML engine (none where its type is not registered).
void TvDialView::tellMenuSub(const QString& strCmd, const QString& strParam)
{
    const int nType = qmlTypeId("tavo.MenuSub", 1, 0, "MenuSub");
    if (nType < 0)
        return;
    if (auto* menu = engine()->singletonInstance<ClMenuSub*>(nType))
        menu->slotReqSendCmd(strCmd, strParam);
}

void TvDialView::tellSide(eSideState eState)
{
    // clang-format off
    static const char* const l_states[][2] = {
        {"rec",    "recording"}, // eSIDE_RECORDING
        {"rec",    "stop"},      // eSIDE_NOT_RECORDING
        {"camera", "show"},      // eSIDE_CAMERA
        {"camera", "hide"},      // eSIDE_NO_CAMERA
    };
    // clang-format on
    emit sigSendSideMenu(QString::fromLatin1(l_states[eState][0]), QString::fromLatin1(l_states[eState][1]));
}

void TvDialView::recCommand(const QString& strParam)
{
    act({{word(eREC_START), &TvDialView::startRecording}, {word(eREC_STOP), &TvDialView::stopFromDial}}, strParam);
}

void TvDialView::enterMode(const QString& strMode)
{
    act({{word(eMODE_PCDRAW), &TvDialView::enterPcDrawMode},
         {word(eMODE_WB), &TvDialView::enterWbMode},
         {word(eMODE_IMAGE), &TvDialView::enterImageMode},
         {word(eMODE_PC), &TvDialView::enterPcMode},
         {word(eMODE_CAMERA), &TvDialView::enterCameraMode}},
        strMode);
}

void TvDialView::slotReqSideCmd(QVariant cmd)
{
    const QString strWord = cmd.toString();
    if (route({{QLatin1String("text"), &TvDialView::toDrawingWindow},
               {QLatin1String("capturearea"), &TvDialView::toDrawingWindow}},
              strWord, strWord))
        return;
    act({{QLatin1String("rec"), &TvDialView::toggleRecSetting},
         {QLatin1String("recording"), &TvDialView::stopRecording},
         {QLatin1String("sideMenu"), &TvDialView::placeDialAtRest},
         {QLatin1String("cam"), &TvDialView::placeCamSetting},
         {QLatin1String("picture"), &TvDialView::insertPicture}},
        strWord);
}

void TvDialView::slotReqPcCmd(QVariant cmd)
{
    const QString strWord = cmd.toString();
    act({{QLatin1String("information"), &TvDialView::showInformation},
         {QLatin1String("viewer"), &TvDialView::backToViewer},
         {QLatin1String("maximize"), &TvDialView::backToPcDraw}},
        strWord);
}

void TvDialView::slotReqRecSetCmd(QVariant cmd)
{
    act({{QLatin1String("close"), &TvDialView::closeRecSetting},
         {QLatin1String("rec_start"), &TvDialView::startFromRecSetting}},
        cmd.toString());
}

void TvDialView::slotRecvContentsCmd(QVariant cmd)
{
    act({{QLatin1String("favorite"), &TvDialView::sigFavoriteChange}}, cmd.toString());
}
