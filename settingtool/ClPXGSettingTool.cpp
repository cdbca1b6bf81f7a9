/*
 * The settings window: it builds the form, creates the Setting and About tabs over that one form,
 * and routes OK, Cancel, tab switches and close requests through them. On OK each tab in m_lstTab
 * does its OK work in list order. A tab that finishes emits sigEnd, slotEnd drops it from the
 * list, and when the list is empty the window sets m_bClosing and closes. Closing while visible
 * asks about unsaved edits if a remaining tab reports a change. Answering Yes runs the OK sequence
 * and lets the close go on only if that emptied the list.
 */
#include "ClPXGSettingTool.h"

#include "ClMsgBox.h"
#include "ClTotalSettingTab.h"
#include "ClVersionTab.h"
#include "OvsPaths.h"
#include "ToolStartup.h"
#include "ui_ClPXGSettingTool.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include <memory>

ClPXGSettingTool::ClPXGSettingTool(QWidget* parent) : QWidget(parent), m_pUi(new Ui::ClPXGSettingTool)
{
    // Resources are registered before setupUi so the form's pictures and the translated texts can
    // be found in them.
    initToolResources();
    m_pUi->setupUi(this);
    setWindowTitle(QObject::tr("OVS SettingTool"));
    // Runs after setupUi because it rewrites texts the form has just set.
    fillPlaceholders();

    m_bClosing = false;
    QCoreApplication::setApplicationName(QObject::tr("OVS SettingTool"));

    // Both tabs share the form pointer. Their order in m_lstTab is the order in which OK runs
    // their work.
    m_pclSettingTab = new ClTotalSettingTab(m_pUi);
    m_pclVersionTab = new ClVersionTab(m_pUi);
    m_lstTab << m_pclSettingTab << m_pclVersionTab;
    // sigEnd is the only way a tab leaves m_lstTab, and an empty list is what closes the window.
    for (ClTabAbst* pclTab : qAsConst(m_lstTab))
        connect(pclTab, &ClTabAbst::sigEnd, this, &ClPXGSettingTool::slotEnd);

    m_pUi->bBoxDecision->button(QDialogButtonBox::Ok)->setText(QObject::tr("OK"));
    m_pUi->bBoxDecision->button(QDialogButtonBox::Cancel)->setText(QObject::tr("Cancel"));
    connect(m_pUi->bBoxDecision, &QDialogButtonBox::accepted, this, &ClPXGSettingTool::slotPushedOK);
    connect(m_pUi->bBoxDecision, &QDialogButtonBox::rejected, this, &ClPXGSettingTool::slotPushedCancel);
    connect(m_pUi->tabCategory, &QTabWidget::currentChanged, this, &ClPXGSettingTool::slotChangeTab);

    // The version-up and SRS pages are taken off the tab widget, so page indices no longer match
    // the form's layout.
    m_pUi->tabCategory->setCurrentIndex(0);
    m_pUi->tabCategory->removeTab(m_pUi->tabCategory->indexOf(m_pUi->tabCategoryVersionUp));
    m_pUi->tabCategory->removeTab(m_pUi->tabCategory->indexOf(m_pUi->tabCategorySrsSetting));

    // Without a primary screen the width is worked out for 1900 pixels, which gives 680.
    const QScreen* pScreen = QGuiApplication::primaryScreen();
    // Taller than the form's own height when the fonts need it, so that the skin pictures are seen whole.
    resize(widthForScreen(pScreen ? pScreen->geometry().width() : 1900), qMax(height(), minimumSizeHint().height()));
}

// Scales 680 pixels by the screen width over 1900, truncating. For example, 3840 gives 3840 / 1900
// * 680 = 1374.3, so 1374, and 1280 gives 458.
int ClPXGSettingTool::widthForScreen(int nScreenWidth)
{
    // Laid out for a 1900-pixel-wide screen.
    return int(nScreenWidth / 1900.0 * 680);
}

