#ifndef CLWIDGETDISKWARNING_H
#define CLWIDGETDISKWARNING_H

#include <QDialog>

// "Not enough space." with a button that opens the record folder in the desktop's file browser.
class ClWidgetDiskWarning : public QDialog
{
    Q_OBJECT
public:
    explicit ClWidgetDiskWarning(QWidget* parent = nullptr);

    // A line under "Not enough space." saying what was not saved; empty: none.
    void setNote(const QString& strNote);
    QString note() const;

    // Starts the desktop's opener on strPath (detached, the path as its one argument); false when nothing started.
    static bool openFolder(const QString& strPath);

public slots:
    void slotPushedFolderOpen();

protected:
    // A title given later widens the dialog until the title bar shows it whole.
    void changeEvent(QEvent* event) override;

private:
    void fitSize();

    class QLabel* m_note = nullptr;
    int m_naturalWidth = 0;
};

#endif // CLWIDGETDISKWARNING_H
