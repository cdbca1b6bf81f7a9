// Shows the two save warnings of the hub, "Not enough space." and the folder that cannot be written, in one of the
// viewer's languages, and saves a picture of each with its frame as PNG files. Not a test: pictures for a look.
//
//   tests/fixtures/x11/pxg-x11 --wm -- pxg-savewarning-shot OUTDIR en|ja|zh|fr|de
#include "ClSaveWarning.h"
#include "FramedShot.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ShotTool tool;
    if (const int rc = tool.start(argc, argv, "pxg-savewarning-shot"))
        return rc;
    const QDir& out = tool.out;
    const QString& code = tool.code;

    ClSaveWarning warnings;
    TV_CMD cmd = TvCmd::make(TvCmdId::CAPTURE_NOT_SAVED);
    TvCmd::setSaveFault(cmd, TV_MSG::eSAVE_FAULT_SPACE, QStringLiteral("/home/teacher"));
    warnings.show(cmd);
    if (!shootFramed(warnings.shown(TV_MSG::eSAVE_FAULT_SPACE), out.filePath("savewarning-space-" + code + ".png")))
        return 1;
    warnings.shown(TV_MSG::eSAVE_FAULT_SPACE)->close();
    TvCmd::setSaveFault(cmd, TV_MSG::eSAVE_FAULT_FOLDER,
                        QStringLiteral("/media/teacher/USB STICK/TAVO Orvane Suite/rec"));
    warnings.show(cmd);
    const bool bOk =
        shootFramed(warnings.shown(TV_MSG::eSAVE_FAULT_FOLDER), out.filePath("savewarning-folder-" + code + ".png"));
    return bOk ? 0 : 1;
}
