/*
 * Base list widget that keeps a mutex-guarded has-new-data flag which subclasses read and clear
 * when they redraw; showing the widget raises the flag, and the hide slot empties the tree a
 * subclass set in m_pTree.
 */
#include "AbsListWidget.h"

#include <QTreeWidget>

AbsListWidget::AbsListWidget(QWidget* parent) : QWidget(parent) {}

void AbsListWidget::setHasNewData(bool bHasNewData)
{
    QMutexLocker locker(&m_lock);
    m_bHasNewData = bHasNewData;
}

bool AbsListWidget::getHasNewData() const
{
    QMutexLocker locker(&m_lock);
    return m_bHasNewData;
}

// Marks the list for a redraw on every eleventh call.
void AbsListWidget::updateGUI()
{
    // A single counter shared by every instance and never reset between them.
    static int l_tryTime = 0;
    if (++l_tryTime > 10) {
        l_tryTime = 0;
        setHasNewData(true);
    }
}

void AbsListWidget::curNodeChanged(QTreeWidgetItem* pItem, int nColumn)
{
    Q_UNUSED(pItem)
    Q_UNUSED(nColumn)
}

void AbsListWidget::hideEvent(QCloseEvent* pEvent)
{
    // Only the tree's rows go; the tree itself stays for the next display.
    Q_UNUSED(pEvent)
    if (m_pTree)
        m_pTree->clear();
}

void AbsListWidget::showEvent(QShowEvent* pEvent)
{
    QWidget::showEvent(pEvent);
    setHasNewData(true);
}
