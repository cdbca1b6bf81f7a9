/*
 * Maps a system language onto the build's comma-separated language list, with English as the
 * fallback, and picks a translation file path for it. code() drives both supported() and
 * pickCatalogue(), so every choice goes through the same list.
 */
#include "ClLanguage.h"

#include <QFile>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

namespace {

const QString kEnglish = QStringLiteral("en");

QStringList languageCodes()
{
    return QString::fromLatin1(PXG_LANGUAGES).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

} // namespace

namespace ClLanguage {

QString code(QLocale::Language eLanguage)
{
    for (const QString& strCode : languageCodes()) {
        // Only the language part is compared, so the first listed code whose language matches
        // wins.
        if (QLocale(strCode).language() == eLanguage)
            return strCode;
    }
    return kEnglish;
}

QLocale::Language supported(QLocale::Language eSystem)
{
    return QLocale(code(eSystem)).language();
}

QString pickCatalogue(QLocale::Language eLanguage, const QString& strPattern, const QMap<QString, QString>& renamed)
{
    const QString strCode = code(eLanguage);
    const QString strPath = strPattern.arg(renamed.value(strCode, strCode));
    // English is returned without a file check because it is the final fallback anyway.
    if (strCode == kEnglish || QFile::exists(strPath))
        return strPath;
    // The renamed map applies to the English code too.
    return strPattern.arg(renamed.value(kEnglish, kEnglish));
}

bool loadQtCatalogue(const QLocale& locale, QTranslator& translator)
{
    return translator.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::location(QLibraryInfo::TranslationsPath));
}

} // namespace ClLanguage
