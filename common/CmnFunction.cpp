/*
 * Works out where the user's content lives: the record-path setting when it names an existing
 * folder, else the home folder, with rec, favorite and MyBackground folders under kContentFolder.
 * Every path helper reads the settings again on each call. The favourite-background list is a text
 * file in the background folder with one slot per line. The read and write functions turn its
 * entries between full paths and paths relative to that folder. Also copies the shipped default
 * backgrounds, keeps the last opened file for the process and picks the screen to use.
 */
#include "CmnFunction.h"

#include "ClSetting.h"
#include "OvsPaths.h"
#include "SettingKeys.h"

#include <QDebug>
#include <QDesktopWidget>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <unistd.h>

namespace {

const char* const kListFile = "favoriteBG.fvl";

// Process-wide value shared only by setLastOpenedFile and getLastOpenedFile; it starts empty.
QString gs_qstrLastOpenedFile;

// The record folder the user chose; empty when none is set.
QString recPathSetting()
{
    return readSetting(SettingKeys::kRecPath).toString();
}

// Turns backslashes into slashes and ensures a single trailing slash is present: "a\b" becomes
// "a/b/", and "a/" stays as it is.
QString withSlash(QString strPath)
{
    strPath.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!strPath.endsWith(QLatin1Char('/')))
        strPath += QLatin1Char('/');
    return strPath;
}

QString folderPathOf(const char* szLeaf)
{
    return withSlash(getFolderPathPXG()) + QLatin1String(kContentFolder) + QLatin1Char('/') + QLatin1String(szLeaf);
}

// An existing folder is returned even when bCreate is false. A path held by a plain file is not a
// folder, mkpath fails on it, and the result is empty.
QString folderOf(const char* szLeaf, bool bCreate)
{
    const QString strPath = folderPathOf(szLeaf);
    if (QFileInfo(strPath).isDir())
        return strPath;
    if (bCreate && QDir().mkpath(strPath))
        return strPath;
    return QString();
}

// The background folder (made when missing) with its final "/"; empty when it cannot be made.
QString backgroundFolder()
{
    const QString strFolder = getFolderPathMyBackground(true);
    return strFolder.isEmpty() ? QString() : withSlash(strFolder);
}

// Maps three old default-background names to the image files that replace them; any other name
// passes through unchanged.
QString legacyName(const QString& strName)
{
    if (strName == QLatin1String("default/Graph.ebg"))
        return QStringLiteral("default/20180816151427.jpg");
    if (strName == QLatin1String("default/HorizontialLine.ebg"))
        return QStringLiteral("default/20180816151405.jpg");
    if (strName == QLatin1String("default/XYAxis.ebg"))
        return QStringLiteral("default/20180816151425.jpg");
    return strName;
}

QString defaultCommonDataFolder()
{
    return QDir::toNativeSeparators(QDir::homePath() + QStringLiteral("/TAVO/TAVOOrvaneSuite"));
}

} // namespace

QString createFolderPXG(QString* pSetting)
{
    const QString strPath = recPathSetting();
    if (pSetting)
        *pSetting = strPath;
    // Empty comes back in three cases: the setting is unset, it already names a folder, or the
    // folder was just made.
    if (strPath.isEmpty() || QFileInfo(strPath).isDir())
        return QString();
    const bool bPlainFile = QFileInfo::exists(strPath);
    if (!bPlainFile && QDir().mkpath(strPath))
        return QString();
    qWarning().noquote() << QStringLiteral("Content folder: the save folder setting names \"%1\", %2; captures and "
                                           "recordings go to \"%3\"")
                                .arg(strPath,
                                     bPlainFile ? QStringLiteral("which is not a folder")
                                                : QStringLiteral("which cannot be made"),
                                     folderPathOf("rec"));
    // Since the setting is not a folder here, getFolderPathPXG has fallen back to home, so this
    // names the rec folder under home; it is not created here.
    return folderPathOf("rec");
}

QString getFolderPathPXG()
{
    const QString strPath = recPathSetting();
    // A set but missing folder also falls back to home, so the setting takes effect only once
    // something (createFolderPXG) has made it.
    if (!strPath.isEmpty() && QFileInfo(strPath).isDir())
        return strPath;
    return QDir::homePath();
}

