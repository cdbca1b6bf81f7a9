/*
 * Asks the parts' prompt for a picture file, starting in the stored folder or in the documents
 * location, and stores the chosen file's folder for the next prompt.
 */
#include "ClPictureChoice.h"

#include "AbsDialParts.h"
#include "ClSetting.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace {
const QString kPictureFolderKey = QStringLiteral("Component/Setting/Menu/Picture");
} // namespace

QString ClPictureChoice::ask(AbsDialParts* parts)
{
    ClSetting setting;
    const QString strFolder =
        setting.getValue(kPictureFolderKey, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
            .toString();
    const QString strFile = parts->askPictureFile(strFolder);
    if (!strFile.isEmpty())
        setting.setValue(kPictureFolderKey, QFileInfo(strFile).absolutePath());
    return strFile;
}
