#include "ClTotalSettingSkin.h"

#include "ClSetting.h"
#include "SettingKeys.h"
#include "ui_ClPXGSettingTool.h"

namespace {

const char* const c_szSkinKey = SettingKeys::c_dialSkin.key;
const char* const c_szDefault = SettingKeys::c_szDialDefault;
const char* const c_szSkin = SettingKeys::c_szDialSkin;

} // namespace

ClTotalSettingSkin::ClTotalSettingSkin(Ui::ClPXGSettingTool* pUi)
    : m_pUi(pUi)
{
    readSettingSkin();
}

void ClTotalSettingSkin::readSettingSkin()
{
    ClSetting setting;
    const QVariant value = setting.getValue(QLatin1String(c_szSkinKey));
    if (!value.isValid()) {
        setting.setValue(QLatin1String(c_szSkinKey), QLatin1String(c_szDefault));
        m_pUi->pRBtnLeft->setChecked(true);
        return;
    }
    const QString strSkin = value.toString();
    if (strSkin == QLatin1String(c_szDefault))
        m_pUi->pRBtnLeft->setChecked(true);
    else if (strSkin == QLatin1String(c_szSkin))
        m_pUi->pRBtnRight->setChecked(true);
}

QString ClTotalSettingSkin::chosenSkin() const
{
    return QLatin1String(m_pUi->pRBtnLeft->isChecked() ? c_szDefault : c_szSkin);
}

bool ClTotalSettingSkin::pushedOkSkin()
{
    ClSetting().setValue(QLatin1String(c_szSkinKey), chosenSkin());
    return true;
}

bool ClTotalSettingSkin::pushedCancelSkin()
{
    const QString strStored =
        ClSetting().getSetValue(QLatin1String(c_szSkinKey), QLatin1String(c_szDefault)).toString();
    return chosenSkin() != strStored;
}
