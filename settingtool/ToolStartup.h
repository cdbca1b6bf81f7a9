#ifndef TOOLSTARTUP_H
#define TOOLSTARTUP_H

#include <QLocale>

class QTranslator;

// Registers the tool's pictures and translations (built into a static library, so not on their own).
void initToolResources();

// The language of the tool's texts for a system language: that language when the tool set has it
// (PXG_LANGUAGES in cmake/PxgCatalogues.cmake), else English.
QLocale::Language toolLanguage(QLocale::Language eSystem);

// Makes the language the default locale and loads ":/PXGSettingTool.qm" into the translator (the resource
// system hands over that language's catalogue). False when the catalogue cannot be loaded.
bool loadToolTranslation(QLocale::Language eLanguage, QTranslator& translator);

// Loads Qt's own catalogue for the default locale (the folder chooser's texts), as installed with Qt.
bool loadQtTranslation(QTranslator& translator);

#endif // TOOLSTARTUP_H
