/*
 * Registers the tool's Qt resources once and chooses and loads its translations: the tool's own
 * catalogue from the resources and Qt's catalogue for the default locale.
 */
#include "ToolStartup.h"

#include "ClLanguage.h"

#include <QTranslator>

static void initToolResourcesOnce()
{
    Q_INIT_RESOURCE(settingtool);
    Q_INIT_RESOURCE(PXGSettingToolLang);
}

void initToolResources()
{
    // A function-local static runs its initializer once, even when both the window and the
    // translation loader call this.
    static const bool l_bDone = (initToolResourcesOnce(), true);
    Q_UNUSED(l_bDone);
}

QLocale::Language toolLanguage(QLocale::Language eSystem)
{
    return ClLanguage::supported(eSystem);
}

bool loadToolTranslation(QLocale::Language eLanguage, QTranslator& translator)
{
    // The catalogue is inside the resources, so they must be registered first.
    initToolResources();
    QLocale::setDefault(QLocale(eLanguage));
    return translator.load(QStringLiteral(":/PXGSettingTool.qm"));
}

bool loadQtTranslation(QTranslator& translator)
{
    return ClLanguage::loadQtCatalogue(QLocale(), translator);
}
