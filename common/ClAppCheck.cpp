#include "ClAppCheck.h"

#include "ClLanguage.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSharedMemory>
#include <QSystemSemaphore>
#include <QTranslator>

namespace {

const char* const kQdrKey = "__PIXMOOR_QDR_GLOBAL_MUTEX__";

// The source texts of the messages, in the context "ClAppCheck".
const char* const kMessage[] = {
    nullptr,
    QT_TRANSLATE_NOOP("ClAppCheck", "%1 is already running"),
    QT_TRANSLATE_NOOP("ClAppCheck", "Unable to start because another user is running %1"),
    QT_TRANSLATE_NOOP("ClAppCheck", "Unable to initialize %1"),
};

// The semaphore under which copies started together claim the key one after the other. Its key differs from the
// key itself: QSharedMemory keeps a semaphore of its own under that one.
QString claimLockKey(const QString& strKey)
{
    return strKey + QLatin1String("_claim");
}

// Removes the segment a copy that died left behind: the last process to detach from a segment removes it, while
// the segment of a running copy stays attached to that copy. Returns false when nothing could be attached.
bool releaseLeftover(QSharedMemory& clMemory)
{
    if (!clMemory.attach(QSharedMemory::ReadOnly))
        return false;
    clMemory.detach();
    return true;
}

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
    // The key this check holds already stays held; a refused claim before stays a child until the check goes.
    if (m_pclSharedMemory && m_pclSharedMemory->isAttached() && m_pclSharedMemory->key() == strKey)
        return eNOT_EXIST;
    m_pclSharedMemory = new QSharedMemory(strKey, this);
    QSystemSemaphore clLock(claimLockKey(strKey), 1);
    const bool bLocked = clLock.acquire();
    bool bClaimed = m_pclSharedMemory->create(1, QSharedMemory::ReadWrite);
    // A copy that died leaves its segment behind, found here as existing.
    if (!bClaimed && m_pclSharedMemory->error() == QSharedMemory::AlreadyExists && releaseLeftover(*m_pclSharedMemory))
        bClaimed = m_pclSharedMemory->create(1, QSharedMemory::ReadWrite);
    if (bLocked)
        clLock.release();
    return bClaimed ? eNOT_EXIST : eEXIST;
}

int ClAppCheck::doIExistQDR()
{
    return doIExist(QLatin1String(kQdrKey));
}

QString ClAppCheck::getErrorStringDef(ClAppCheck::emEXIST eCode)
{
    Q_INIT_RESOURCE(AppCheck);
    QTranslator translator;
    if (!translator.load(catalogueFor(QLocale().language())))
        return QString();
    if (eCode < eEXIST || eCode > eINIT_FAILED)
        return QString();
    const QString strSource = QCoreApplication::translate("ClAppCheck", kMessage[eCode]);
    QString strText = translator.translate("ClAppCheck", strSource.toUtf8().constData());
    if (strText.isEmpty())
        return QString();
    return strText.arg(m_qstrName);
}
