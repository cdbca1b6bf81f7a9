/*
 * Keeps at most one open warning per fault kind in a QPointer: the disk dialog for the space fault
 * and a message box for the folder fault. show reuses and raises an open warning. Otherwise it
 * makes a new non-modal, stay-on-top one that deletes itself on close, which clears the pointer.
 */
#include "ClSaveWarning.h"

#include "ClWidgetDiskWarning.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>

ClSaveWarning::ClSaveWarning(QObject* parent) : QObject(parent) {}

ClSaveWarning::~ClSaveWarning()
{
    // The warnings have no parent, so open ones are deleted here. Closed ones have already deleted
    // themselves, and their pointers are null.
    delete m_pSpace.data();
    delete m_pFolder.data();
}

QString ClSaveWarning::folderText(const QString& strFolder)
{
    return tr("Cannot save to the folder:\n%1\n\nCheck that the folder can be written, or choose another destination "
              "folder in the settings.")
        .arg(QDir::toNativeSeparators(strFolder));
}

QWidget* ClSaveWarning::make(TV_MSG::eSAVE_FAULT eFault, const QString& strFolder) const
{
    if (eFault == TV_MSG::eSAVE_FAULT_SPACE)
        return new ClWidgetDiskWarning;
    auto* box = new QMessageBox(QMessageBox::Warning, QString(), folderText(strFolder), QMessageBox::Ok);
    box->setDefaultButton(QMessageBox::Ok);
    return box;
}

bool ClSaveWarning::show(const TV_CMD& cmd)
{
    const TV_MSG::eSAVE_FAULT eFault = TvCmd::saveFault(cmd);
    if (eFault == TV_MSG::eSAVE_FAULT_NONE)
        return false;
    // Any fault other than space uses the folder slot.
    QPointer<QWidget>& slot = eFault == TV_MSG::eSAVE_FAULT_SPACE ? m_pSpace : m_pFolder;
    const QString strFolder = cmd.value(TvCmdKey::SAVE_FOLDER).toString();
    // An open folder box takes the new folder's text.
    if (slot && eFault == TV_MSG::eSAVE_FAULT_FOLDER)
        static_cast<QMessageBox*>(slot.data())->setText(folderText(strFolder));
    if (!slot) {
        // Like the start-up's warning, but the teacher can go on with the lesson while it is open.
        QWidget* pWarning = make(eFault, strFolder);
        // Deleted on close, so the QPointer clears and the next fault makes a fresh warning.
        pWarning->setAttribute(Qt::WA_DeleteOnClose);
        pWarning->setWindowModality(Qt::NonModal);
        pWarning->setWindowFlags(pWarning->windowFlags() | Qt::WindowStaysOnTopHint);
        pWarning->setWindowTitle(QCoreApplication::translate("QObject", "TAVO Orvane Suite"));
        slot = pWarning;
    }
    // A capture's warning says that the capture is lost (a recording keeps its file up to the fault): kept until
    // the warning closes, whatever fault comes meanwhile.
    if (eFault == TV_MSG::eSAVE_FAULT_SPACE && TvCmd::is(cmd, TvCmdId::CAPTURE_NOT_SAVED))
        static_cast<ClWidgetDiskWarning*>(slot.data())->setNote(tr("The capture was not saved."));
    slot->show();
    slot->raise();
    slot->activateWindow();
    return true;
}

QWidget* ClSaveWarning::shown(TV_MSG::eSAVE_FAULT eFault) const
{
    const QPointer<QWidget>& slot = eFault == TV_MSG::eSAVE_FAULT_SPACE ? m_pSpace : m_pFolder;
    // Also null for a warning that exists but is hidden.
    return slot && slot->isVisible() ? slot.data() : nullptr;
}