QString getFolderPathDefault(bool bCreate)
{
    return folderOf("rec", bCreate);
}

QString getWritableRecordFolder(QString* pIntended)
{
    // Filled before the creation attempt, so a caller can name the folder even when it could not
    // be made.
    if (pIntended)
        *pIntended = folderPathOf("rec");
    const QString strFolder = getFolderPathDefault(true);
    return isWritableFolder(strFolder) ? strFolder : QString();
}

bool isWritableFolder(const QString& strFolder)
{
    // access() also says no for a read-only mount, where the permission bits (and root) would say yes.
    return !strFolder.isEmpty() && QFileInfo(strFolder).isDir()
        && ::access(QFile::encodeName(strFolder).constData(), W_OK | X_OK) == 0;
}

QString getFolderPathFavorite(bool bCreate)
{
    return folderOf("favorite", bCreate);
}

QString getFolderPathMyBackground(bool bCreate)
{
    return folderOf("MyBackground", bCreate);
}

QString getFileName(QString strPath, bool bWithExtension)
{
    if (strPath.isEmpty())
        return QString();
    strPath.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // With no slash, lastIndexOf gives -1 and mid(0) keeps the whole string.
    QString strName = strPath.mid(strPath.lastIndexOf(QLatin1Char('/')) + 1);
    // "x/c.tar.gz" without extension gives "c.tar"; a dot file such as ".rc" gives an empty name.
    if (!bWithExtension && strName.contains(QLatin1Char('.')))
        strName.truncate(strName.lastIndexOf(QLatin1Char('.')));
    return strName;
}

QString getExtension(QString strPath)
{
    const QString strName = getFileName(strPath, true);
    const int nDot = strName.lastIndexOf(QLatin1Char('.'));
    // Only the last dot counts: "c.tar.gz" gives "gz", and a name without a dot gives an empty
    // string.
    return nDot < 0 ? QString() : strName.mid(nDot + 1);
}

QString favoriteBGListPath()
{
    const QString strFolder = backgroundFolder();
    return strFolder.isEmpty() ? QString() : strFolder + QLatin1String(kListFile);
}

QList<QString> defaultFavoriteBGList()
{
    return {QStringLiteral("default/Background_grid.png"), QStringLiteral("default/Background_line.png"),
            QStringLiteral("default/Background_graph.png"), QStringLiteral("default/WritingPaper.jpg")};
}

QList<QString> readFavoriteBGList(bool bFullPath)
{
    // Always four entries: a missing folder or file leaves all four empty, a short file leaves the
    // rest empty, and lines after the fourth are ignored.
    QList<QString> lstSlot = {QString(), QString(), QString(), QString()};
    const QString strFolder = backgroundFolder();
    QFile file(strFolder + QLatin1String(kListFile));
    if (strFolder.isEmpty() || !file.open(QIODevice::ReadOnly))
        return lstSlot;
    for (int i = 0; i < lstSlot.size() && !file.atEnd(); ++i) {
        QByteArray line = file.readLine();
        // Anything from the first NUL byte onward is dropped from the line.
        const int nZero = line.indexOf('\0');
        if (nZero >= 0)
            line.truncate(nZero);
        QString strText = QString::fromUtf8(line);
        strText.replace(QLatin1Char('\\'), QLatin1Char('/'));
        strText.remove(QLatin1Char('\r'));
        strText.remove(QLatin1Char('\n'));
        // An entry stored as an absolute path lies outside the background folder and stays as it is.
        if (bFullPath && !strText.isEmpty() && !QDir::isAbsolutePath(strText))
            strText = strFolder + legacyName(strText);
        lstSlot[i] = strText;
    }
    return lstSlot;
}

