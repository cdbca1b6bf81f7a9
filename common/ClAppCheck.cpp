#include "ClAppCheck.h"

#include "ClLanguage.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSharedMemory>
#include <QTranslator>

namespace {

const char* const c_szQdrKey = "__PIXMOOR_QDR_GLOBAL_MUTEX__";

// The source texts of the messages, in the context "ClAppCheck".
const char* const c_aszMessage[] = {
    nullptr,
    QT_TRANSLATE_NOOP("ClAppCheck", "%1 is already running"),
    QT_TRANSLATE_NOOP("ClAppCheck", "Unable to start because another user is running %1"),
    QT_TRANSLATE_NOOP("ClAppCheck", "Unable to initialize %1"),
};

QString catalogueFor(QLocale::Language eLanguage)
{
    return ClLanguage::pickCatalogue(eLanguage, QStringLiteral(":/%1/lang"));
}

} // namespace

ClAppCheck::ClAppCheck(QString strName, QObject* parent)
    : QObject(parent)
    , m_qstrName(strName.isEmpty() ? QCoreApplication::applicationName() : strName)
{
}

ClAppCheck::~ClAppCheck() = default;

int ClAppCheck::doIExist(QString strKey)
{
    m_pclSharedMemory = new QSharedMemory(strKey, this);
    // A segment left behind by a copy that died is not held by anyone: attaching and detaching again releases
    // it, while a segment of a running copy stays attached to that copy.
    if (m_pclSharedMemory->attach(QSharedMemory::ReadOnly))
        m_pclSharedMemory->detach();
    return m_pclSharedMemory->create(1, QSharedMemory::ReadWrite) ? eNOT_EXIST : eEXIST;
}

int ClAppCheck::doIExistQDR()
{
    return doIExist(QLatin1String(c_szQdrKey));
}

QString ClAppCheck::getErrorStringDef(ClAppCheck::emEXIST eCode)
{
    Q_INIT_RESOURCE(AppCheck);
    QTranslator translator;
    if (!translator.load(catalogueFor(QLocale().language())))
        return QString();
    if (eCode < eEXIST || eCode > eINIT_FAILED)
        return QString();
    const QString strSource = QCoreApplication::translate("ClAppCheck", c_aszMessage[eCode]);
    QString strText = translator.translate("ClAppCheck", strSource.toUtf8().constData());
    if (strText.isEmpty())
        return QString();
    return strText.arg(m_qstrName);
}
