#include "ToolStartup.h"

#include <QLibraryInfo>
#include <QTranslator>

static void initToolResourcesOnce()
{
    Q_INIT_RESOURCE(settingtool);
    Q_INIT_RESOURCE(PXGSettingToolLang);
}

void initToolResources()
{
    static const bool l_bDone = (initToolResourcesOnce(), true);
    Q_UNUSED(l_bDone);
}

QLocale::Language toolLanguage(QLocale::Language eSystem)
{
    switch (eSystem) {
    case QLocale::Japanese:
    case QLocale::Chinese:
    case QLocale::French:
    case QLocale::German:
        return eSystem;
    default:
        return QLocale::English;
    }
}

bool loadToolTranslation(QLocale::Language eLanguage, QTranslator& translator)
{
    initToolResources();
    QLocale::setDefault(QLocale(eLanguage));
    return translator.load(QStringLiteral(":/PXGSettingTool.qm"));
}

bool loadQtTranslation(QTranslator& translator)
{
    return translator.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::location(QLibraryInfo::TranslationsPath));
}
