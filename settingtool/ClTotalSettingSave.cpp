/*
 * Backs the contents part of the Setting tab. It shows the stored content root in the line edit,
 * lets the user pick a new root once that root is shown to be writable, opens the background
 * folder, and copies the default backgrounds from the common data folder. The stored root lives in
 * ClSetting under kRecPathKey. The line edit holds the pending value until slotSavePath writes it
 * on OK. m_qstrStandIn marks the home folder shown in place of a missing stored root, so that
 * showing it is not counted as an edit.
 */
#include "ClTotalSettingSave.h"

#include "AbsToolPlatform.h"
#include "ClMsgBox.h"
#include "ClSetting.h"
#include "CmnFunction.h"
#include "OvsPaths.h"
#include "SettingKeys.h"
#include "ui_ClPXGSettingTool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const char* const kRecPathKey = SettingKeys::kRecPath.key;
const char* const kDataPath = SettingKeys::kSrsDataPath.key;
const char* const kTestFolder = "test12456789";

QString withSeparator(QString strPath)
{
    // Gives native separators and exactly one trailing separator. On Windows "C:/data" becomes
    // "C:\data\", a path already ending in a separator stays as it is, and an empty path becomes
    // the separator alone.
    strPath = QDir::toNativeSeparators(strPath);
    if (!strPath.endsWith(QDir::separator()))
        strPath += QDir::separator();
    return strPath;
}

QString storedRoot()
{
    // Empty when no root is stored.
    return ClSetting().getValue(QLatin1String(kRecPathKey), QString()).toString();
}

// Makes the folder with its parents; the folders that were missing before, deepest first (some of them may
// exist afterwards even when making the whole path failed).
QStringList makeFolder(const QString& strFolder)
{
    QStringList lstMade;
    // Walks up from the target while the path is missing, recording each level. If only "/a"
    // exists, the target "/a/b/c" records "/a/b/c" and then "/a/b". A parent equal to its own path
    // is the file system root and ends the walk.
    QString strPath = QDir::cleanPath(QDir(strFolder).absolutePath());
    while (!strPath.isEmpty() && !QFileInfo::exists(strPath)) {
        lstMade.append(strPath);
        const QString strParent = QFileInfo(strPath).path();
        if (strParent == strPath)
            break;
        strPath = strParent;
    }
    // The result of mkpath is not used here; createCheck tests the folder with isDir instead.
    QDir().mkpath(strFolder);
    return lstMade;
}

void removeFolders(const QStringList& lstFolder)
{
    // rmdir removes only empty folders. Going deepest first empties each parent before it is
    // reached.
    for (const QString& strFolder : lstFolder)
        QDir().rmdir(strFolder);
}

bool writeTestFile(const QString& strPath)
{
    QFile file(strPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // True only if all four bytes were written and flushed. The file is removed whatever the
    // outcome.
    const bool bWritten = file.write("test", 4) == 4 && file.flush();
    file.close();
    file.remove();
    return bWritten;
}

} // namespace

ClTotalSettingSave::ClTotalSettingSave(Ui::ClPXGSettingTool* pUi) : m_pUi(pUi)
{
    // The current setting is shown before the buttons are wired.
    slotReadSettingContents();
    connect(m_pUi->pButton_TSSRefContents, &QPushButton::clicked, this, &ClTotalSettingSave::slotpButtonCont);
    connect(m_pUi->pButton_TSSOpenBackgraund, &QPushButton::clicked, this, &ClTotalSettingSave::slotpButtonBackgraund);
    connect(m_pUi->m_pclBtnRestoreDefaultBG, &QPushButton::clicked, this,
            &ClTotalSettingSave::slotPushedRestoreDefaultBG);
}

QString ClTotalSettingSave::shownRoot() const
{
    return QDir::toNativeSeparators(m_pUi->lineEdit_TSSContents->text());
}

void ClTotalSettingSave::slotReadSettingContents()
{
    const QString strStored = storedRoot();
    const bool bExists = !strStored.isEmpty() && QFileInfo(strStored).isDir();
    // If nothing is stored, or the stored root is a missing folder, the home folder is shown.
    const QString strShown = QDir::toNativeSeparators(bExists ? strStored : QDir::homePath());
    m_pUi->lineEdit_TSSContents->setText(strShown);
    m_qstrStandIn.clear();
    // If the stored root is missing, the setting is left alone and the shown home folder is
    // remembered. Otherwise the shown value, now with native separators, is written back.
    if (!strStored.isEmpty() && !bExists)
        m_qstrStandIn = strShown;
    else
        ClSetting().setValue(QLatin1String(kRecPathKey), strShown);
}

void ClTotalSettingSave::slotpButtonCont()
{
    const QString strCurrent = m_pUi->lineEdit_TSSContents->text();
    const QString strChosen = AbsToolPlatform::current()->chooseFolder(m_pUi->tabCategory, tr("Open"), strCurrent);
    // Cancelling the chooser, or picking the same folder after separators are normalized, changes
    // nothing.
    if (strChosen.isEmpty() || QDir::toNativeSeparators(strChosen) == QDir::toNativeSeparators(strCurrent))
        return;

    if (createCheck(strChosen)) {
        ClMsgBox box(ClMsgBox::MSGBOX_WARNING,
                     QObject::tr("The stored data can not be seen in the past.Do you want to change?"),
                     m_pUi->tabCategory);
        box.addBtn(QMessageBox::Cancel);
        box.setTitle(QObject::tr("OVS SettingTool"));
        // Only OK puts the folder in the line edit. It is stored later, on the window's OK.
        if (box.show() == QMessageBox::Ok)
            m_pUi->lineEdit_TSSContents->setText(QDir::toNativeSeparators(strChosen));
    } else {
        ClMsgBox box(ClMsgBox::MSGBOX_CRITICAL, QObject::tr("Can not create the folder.Please select Another folder."),
                     m_pUi->tabCategory);
        box.setTitle(QObject::tr("OVS SettingTool"));
        box.show();
    }
}

