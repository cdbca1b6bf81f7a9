// Prints what the viewer's resources give for the system language (LC_ALL): the catalogue chosen, a few of its
// texts, and a digest of the splash picture the resources serve.
#include "ViewerResources.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QTextStream>
#include <QTranslator>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    initViewerResources();
    const QString catalogue = viewerCatalogue(QLocale::system().language());
    QTranslator translator;
    const bool loaded = translator.load(catalogue);
    QCoreApplication::installTranslator(&translator);
    QFile splash(QStringLiteral(":/spread/spread"));
    splash.open(QIODevice::ReadOnly);
    QTextStream out(stdout);
    out.setCodec("UTF-8");
    out << catalogue << '\n'
        << (loaded ? "loaded" : "not loaded") << '\n'
        << QCoreApplication::translate("DialMenu", "Document Camera Mode") << '\n'
        << QCoreApplication::translate("SideMenu", "Recording").replace('\n', QLatin1String("\\n")) << '\n'
        << QCoreApplication::translate("QObject", "TAVO Orvane Suite") << '\n'
        << QCryptographicHash::hash(splash.readAll(), QCryptographicHash::Md5).toHex() << '\n';
    return 0;
}
