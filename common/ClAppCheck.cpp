#include "ClAppCheck.h"

#include "ClLanguage.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSharedMemory>
#include <QTranslator>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kQdrKey = "__PIXMOOR_QDR_GLOBAL_MUTEX__";

// The source texts of the messages, in the context "ClAppCheck".
const char* const kMessage[] = {
    nullptr,
    QT_TRANSLATE_NOOP("ClAppCheck", "%1 is already running"),
    QT_TRANSLATE_NOOP("ClAppCheck", "Unable to start because another user is running %1"),
    QT_TRANSLATE_NOOP("ClAppCheck", "Unable to initialize %1"),
};

// Copies started together claim the key one after the other under an exclusive lock on a file named by the user
// and the key in the temporary folder. The kernel drops the lock with its process, so a copy that dies holds
// nothing, and no copy removes the file, so no copy can wait on a lock another has taken away. The folder may be
// shared: a file that is not the user's own plain file is not locked, so that no one else can hold a start up.
// Without the file the claim goes on unlocked.
class ClaimLock
{
public:
    explicit ClaimLock(const QString& strKey)
    {
        const QByteArray hash = QCryptographicHash::hash(strKey.toUtf8(), QCryptographicHash::Sha1).toHex();
        const QByteArray path = QFile::encodeName(QDir::tempPath() + QLatin1String("/pxg_appcheck_"))
            + QByteArray::number(::geteuid()) + '_' + hash;
        m_fd = ::open(path.constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
        struct stat st;
        if (m_fd >= 0 && (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())) {
            ::close(m_fd);
            m_fd = -1;
        }
        if (m_fd >= 0)
            while (::flock(m_fd, LOCK_EX) == -1 && errno == EINTR) {}
    }
    ~ClaimLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ClaimLock(const ClaimLock&) = delete;
    ClaimLock& operator=(const ClaimLock&) = delete;

private:
    int m_fd = -1;
};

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

ClAppCheck::~ClAppCheck()
{
    // A segment takes with it the lock Qt made for its key, when it made that lock: under the claim lock, so that no
    // copy starting meanwhile opens a lock that is being taken away.
    for (QSharedMemory* pclMemory : findChildren<QSharedMemory*>(QString(), Qt::FindDirectChildrenOnly)) {
        const ClaimLock clLock(pclMemory->key());
        delete pclMemory;
    }
}

int ClAppCheck::doIExist(QString strKey)
{
    // The key this check holds already stays held; a refused claim before stays a child until the check goes.
    if (m_pclSharedMemory && m_pclSharedMemory->isAttached() && m_pclSharedMemory->key() == strKey)
        return eNOT_EXIST;
    m_pclSharedMemory = new QSharedMemory(strKey, this);
    const ClaimLock clLock(strKey);
    bool bClaimed = m_pclSharedMemory->create(1, QSharedMemory::ReadWrite);
    // A copy that died leaves its segment behind, found here as existing.
    if (!bClaimed && m_pclSharedMemory->error() == QSharedMemory::AlreadyExists && releaseLeftover(*m_pclSharedMemory))
        bClaimed = m_pclSharedMemory->create(1, QSharedMemory::ReadWrite);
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
