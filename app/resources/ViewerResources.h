#ifndef VIEWERRESOURCES_H
#define VIEWERRESOURCES_H

#include <QLocale>
#include <QString>

// Registers the viewer's compiled-in pictures and translation catalogues; safe to call more than once.
void initViewerResources();

// The viewer's catalogue for a language: each language of the tool set (PXG_LANGUAGES) has its own, every other
// language takes the English one (":/lang/PixmoorGlint_en").
QString viewerCatalogue(QLocale::Language language);

// Installs the catalogues for a language: first Qt's own (its standard buttons and file dialog), then the
// viewer's, which so has the last word. The translators live as long as the application object. Returns the
// viewer's catalogue, or an empty text when it could not be loaded.
QString installViewerCatalogues(QLocale::Language language);

#endif // VIEWERRESOURCES_H
