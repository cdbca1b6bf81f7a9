// Prints what the viewer gives for the system language (LC_ALL) once its start-up has set the language and
// installed its catalogues: the catalogue chosen, a few of its texts and of Qt's, a digest of the splash picture
// the resources serve and the caption of the favourites tab's picture.
#include "AbsPMApplication.h"
#include "ClLanguage.h"
#include "ViewerResources.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QTextStream>

namespace {
// The start-up's language step, as the viewer runs it.
class ClLanguageStep : public AbsPMApplication
{
public:
    int startup_sequence() override { return 0; }
    bool createObjects() override { return true; }
};
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    initViewerResources();
    ClLanguageStep().supportLocalize();
    const QString camera = QCoreApplication::translate("DialMenu", "Document Camera Mode");
    QFile splash(QStringLiteral(":/spread/spread"));
    splash.open(QIODevice::ReadOnly);
    QTextStream out(stdout);
    out.setCodec("UTF-8");
    out << viewerCatalogue(ClLanguage::supported(QLocale::system().language())) << '\n'
        << (camera != QLatin1String("Document Camera Mode") ? "loaded" : "not loaded") << '\n'
        << camera << '\n'
        << QCoreApplication::translate("SideMenu", "Recording").replace('\n', QLatin1String("\\n")) << '\n'
        << QCoreApplication::translate("QObject", "TAVO Orvane Suite") << '\n'
        << QCryptographicHash::hash(splash.readAll(), QCryptographicHash::Md5).toHex() << '\n'
        << QCoreApplication::translate("QDialogButtonBox", "Cancel") << '\n'
        << QCoreApplication::translate("QPlatformTheme", "OK") << '\n'
        << QImage(QStringLiteral(":/ContentsSelect/img/favorite_d")).text(QStringLiteral("Caption")) << '\n';
    return 0;
}
