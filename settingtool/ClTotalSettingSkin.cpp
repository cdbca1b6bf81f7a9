/*
 * Keeps the dial skin setting and two radio buttons in step: the left button stands for the
 * default layout value and the right one for the skin layout value. At construction the stored
 * value checks a button, and the default is written when nothing is stored. pushedOkSkin stores
 * the checked choice. pushedCancelSkin compares the choice with the stored value for the window's
 * unsaved-edit check.
 */
#include "ClTotalSettingSkin.h"

#include "ClSetting.h"
#include "SettingKeys.h"
#include "ui_ClPXGSettingTool.h"

namespace {

const char* const kSkinKey = SettingKeys::kDialSkin.key;
const char* const kDefault = SettingKeys::kDialDefaultLayout;
const char* const kSkin = SettingKeys::kDialSkinLayout;

} // namespace

ClTotalSettingSkin::ClTotalSettingSkin(Ui::ClPXGSettingTool* pUi) : m_pUi(pUi)
{
    readSettingSkin();
}

void ClTotalSettingSkin::readSettingSkin()
{
    ClSetting setting;
    const QVariant value = setting.getValue(QLatin1String(kSkinKey));
    if (!value.isValid()) {
        setting.setValue(QLatin1String(kSkinKey), QLatin1String(kDefault));
        m_pUi->pRBtnLeft->setChecked(true);
        return;
    }
    const QString strSkin = value.toString();
    // A stored value matching neither layout leaves both buttons as the form set them.
    if (strSkin == QLatin1String(kDefault))
        m_pUi->pRBtnLeft->setChecked(true);
    else if (strSkin == QLatin1String(kSkin))
        m_pUi->pRBtnRight->setChecked(true);
}

QString ClTotalSettingSkin::chosenSkin() const
{
    // Only the left button is consulted. Whenever it is unchecked, the choice is the skin layout.
    return QLatin1String(m_pUi->pRBtnLeft->isChecked() ? kDefault : kSkin);
}

bool ClTotalSettingSkin::pushedOkSkin()
{
    ClSetting().setValue(QLatin1String(kSkinKey), chosenSkin());
    return true;
}

bool ClTotalSettingSkin::pushedCancelSkin()
{
    // kDefault is passed as the fallback for the stored value.
    const QString strStored = ClSetting().getSetValue(QLatin1String(kSkinKey), QLatin1String(kDefault)).toString();
    return chosenSkin() != strStored;
}
