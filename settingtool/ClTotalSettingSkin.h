#ifndef CLTOTALSETTINGSKIN_H
#define CLTOTALSETTINGSKIN_H

#include <QObject>

namespace Ui {
class ClPXGSettingTool;
}

// The skin part of the Setting tab: which of the two dial-menu skins the viewer uses.
class ClTotalSettingSkin : public QObject
{
public:
    explicit ClTotalSettingSkin(Ui::ClPXGSettingTool* pUi);

    // Checks the button of the stored skin ("def" is written when none is stored).
    void readSettingSkin();
    // Stores the chosen skin; always true.
    bool pushedOkSkin();
    // The chosen skin differs from the stored one.
    bool pushedCancelSkin();

private:
    QString chosenSkin() const;

    Ui::ClPXGSettingTool* m_pUi;
};

#endif // CLTOTALSETTINGSKIN_H
