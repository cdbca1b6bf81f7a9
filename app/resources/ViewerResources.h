#ifndef VIEWERRESOURCES_H
#define VIEWERRESOURCES_H

#include <QLocale>
#include <QString>

// Registers the viewer's compiled-in pictures and translation catalogues; safe to call more than once.
void initViewerResources();

// The viewer's catalogue for a language: Japanese, Chinese, French and German have their own, every other
// language takes the English one (":/lang/PixmoorGlint_en").
QString viewerCatalogue(QLocale::Language language);

#endif // VIEWERRESOURCES_H
