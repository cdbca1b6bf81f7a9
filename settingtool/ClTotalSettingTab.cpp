/*
 * The Setting tab joins the contents part and the skin part over the shared form. OK stores both
 * and then emits sigEnd before returning true, so the window drops this tab from its list.
 * isChanged is true when either part differs from what is stored.
 */
#include "ClTotalSettingTab.h"

#include "ClTotalSettingSave.h"
#include "ClTotalSettingSkin.h"

ClTotalSettingTab::ClTotalSettingTab(Ui::ClPXGSettingTool* pUi)
    : m_pclSave(new ClTotalSettingSave(pUi))
    , m_pclSkin(new ClTotalSettingSkin(pUi))
{
}

ClTotalSettingTab::~ClTotalSettingTab()
{
    delete m_pclSkin;
    delete m_pclSave;
}

bool ClTotalSettingTab::procPushedOK()
{
    m_pclSave->slotSavePath();
    m_pclSkin->pushedOkSkin();
    emit sigEnd(this);
    return true;
}

bool ClTotalSettingTab::isChanged()
{
    return m_pclSave->changeContSavePath() || m_pclSkin->pushedCancelSkin();
}
