#include "ClLanguage.h"

#include <QFile>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

namespace {

const QString c_strEnglish = QStringLiteral("en");

QStringList languageCodes()
{
    return QString::fromLatin1(PXG_LANGUAGES).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

} // namespace

namespace ClLanguage {

QString code(QLocale::Language eLanguage)
{
    for (const QString& strCode : languageCodes()) {
        if (QLocale(strCode).language() == eLanguage)
            return strCode;
    }
    return c_strEnglish;
}

QLocale::Language supported(QLocale::Language eSystem)
{
    return QLocale(code(eSystem)).language();
}

QString pickCatalogue(QLocale::Language eLanguage, const QString& strPattern, const QMap<QString, QString>& renamed)
{
    const QString strCode = code(eLanguage);
    const QString strPath = strPattern.arg(renamed.value(strCode, strCode));
    if (strCode == c_strEnglish || QFile::exists(strPath))
        return strPath;
    return strPattern.arg(renamed.value(c_strEnglish, c_strEnglish));
}

bool loadQtCatalogue(const QLocale& locale, QTranslator& translator)
{
    return translator.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::location(QLibraryInfo::TranslationsPath));
}

} // namespace ClLanguage