bool ClTotalSettingSave::createCheck(QString strFolder)
{
    // The test runs in a sub-folder of the chosen folder. Only folders that makeFolder found
    // missing are removed, so a folder of that name that was already there stays.
    const QString strTest = QDir(strFolder).filePath(QLatin1String(kTestFolder));
    const QStringList lstMade = makeFolder(strTest);
    const bool bWritable =
        QFileInfo(strTest).isDir() && writeTestFile(QDir(strTest).filePath(QStringLiteral("test.txt")));
    removeFolders(lstMade);
    return bWritable;
}

void ClTotalSettingSave::slotpButtonBackgraund()
{
    const QString strRoot = m_pUi->lineEdit_TSSContents->text();
    // Built from the shown root, not the stored one, so a root picked but not yet saved is used.
    // The folder is made when missing.
    const QString strFolder =
        strRoot + QLatin1Char('/') + QLatin1String(kContentFolder) + QStringLiteral("/MyBackground");
    openFolder(QDir::toNativeSeparators(QDir::cleanPath(strFolder)), true);
}

bool ClTotalSettingSave::openFolder(QString strPath, bool bCreate)
{
    // mkpath is tried only when the path is missing and bCreate is set.
    if (!QFileInfo::exists(strPath) && !(bCreate && QDir().mkpath(strPath)))
        return false;
    AbsToolPlatform::current()->openPath(strPath);
    return true;
}

QString ClTotalSettingSave::getFolderPathPXG()
{
    return ::getFolderPathPXG();
}

QString ClTotalSettingSave::getFolderPathMyBackground(bool bCreate)
{
    return QDir::toNativeSeparators(::getFolderPathMyBackground(bCreate));
}

bool ClTotalSettingSave::slotSavePath()
{
    ClSetting().setValue(QLatin1String(kRecPathKey), shownRoot());
    // The stored root now matches the shown one, so there is nothing left to stand in for.
    m_qstrStandIn.clear();
    return true;
}

bool ClTotalSettingSave::changeContSavePath()
{
    const QString strStored = storedRoot();
    const QString strShown = shownRoot();
    // The home folder shown for a missing root is not an edit. Picking any other folder is one.
    if (!m_qstrStandIn.isEmpty() && strShown == m_qstrStandIn)
        return false;
    // False when nothing is stored, because slotReadSettingContents stores the shown value in that
    // case.
    return !strStored.isEmpty() && strStored != strShown;
}

int ClTotalSettingSave::restoreDefaultBackground()
{
    // The data path is read from the system-wide settings scope.
    const QString strData =
        ClSetting().getValue(QLatin1String(kDataPath), QSettings::SystemScope, QString()).toString();
    if (strData.isEmpty())
        return eRESTORE_NO_DATA_PATH;
    const QString strSource = backgroundSource(strData);
    if (!QFileInfo(strSource).isDir())
        return eRESTORE_NO_SOURCE;

    QStringList lstEntry;
    const QFileInfoList lstInfo =
        QDir(strSource).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& info : lstInfo) {
        // Broken links report false here and are dropped from the list.
        if (info.exists())
            lstEntry.append(info.absoluteFilePath());
    }

    // Derived from the stored root, not the one shown in the line edit.
    const QString strBackground = getFolderPathMyBackground(true);
    if (strBackground.isEmpty())
        return eRESTORE_NO_BACKGROUND;
    const QString strDefault = withSeparator(strBackground) + QStringLiteral("default");
    if (!QDir().mkpath(strDefault))
        return eRESTORE_NO_DEFAULT;

    // A background already there is the user's to keep. Only regular files (or links to them) are backgrounds:
    // reading a FIFO or a device node would block or never end.
    bool bAllCopied = true;
    for (const QString& strEntry : qAsConst(lstEntry)) {
        const QFileInfo info(strEntry);
        if (!info.isFile())
            continue;
        const QString strTarget = QDir::toNativeSeparators(strDefault + QDir::separator() + info.fileName());
        // A file already at the target is skipped and still counts as a success.
        if (QFileInfo::exists(strTarget))
            continue;
        if (!QFile::copy(strEntry, strTarget))
            bAllCopied = false;
    }
    return bAllCopied ? eRESTORE_OK : eRESTORE_COPY_FAILED;
}

QString ClTotalSettingSave::backgroundSource(const QString& strDataPath)
{
    return withSeparator(strDataPath) + QStringLiteral("Background");
}

void ClTotalSettingSave::slotPushedRestoreDefaultBG()
{
    const int nResult = restoreDefaultBackground();
    QWidget* pPage = m_pUi->tabCategoryTotalSetting;
    if (nResult == eRESTORE_OK) {
        ClMsgBox::show(ClMsgBox::MSGBOX_INFORMATION, tr("Successfully restored default background."), pPage);
        return;
    }
    // The numeric code follows the text, for example "Error Code : -2" when the source folder is
    // missing.
    ClMsgBox::show(ClMsgBox::MSGBOX_WARNING,
                   tr("Unable to restore default background.") + QStringLiteral("\nError Code : %1").arg(nResult),
                   pPage);
}