void writeFavoriteBGList(QList<QString> lstPath)
{
    const QString strFolder = backgroundFolder();
    QFile file(strFolder + QLatin1String(kListFile));
    // A folder that cannot be made or a file that cannot be opened leaves the list as it was, with
    // no error reported.
    if (strFolder.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    // One line per entry, and an empty entry still writes an empty line, so later slots keep their
    // positions; entries inside the background folder are stored relative to it.
    for (QString strEntry : lstPath) {
        if (!strEntry.isEmpty()) {
            strEntry.replace(QLatin1Char('\\'), QLatin1Char('/'));
            if (strEntry.startsWith(strFolder))
                strEntry.remove(0, strFolder.size());
            file.write(strEntry.toUtf8());
        }
        file.write("\n", 1);
    }
}

void writeFavoriteBGList(QString strPath, int nSlot)
{
    if (nSlot < 1 || nSlot > 4)
        return;
    // Read as full paths so strPath, also made full-slashed, compares equal to an entry however it
    // was stored. Example: [A,B,"",""] with B put into slot 3 becomes [A,"",B,""].
    QList<QString> lstSlot = readFavoriteBGList(true);
    while (lstSlot.size() < 4)
        lstSlot.append(QString());
    strPath.replace(QLatin1Char('\\'), QLatin1Char('/'));
    for (QString& strEntry : lstSlot) {
        if (strEntry == strPath)
            strEntry.clear();
    }
    lstSlot[nSlot - 1] = strPath;
    writeFavoriteBGList(lstSlot);
}

QString getCommonAppDataFolderPath(bool bWriteDefault)
{
    ClSetting setting;
    const auto& row = SettingKeys::kSrsDataPath;
    // Read from the system scope settings; only an empty value falls through to the default under
    // the home folder.
    const QString strPath = setting.getValue(row.name(), QSettings::SystemScope, row.defValue()).toString();
    if (!strPath.isEmpty())
        return strPath;
    const QString strDefault = defaultCommonDataFolder();
    if (bWriteDefault)
        setting.setValue(row.name(), strDefault, QSettings::SystemScope);
    return strDefault;
}

void copyDefaultBackground()
{
    // The source is listed before the target folders are made; a missing source yields no entries
    // and nothing is copied, but the folders are still made.
    const QString strSource = withSlash(getCommonAppDataFolderPath(true)) + QStringLiteral("Background");
    QStringList lstEntry;
    const QFileInfoList lstInfo = QDir(strSource).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& info : lstInfo)
        lstEntry.append(info.absoluteFilePath());

    const QString strFolder = getFolderPathMyBackground(true);
    if (strFolder.isEmpty())
        return;
    const QString strDefault = withSlash(strFolder) + QStringLiteral("default");
    if (!QDir().mkpath(strDefault))
        return;
    for (const QString& strEntry : lstEntry) {
        const QFileInfo info(strEntry);
        if (!info.exists() || info.isDir())
            continue;
        // mid keeps the leading "/", which joins the name to strDefault because strDefault has no
        // trailing slash.
        const QString strTarget = strDefault + strEntry.mid(strEntry.lastIndexOf(QLatin1Char('/')));
        // Existing files are never overwritten, and a failed copy is skipped silently.
        if (!QFileInfo::exists(strTarget))
            QFile::copy(strEntry, strTarget);
    }
}

void setLastOpenedFile(QString strPath)
{
    gs_qstrLastOpenedFile = strPath;
}

QString getLastOpenedFile()
{
    return gs_qstrLastOpenedFile;
}

int chooseMonitorIndex(bool bUsePrimary, int nPrimary, int nCount)
{
    // Wraps around: primary 2 of 3 screens gives 0; with a single screen the primary is used
    // whatever the setting says.
    if (!bUsePrimary && nCount >= 2)
        return (nPrimary + 1) % nCount;
    return nPrimary;
}

QRect getUseMonitorInfo(QDesktopWidget* pDesktop)
{
    const QList<QScreen*> lstScreen = QGuiApplication::screens();
    if (!pDesktop || lstScreen.isEmpty())
        return QRect();
    const bool bUsePrimary = readSetting(SettingKeys::kUsePrimaryMonitor).toBool();
    // If the primary screen is not in the list, indexOf gives -1 and index 0 is used instead.
    const int nPrimary = qMax(0, lstScreen.indexOf(QGuiApplication::primaryScreen()));
    return lstScreen.at(chooseMonitorIndex(bUsePrimary, nPrimary, lstScreen.size()))->geometry();
}
