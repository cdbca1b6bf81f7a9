#ifndef CLTOTALSETTINGTAB_H
#define CLTOTALSETTINGTAB_H

#include "ClTabAbst.h"

namespace Ui {
class ClPXGSettingTool;
}
class ClTotalSettingSave;
class ClTotalSettingSkin;

// The "Setting" tab: the content folder, the backgrounds and the dial skin, stored on OK.
class ClTotalSettingTab : public ClTabAbst
{
    Q_OBJECT
public:
    explicit ClTotalSettingTab(Ui::ClPXGSettingTool* pUi);
    ~ClTotalSettingTab() override;

    bool procPushedOK() override;
    bool isChanged() override;

    ClTotalSettingSave* contents() const { return m_pclSave; }
    ClTotalSettingSkin* skin() const { return m_pclSkin; }

signals:
    void signalSentEventEnd();

private:
    ClTotalSettingSave* m_pclSave;
    ClTotalSettingSkin* m_pclSkin;
};

#endif // CLTOTALSETTINGTAB_H
