#ifndef ABSLISTWIDGET_H
#define ABSLISTWIDGET_H

#include <QMutex>
#include <QWidget>

class QCloseEvent;
class QShowEvent;
class QTreeWidget;
class QTreeWidgetItem;

// Base of the list widgets: a tree view (set by the subclass) and a has-new-data flag under a mutex.
class AbsListWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AbsListWidget(QWidget* parent = nullptr);

    void setHasNewData(bool bHasNewData);
    bool getHasNewData() const;

signals:
    void sigErrorRetry();

protected slots:
    void updateGUI();
    void curNodeChanged(QTreeWidgetItem* pItem, int nColumn);
    void hideEvent(QCloseEvent* pEvent);
    void showEvent(QShowEvent* pEvent) override;

protected:
    // The slot hideEvent(QCloseEvent*) sits beside QWidget's hide handler, not over it.
    using QWidget::hideEvent;
    QTreeWidget* m_pTree = nullptr;

private:
    bool m_bHasNewData = false;
    mutable QMutex m_lock;
};

#endif // ABSLISTWIDGET_H
