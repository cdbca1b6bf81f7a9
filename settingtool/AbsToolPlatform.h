#ifndef ABSTOOLPLATFORM_H
#define ABSTOOLPLATFORM_H

#include <QMessageBox>
#include <QString>

class ClMsgBox;
class QWidget;

// What the settings tool asks of the desktop: the folder chooser, running a message box and opening a folder in
// the file manager. The real one talks to the desktop; tests install their own to answer.
class AbsToolPlatform
{
public:
    virtual ~AbsToolPlatform() = default;

    // The chosen folder, empty when the chooser was cancelled.
    virtual QString chooseFolder(QWidget* pParent, const QString& strCaption, const QString& strStart) = 0;
    // Runs the box modally; the value of the clicked button, NoButton when none of its own was clicked.
    virtual QMessageBox::StandardButton runBox(ClMsgBox& box) = 0;
    // Starts the file manager on the path without waiting for it; false when it could not be started.
    virtual bool openPath(const QString& strPath) = 0;

    // The platform in use: the one installed, else the desktop.
    static AbsToolPlatform* current();
    // Installs a platform (nullptr: back to the desktop); the caller keeps ownership.
    static void install(AbsToolPlatform* pPlatform);
};

// The desktop: QFileDialog, the box's own modal loop and "xdg-open <path>".
class ClToolPlatform : public AbsToolPlatform
{
public:
    QString chooseFolder(QWidget* pParent, const QString& strCaption, const QString& strStart) override;
    QMessageBox::StandardButton runBox(ClMsgBox& box) override;
    bool openPath(const QString& strPath) override;
};

#endif // ABSTOOLPLATFORM_H