ClPXGSettingTool::~ClPXGSettingTool()
{
    // Finished tabs have left the list but are still ours.
    delete m_pclSettingTab;
    delete m_pclVersionTab;
    // The form goes last because both tabs were built holding a pointer to it.
    delete m_pUi;
}

// "%1" in the content-path label becomes kContentFolder, and "%1" in the text browser becomes a
// translated product name.
void ClPXGSettingTool::fillPlaceholders()
{
    QLabel* pLabel = m_pUi->label_TSSContPath;
    pLabel->setText(pLabel->text().replace(QLatin1String("%1"), QLatin1String(kContentFolder)));
    m_pUi->tabWidget->setTabText(0, QObject::tr("TAVO Orvane Suite"));
    QTextBrowser* pBrowser = m_pUi->textBrowser;
    pBrowser->setPlainText(pBrowser->toPlainText().replace(QLatin1String("%1"), QObject::tr("TAVO Orvane Suite")));
}

// Compares page widgets, not indices, because removed pages shift the indices.
void ClPXGSettingTool::slotChangeTab(int ipageIndex)
{
    QWidget* pPage = m_pUi->tabCategory->widget(ipageIndex);
    if (pPage == m_pUi->tabCategoryTotalSetting)
        m_pclSettingTab->slotClickedTab();
    else if (pPage == m_pUi->tabCategoryVersionHelp)
        m_pclVersionTab->slotClickedTab();
}

void ClPXGSettingTool::slotPushedOK()
{
    // Works on a copy because each procPushedOK emits sigEnd, and slotEnd removes that tab from
    // m_lstTab during this loop.
    const QList<ClTabAbst*> lstTab = m_lstTab;
    for (ClTabAbst* pclTab : lstTab) {
        // A tab that refuses stops the sequence, and the window stays shown with the remaining
        // tabs still listed.
        if (!pclTab->procPushedOK())
            return;
    }
    hide();
}

void ClPXGSettingTool::slotEnd(ClTabAbst* pclTab)
{
    // removeAll tolerates a tab that reports twice. Only the last tab to finish triggers the
    // close.
    m_lstTab.removeAll(pclTab);
    if (m_lstTab.isEmpty()) {
        m_bClosing = true;
        close();
    }
}

void ClPXGSettingTool::slotPushedCancel()
{
    // The close still goes through closeEvent, so unsaved edits are asked about first.
    m_bClosing = true;
    close();
}

void ClPXGSettingTool::closeEvent(QCloseEvent* pEvent)
{
    // A hidden window closes without asking. After a full OK the list is empty anyway.
    if (isVisible()) {
        // Copied because answering Yes runs slotPushedOK, which empties m_lstTab.
        const QList<ClTabAbst*> lstTab = m_lstTab;
        for (ClTabAbst* pclTab : lstTab) {
            if (!pclTab->isChanged())
                continue;
            if (!askBeforeClose()) {
                pEvent->ignore();
                return;
            }
            // At most one question is asked, however many tabs have edits.
            break;
        }
    }
    pEvent->accept();
}

bool ClPXGSettingTool::askBeforeClose()
{
    // The box is parented to the tab widget and is destroyed before any OK work runs.
    auto pBox = std::make_unique<ClMsgBox>(ClMsgBox::MSGBOX_YESNOCANCEL,
                                           QObject::tr("This content is not saved yet.<br>Do you want to save it?"),
                                           m_pUi->tabCategory);
    pBox->setTitle(QObject::tr("OVS SettingTool"));
    const QMessageBox::StandardButton eAnswer = pBox->show();
    pBox.reset();
    if (eAnswer == QMessageBox::Cancel)
        return false;
    // m_bClosing is cleared first, so it comes back true only if every tab finished and slotEnd
    // set it.
    if (eAnswer == QMessageBox::Yes) {
        m_bClosing = false;
        slotPushedOK();
        return m_bClosing;
    }
    // No: the close goes on and the edits are dropped.
    return true;
}
