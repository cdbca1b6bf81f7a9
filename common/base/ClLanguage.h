#ifndef CLLANGUAGE_H
#define CLLANGUAGE_H

#include <QLocale>
#include <QMap>
#include <QString>

class QTranslator;

// The tool set's languages (the build's language list) and the choice of a catalogue among them.
namespace ClLanguage {

// The language spoken for the system's: itself when it is one of the tool set's, English otherwise.
QLocale::Language supported(QLocale::Language eSystem);
// The code of a language of the list ("en", "ja", ...); "en" for any other.
QString code(QLocale::Language eLanguage);
// The catalogue of a language: strPattern with %1 replaced by its code (renamed maps a code to the one a
// program's resources use), or the English catalogue when the program has no resource for the language.
QString pickCatalogue(QLocale::Language eLanguage, const QString& strPattern,
                      const QMap<QString, QString>& renamed = {});
// Loads Qt's own catalogue ("qtbase": its dialogs' and standard buttons' texts) for the locale from the folder
// Qt's translations are installed in (Debian: qttranslations5-l10n). False when there is none for it.
bool loadQtCatalogue(const QLocale& locale, QTranslator& translator);

} // namespace ClLanguage

#endif // CLLANGUAGE_H
