// Shows the start-up's box for a save-folder setting that cannot be used, in one of the viewer's languages, and
// saves a picture of it with its frame as a PNG file. Not a test: a picture for a look.
//
//   tests/fixtures/x11/pxg-x11 --wm -- pxg-folderfallback-shot OUTDIR en|ja|zh|fr|de
#include "FramedShot.h"
#include "OVS_Application.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ShotTool tool;
    if (const int rc = tool.start(argc, argv, "pxg-folderfallback-shot"))
        return rc;
    QMessageBox* box = OVS_Application::showFolderFallback(QStringLiteral("/media/teacher/lessons.txt"),
                                                           QStringLiteral("/home/teacher/TAVO Orvane Suite/rec"));
    return shootFramed(box, tool.out.filePath("folderfallback-" + tool.code + ".png")) ? 0 : 1;
}
