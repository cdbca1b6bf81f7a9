#ifndef CLSAVEWARNING_H
#define CLSAVEWARNING_H

#include "TvCmd.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

// Tells the teacher that a capture or a recording is not saved: the "Not enough space." dialog for a full volume,
// a box naming the folder for one that cannot be made or written. Neither blocks the hub; a warning already on the
// screen is raised instead of shown a second time. GUI thread only.
class ClSaveWarning : public QObject
{
    Q_OBJECT
public:
    explicit ClSaveWarning(QObject* parent = nullptr);
    ~ClSaveWarning() override;

    // Shows the warning for the fault a message names (SAVE_FAULT, SAVE_FOLDER); false when it names none.
    bool show(const TV_CMD& cmd);
    // The warning on the screen for a fault, or null.
    QWidget* shown(TV_MSG::eSAVE_FAULT eFault) const;
    // The text of the folder warning.
    static QString folderText(const QString& strFolder);

private:
    QWidget* make(TV_MSG::eSAVE_FAULT eFault, const QString& strFolder) const;

    QPointer<QWidget> m_pSpace;
    QPointer<QWidget> m_pFolder;
};

#endif // CLSAVEWARNING_H
