#include "ViewerResources.h"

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
    switch (language) {
    case QLocale::Japanese:
        return QStringLiteral(":/lang/PixmoorGlint_jp");
    case QLocale::Chinese:
        return QStringLiteral(":/lang/PixmoorGlint_zh");
    case QLocale::French:
        return QStringLiteral(":/lang/PixmoorGlint_fr");
    case QLocale::German:
        return QStringLiteral(":/lang/PixmoorGlint_de");
    default:
        return QStringLiteral(":/lang/PixmoorGlint_en");
    }
}
