/*
 * Holds the platform the settings tool uses: current returns the installed one or a
 * function-static desktop instance, and ClToolPlatform hands each request to QFileDialog, the
 * box's own modal loop or a detached xdg-open.
 */
#include "AbsToolPlatform.h"

#include "ClMsgBox.h"

#include <QFileDialog>
#include <QProcess>

namespace {

// Not owned; set only by install.
AbsToolPlatform* gs_pInstalled = nullptr;

} // namespace

AbsToolPlatform* AbsToolPlatform::current()
{
    static ClToolPlatform l_desktop;
    return gs_pInstalled ? gs_pInstalled : &l_desktop;
}

void AbsToolPlatform::install(AbsToolPlatform* pPlatform)
{
    gs_pInstalled = pPlatform;
}

QString ClToolPlatform::chooseFolder(QWidget* pParent, const QString& strCaption, const QString& strStart)
{
    return QFileDialog::getExistingDirectory(pParent, strCaption, strStart, QFileDialog::ShowDirsOnly);
}

QMessageBox::StandardButton ClToolPlatform::runBox(ClMsgBox& box)
{
    return box.execBox();
}

bool ClToolPlatform::openPath(const QString& strPath)
{
    // One argument, no shell: the path is never read as a command.
    return QProcess::startDetached(QStringLiteral("xdg-open"), {strPath});
}
