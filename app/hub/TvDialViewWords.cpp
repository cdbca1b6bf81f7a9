// The hub's word tables: for each word of a window, who acts on it; for the dial's words also who else takes
// them. The handlers are in TvDialViewRoute.cpp.
#include "TvDialView.h"

#include "ClMenuSub.h"
#include "ClWindowKeeper.h"
#include "WordTable.h"

#include <QQmlEngine>

#include <algorithm>
#include <iterator>

using namespace DialWords;

const TvDialView::stDialRoute* TvDialView::dialRoute(const QString& strWord)
{
    using Hub = TvDialView;
    // clang-format off
    static const stDialRoute l_routes[] = {
        // word         MenuSub page   what the hub does
        {eCMD_REC,      false,  false, [](Hub& hub, const QString& p) { hub.recCommand(p); }},
        {eCMD_MODE,     true,   true,  [](Hub& hub, const QString& p) { hub.m_modes.enter(p); }},
        {eCMD_CAP,      false,  false, [](Hub& hub, const QString&) { hub.capCommand(); }},
        {eCMD_HAND,     false,  true,  [](Hub& hub, const QString& p) { hub.m_tools.takeHand(p); }},
        {eCMD_PEN,      true,   true,  [](Hub& hub, const QString&) { hub.m_tools.takeTool(eCMD_PEN); }},
        {eCMD_MARKER,   true,   true,  [](Hub& hub, const QString&) { hub.m_tools.takeTool(eCMD_MARKER); }},
        {eCMD_ERASER,   false,  true,  [](Hub& hub, const QString& p) { hub.m_tools.takeEraser(p); }},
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
    if (r->run)
        r->run(*this, param.toString());
}

void TvDialView::slotReqSendCmd(QVariant cmd, QVariant param)
{
    const stDialRoute* r = dialRoute(cmd.toString());
    if (r && r->run)
        r->run(*this, param.toString());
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

// The dial's stop leaves its button off already; the end of the recording leaves it so.
void TvDialView::recCommand(const QString& strParam)
{
    runWord({{word(eREC_START), [this] { startRecording(); }}, {word(eREC_STOP), [this] { m_recording.stop(true); }}},
            strParam);
}

void TvDialView::slotReqSideCmd(QVariant cmd)
{
    const QString strWord = cmd.toString();
    // The side menu's stop: the dial's button is turned back when the recording has ended.
    runWord({{QLatin1String("text"), [&] { emit sigSideSendDrawCmd(strWord); }},
             {QLatin1String("capturearea"), [&] { emit sigSideSendDrawCmd(strWord); }},
             {QLatin1String("rec"), [this] { toggleRecSetting(); }},
             {QLatin1String("recording"), [this] { m_recording.stop(false); }},
             {QLatin1String("sideMenu"), [this] { m_pKeeper->placeDialAtRest(); }},
             {QLatin1String("cam"), [this] { m_pKeeper->placeCamSetting(); }},
             {QLatin1String("picture"), [this] { insertPicture(); }}},
            strWord);
}

void TvDialView::slotReqPcCmd(QVariant cmd)
{
    runWord({{QLatin1String("information"), [this] { showInformation(); }},
             {QLatin1String("viewer"), [this] { m_modes.backToViewer(); }},
             {QLatin1String("maximize"), [this] { m_modes.backToPcDraw(); }}},
            cmd.toString());
}

void TvDialView::slotReqRecSetCmd(QVariant cmd)
{
    runWord({{QLatin1String("close"), [this] { closeRecSetting(); }},
             {QLatin1String("rec_start"), [this] { startFromRecSetting(); }}},
            cmd.toString());
}

void TvDialView::slotRecvContentsCmd(QVariant cmd)
{
    runWord({{QLatin1String("favorite"), [this] { emit sigFavoriteChange(); }}}, cmd.toString());
}

// The bar's words: its menu opens it, the current page's tile given the board's picture; a page (1 to 4) is shown;
// any word folds it.
void TvDialView::slotRecvWbCmd(QVariant cmd)
{
    if (!window(AbsDialParts::eWIN_WB_BAR))
        return;
    // clang-format off
    static const struct { const char* word; int nPage; } l_words[] = {
        {"wbMenu", 0}, {"wb1", 1}, {"wb2", 2}, {"wb3", 3}, {"wb4", 4},
    };
    // clang-format on
    const QString strCmd = cmd.toString();
    const auto* w = std::find_if(std::begin(l_words), std::end(l_words),
                                 [&](const auto& row) { return strCmd == QLatin1String(row.word); });
    if (w != std::end(l_words) && w->nPage == 0) {
        emit sigSendWbCmd(m_pParts->boardPicture(), m_nMultiboard);
        m_pKeeper->placeWbBar(true);
        return;
    }
    if (w != std::end(l_words)) {
        emit sigMultiStored();
        m_nMultiboard = w->nPage;
        emit sigChangeMultiboardNum(m_nMultiboard);
    }
    m_pKeeper->placeWbBar(false);
}
