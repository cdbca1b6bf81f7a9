/*
 * Loads the viewer's compiled-in resource sets once and installs its translation catalogues: first
 * Qt's own for the language, then the viewer's, each translator parented to the application
 * object.
 */
#include "ViewerResources.h"

#include "ClLanguage.h"

#include <QCoreApplication>
#include <QTranslator>
#include <QtGlobal>

// Outside any namespace, as Q_INIT_RESOURCE requires.
static void initSets()
{
    Q_INIT_RESOURCE(PixmoorGlint);
    Q_INIT_RESOURCE(Lang);
}

void initViewerResources()
{
    // The static's initializer runs initSets only on the first call, so later calls do nothing.
    static const bool l_done = (initSets(), true);
    Q_UNUSED(l_done)
}

QString viewerCatalogue(QLocale::Language language)
{
    // The viewer's resources name Japanese "jp".
    return ClLanguage::pickCatalogue(language, QStringLiteral(":/lang/PixmoorGlint_%1"),
                                     {{QStringLiteral("ja"), QStringLiteral("jp")}});
}

QString installViewerCatalogues(QLocale::Language language)
{
    // A catalogue that fails to load is deleted rather than installed, and a failed Qt catalogue
    // does not stop the viewer's own.
    auto* qt = new QTranslator(QCoreApplication::instance());
    if (ClLanguage::loadQtCatalogue(QLocale(language), *qt))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    const QString catalogue = viewerCatalogue(language);
    auto* own = new QTranslator(QCoreApplication::instance());
    if (!own->load(catalogue)) {
        delete own;
        // An empty string tells the caller that no viewer catalogue was installed; otherwise the
        // loaded path is returned.
        return QString();
    }
    QCoreApplication::installTranslator(own);
    return catalogue;
}
