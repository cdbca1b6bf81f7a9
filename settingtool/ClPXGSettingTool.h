#ifndef CLPXGSETTINGTOOL_H
#define CLPXGSETTINGTOOL_H

#include <QList>
#include <QWidget>

namespace Ui {
class ClPXGSettingTool;
}
class ClTabAbst;
class ClTotalSettingTab;
class ClVersionTab;

// The settings tool's window: the tabs "Setting" and "About" above OK and Cancel.
class ClPXGSettingTool : public QWidget
{
    Q_OBJECT
public:
    explicit ClPXGSettingTool(QWidget* parent = nullptr);
    ~ClPXGSettingTool() override;

    Ui::ClPXGSettingTool* form() const { return m_pUi; }
    ClTotalSettingTab* settingTab() const { return m_pclSettingTab; }
    ClVersionTab* versionTab() const { return m_pclVersionTab; }
    // The window's width on a screen that wide, before the form's minimum applies.
    static int widthForScreen(int nScreenWidth);

public slots:
    void slotChangeTab(int ipageIndex);
    void slotPushedOK();
    void slotEnd(ClTabAbst* pclTab);
    void slotPushedCancel();

protected:
    void closeEvent(QCloseEvent* pEvent) override;

private:
    void fillPlaceholders();
    // Answers the question whether to save before closing; true when the close may go on.
    bool askBeforeClose();

    Ui::ClPXGSettingTool* m_pUi;
    ClTotalSettingTab* m_pclSettingTab = nullptr;
    ClVersionTab* m_pclVersionTab = nullptr;
    // Tabs that have not finished their OK work yet.
    QList<ClTabAbst*> m_lstTab;
    // The tool itself asked for the close (Cancel, or the last tab finished).
    bool m_bClosing = false;
};

#endif // CLPXGSETTINGTOOL_H
