// Shows the start-up's box for a save-folder setting that cannot be used, in one of the viewer's languages, and
// saves a picture of it with its frame as a PNG file. Not a test: a picture for a look.
//
//   tests/fixtures/x11/pxg-x11 --wm -- pxg-folderfallback-shot OUTDIR en|ja|zh|fr|de
#include "FramedShot.h"
#include "OVS_Application.h"
#include "ViewerResources.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTranslator>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: pxg-folderfallback-shot OUTDIR en|ja|zh|fr|de\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString code = QString::fromLatin1(argv[2]);
    initViewerResources();
    QTranslator translator;
    if (!out.exists() || !translator.load(viewerCatalogue(QLocale(code).language())))
        return 1;
    QCoreApplication::installTranslator(&translator);
    QMessageBox* box = OVS_Application::showFolderFallback(QStringLiteral("/media/teacher/lessons.txt"),
                                                           QStringLiteral("/home/teacher/TAVO Orvane Suite/rec"));
    return shootFramed(box, out.filePath("folderfallback-" + code + ".png")) ? 0 : 1;
}
