#ifndef CLVERSIONTAB_H
#define CLVERSIONTAB_H

#include "ClTabAbst.h"

#include <QString>

namespace Ui {
class ClPXGSettingTool;
}

// The "About" tab: title, installed version, product text, logo and notices. It edits nothing.
class ClVersionTab : public ClTabAbst
{
    Q_OBJECT
public:
    explicit ClVersionTab(Ui::ClPXGSettingTool* pUi);

    bool procPushedOK() override;
    bool isChanged() override;
    bool procPushedDefault() override;

    // "<install root>/TAVO Orvane Suite/version.txt"
    static QString versionFilePath();

public slots:
    // Reads the version file again into the version line.
    void slotClickedTab() override;

private:
    Ui::ClPXGSettingTool* m_pUi;
};

#endif // CLVERSIONTAB_H
