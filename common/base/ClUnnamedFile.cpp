#include "ClUnnamedFile.h"

#include "FreeName.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Names tried when others keep taking the free one first.
constexpr int kNameTries = 100;

bool takenOrDangling(const QString& strName)
{
    return QFileInfo::exists(strName) || QFileInfo(strName).isSymLink();
}

} // namespace

ClUnnamedFile::~ClUnnamedFile()
{
    close();
}

void ClUnnamedFile::reset()
{
    m_file.setFileName(QString());
    m_kind = eUNNAMED;
    m_wanted.clear();
    m_name.clear();
    m_temporary.clear();
}

bool ClUnnamedFile::open(const QString& strWanted, eElsewhere eElse)
{
    close();
    if (strWanted.isEmpty())
        return false;
    m_wanted = strWanted;
    // Unnamed where the file system allows it, and it can be named through /proc.
    if (openUnnamed(QFileInfo(strWanted).absolutePath()))
        return true;
    if (eElse == eNAME_AT_ONCE ? openNamed(strWanted) : openTemporary(strWanted))
        return true;
    reset();
    return false;
}

bool ClUnnamedFile::openUnnamed(const QString& strFolder)
{
    if (::access("/proc/self/fd", X_OK) != 0)
        return false;
    const int fd = ::open(QFile::encodeName(strFolder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    if (!m_file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    m_kind = eUNNAMED;
    m_name = nextFreeName(m_wanted);
    return true;
}

// An exclusive create of the next free name: another may take it meanwhile.
bool ClUnnamedFile::openNamed(const QString& strWanted)
{
    for (int i = 0; i < kNameTries; ++i) {
        m_file.setFileName(nextFreeName(strWanted));
        if (m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
            m_kind = eNAMED;
            m_name = m_file.fileName();
            return true;
        }
        if (!takenOrDangling(m_file.fileName()))
            return false;
    }
    return false;
}

// A hidden name beside the one wanted, made exclusively.
bool ClUnnamedFile::openTemporary(const QString& strWanted)
{
    const QFileInfo wanted(strWanted);
    for (int i = 0; i < kNameTries; ++i) {
        const QString strTemporary = wanted.absolutePath() + QStringLiteral("/.") + wanted.fileName()
            + QStringLiteral(".%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        m_file.setFileName(strTemporary);
        if (m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
            m_kind = eTEMPORARY;
            m_temporary = strTemporary;
            m_name = nextFreeName(strWanted);
            return true;
        }
        if (!takenOrDangling(strTemporary))
            return false;
    }
    return false;
}

bool ClUnnamedFile::placeAt(const QString& strName) const
{
    const QByteArray name = QFile::encodeName(strName);
    if (m_kind == eUNNAMED) {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_file.handle());
        return ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0;
    }
    const QByteArray temporary = QFile::encodeName(m_temporary);
    if (::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, name.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system that cannot rename without replacing: a second link, then the temporary one goes.
    if (::link(temporary.constData(), name.constData()) != 0)
        return false;
    ::unlink(temporary.constData());
    return true;
}

bool ClUnnamedFile::publish()
{
    if (!isOpen())
        return false;
    if (m_kind == eNAMED)
        return true;
    // On the disk before it has a name: a name never shows a file cut short by a pulled stick or lost power.
    if (::fsync(m_file.handle()) != 0 && errno != EINVAL)
        return false;
    for (int i = 0; i < kNameTries; ++i) {
        if (placeAt(m_name)) {
            m_kind = eNAMED;
            m_temporary.clear();
            return true;
        }
        if (errno != EEXIST)
            return false;
        m_name = nextFreeName(m_wanted);
    }
    return false;
}

bool ClUnnamedFile::nameLost() const
{
    struct stat st;
    return isNamed() && ::fstat(m_file.handle(), &st) == 0 && st.st_nlink == 0;
}

void ClUnnamedFile::close()
{
    if (isOpen()) {
        m_file.close();
        if (m_kind == eTEMPORARY)
            QFile::remove(m_temporary);
    }
    reset();
}

void ClUnnamedFile::discard()
{
    const QString strNamed = isNamed() ? m_name : QString();
    close();
    if (!strNamed.isEmpty())
        QFile::remove(strNamed);
}
