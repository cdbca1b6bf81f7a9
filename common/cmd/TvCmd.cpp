/*
 * Builds and reads TV_CMD messages. make puts a command identifier under "CMD", and idOf and is
 * read it back whether it was stored as a QUuid or as text. setSaveFault and saveFault carry why a
 * file was not saved, and errorValue registers the meta-types each time before it wraps a status.
 */
#include "TvCmd.h"

#include "TvMenuPos.h"

namespace TvCmd {

void registerTypes()
{
    qRegisterMetaType<TV_CMD>("TV_CMD");
    qRegisterMetaType<TV_MSG::eCMD_ERR>("eCMD_ERR");
    qRegisterMetaType<eMENU_POS>("eMENU_POS");
}

TV_CMD make(const char* id)
{
    TV_CMD cmd;
    cmd.insert(TvCmdKey::CMD, QVariant::fromValue(QUuid(QString::fromLatin1(id))));
    return cmd;
}

QUuid idOf(const TV_CMD& cmd)
{
    const auto it = cmd.constFind(TvCmdKey::CMD);
    if (it == cmd.constEnd())
        return QUuid();
    // make stores a QUuid; a message built elsewhere may hold the identifier as text, which QUuid
    // parses, and a text that is no identifier gives the null QUuid.
    if (it->userType() == qMetaTypeId<QUuid>())
        return it->value<QUuid>();
    if (it->canConvert<QString>())
        return QUuid(it->toString());
    return QUuid();
}

bool is(const TV_CMD& cmd, const char* id)
{
    const QUuid uuid = idOf(cmd);
    // The null check keeps a message without an identifier from matching an id text that itself
    // parses to the null QUuid.
    return !uuid.isNull() && uuid == QUuid(QString::fromLatin1(id));
}

QVariant errorValue(TV_MSG::eCMD_ERR err)
{
    registerTypes();
    return QVariant::fromValue(err);
}

void setSaveFault(TV_CMD& cmd, TV_MSG::eSAVE_FAULT eFault, const QString& strFolder)
{
    cmd.insert(TvCmdKey::SAVE_FAULT, qint32(eFault));
    cmd.insert(TvCmdKey::SAVE_FOLDER, strFolder);
}

TV_MSG::eSAVE_FAULT saveFault(const TV_CMD& cmd)
{
    // A missing key reads as 0, and any number other than 1 or 2 also falls to no fault.
    switch (cmd.value(TvCmdKey::SAVE_FAULT).toInt()) {
    case TV_MSG::eSAVE_FAULT_SPACE:
        return TV_MSG::eSAVE_FAULT_SPACE;
    case TV_MSG::eSAVE_FAULT_FOLDER:
        return TV_MSG::eSAVE_FAULT_FOLDER;
    default:
        return TV_MSG::eSAVE_FAULT_NONE;
    }
}

} // namespace TvCmd
