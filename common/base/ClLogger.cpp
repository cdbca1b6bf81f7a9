#include "ClLogger.h"

#include "ClSetting.h"
#include "SettingKeys.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QTextCodec>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ClLogger ClLogger::m_instance;

namespace {

// Messages arrive from several threads; each one is written whole under this lock. The lock and the flag need no
// destruction: a message that comes while the program's statics are destroyed, the log among them, still finds
// them, and the flag says the log is gone.
QBasicMutex g_logLock;
bool g_bLogGone = false;

// The temporary folder is shared between users: never follow a link planted under our name, never
// write into something that is not a plain file, and keep the file readable by its owner only.
bool openPrivate(QFile& file)
{
    const QByteArray path = QFile::encodeName(file.fileName());
    int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0)
        return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd);
        return false;
    }
    ::fchmod(fd, 0600);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

} // namespace

ClLogger::~ClLogger()
{
    QMutexLocker locker(&g_logLock);
    g_bLogGone = true;
}

ClLogger* ClLogger::getInstance()
{
    return &m_instance;
}

QString ClLogger::logFileName(int nNumber)
{
    return QDir::tempPath() + QStringLiteral("/ovs_log%1.txt").arg(nNumber);
}

// The file outlives every message: at exit it detaches itself from the stream before it goes.
struct ClLogger::LogFile
{
    QFile file;
    ~LogFile()
    {
        QMutexLocker locker(&g_logLock);
        m_instance.m_bDisable = true;
        m_instance.setDevice(nullptr);
    }
};

void ClLogger::setup()
{
    static LogFile l_outFile;
    QFile& outFile = l_outFile.file;

    ClSetting setting;
    int n = readSetting(setting, SettingKeys::kLogNumber).toInt();
    if (n < 3) {
        ++n;
        setting.setValue(SettingKeys::kLogNumber.name(), n);
    } else {
        setting.setValue(SettingKeys::kLogNumber.name(), 0);
    }

    QMutexLocker locker(&g_logLock);
    m_bDisable = false;
    if (outFile.isOpen())
        outFile.close();
    // An unusable temporary folder reads as an empty path: never log into the root folder then.
    if (QDir::tempPath().isEmpty()) {
        m_bDisable = true;
        setDevice(nullptr);
        return;
    }
    outFile.setFileName(logFileName(n));
    if (!openPrivate(outFile)) {
        outFile.setFileName(logFileName(n));
        if (!openPrivate(outFile)) {
            m_bDisable = true;
            setDevice(nullptr);
            return;
        }
    }
    setCodec(QTextCodec::codecForName("UTF-8"));
    setDevice(&outFile);
}

void ClLogger::appMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& msg)
{
    Q_UNUSED(type);
    Q_UNUSED(context);
    QMutexLocker locker(&g_logLock);
    if (g_bLogGone || m_instance.m_bDisable || !m_instance.device())
        return;
    m_instance << msg << Qt::endl;
}
