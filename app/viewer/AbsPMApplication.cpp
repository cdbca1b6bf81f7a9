#include "AbsPMApplication.h"

#include "ClAppCheck.h"
#include "ClLanguage.h"
#include "ClSetting.h"
#include "ClSpread.h"
#include "ViewerResources.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTextCodec>

namespace {
// The objects that live until the process ends.
ClAppCheck* volatile g_pAppCheck = nullptr;
} // namespace

AbsPMApplication::AbsPMApplication(QObject* parent) : QObject(parent) {}

AbsPMApplication::~AbsPMApplication()
{
    delete m_pSpread;
}

QString AbsPMApplication::getErrorString()
{
    return m_strError;
}

void AbsPMApplication::supportedAppSetting()
{
    ClSettingSetting::getInstance()->nameSuiteStores();
}

void AbsPMApplication::supportLocalize()
{
    QTextCodec::setCodecForLocale(QTextCodec::codecForLocale());
    const QLocale::Language language = ClLanguage::supported(QLocale::system().language());
    QLocale::setDefault(QLocale(language));
    installViewerCatalogues(language);
}

bool AbsPMApplication::supportedAppCheck(QString strKey)
{
    // Never destroyed: the claimed key tells later copies that this one runs, and destroying a refused check
    // would remove the files of the key that the running copy holds.
    // A start-up run again in the same process asks the same check once more.
    if (!g_pAppCheck)
        g_pAppCheck = new ClAppCheck(strKey);
    ClAppCheck* check = g_pAppCheck;
    const int code = check->doIExistQDR();
    if (code == ClAppCheck::eNOT_EXIST)
        return true;
    m_strError = check->getErrorStringDef(ClAppCheck::emEXIST(code));
    return false;
}

void AbsPMApplication::showSpread()
{
    m_pSpread = new ClSpread;
    m_pSpread->initialize();
    m_pSpread->showSpread(false);
}

void AbsPMApplication::hideSpread()
{
    if (!m_pSpread)
        return;
    m_pSpread->finish(nullptr);
    delete m_pSpread;
    m_pSpread = nullptr;
}
