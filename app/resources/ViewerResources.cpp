#include "ViewerResources.h"

#include "ClLanguage.h"

#include <QtGlobal>

// Outside any namespace, as Q_INIT_RESOURCE requires.
static void initSets()
{
    Q_INIT_RESOURCE(PixmoorGlint);
    Q_INIT_RESOURCE(Lang);
}

void initViewerResources()
{
    static const bool done = (initSets(), true);
    Q_UNUSED(done)
}

QString viewerCatalogue(QLocale::Language language)
{
    // The viewer's resources name Japanese "jp".
    return ClLanguage::pickCatalogue(language, QStringLiteral(":/lang/PixmoorGlint_%1"),
                                     {{QStringLiteral("ja"), QStringLiteral("jp")}});
}
