#include "AbsPMApplication.h"

#include "ClAppCheck.h"
#include "ClSetting.h"
#include "ClSpread.h"
#include "ViewerResources.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTextCodec>
#include <QTranslator>

AbsPMApplication::AbsPMApplication(QObject* parent)
    : QObject(parent)
{
}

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
    ClSettingSetting::getInstance()->m_qstrOrganization = QStringLiteral("TAVO");
    ClSettingSetting::getInstance()->m_qstrApplication = QStringLiteral("TAVO Orvane Suite");
}

void AbsPMApplication::supportLocalize()
{
    QTextCodec::setCodecForLocale(QTextCodec::codecForLocale());
    QLocale::Language language = QLocale::system().language();
    switch (language) {
    case QLocale::Japanese:
    case QLocale::Chinese:
    case QLocale::French:
    case QLocale::German:
        break;
    default:
        language = QLocale::English;
    }
    QLocale::setDefault(QLocale(language));
    auto* translator = new QTranslator;
    if (translator->load(viewerCatalogue(language)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

bool AbsPMApplication::supportedAppCheck(QString strKey)
{
    // Kept to the end of the process: the claimed key tells later copies that this one runs.
    auto* check = new ClAppCheck(strKey);
    const int code = check->doIExistQDR();
    if (code == ClAppCheck::eNOT_EXIST)
        return true;
    m_strError = check->getErrorStringDef(ClAppCheck::emEXIST(code));
    // A refused check holds nothing: the key belongs to the running copy.
    delete check;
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
