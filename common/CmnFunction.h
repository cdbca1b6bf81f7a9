#ifndef CMNFUNCTION_H
#define CMNFUNCTION_H

#include <QList>
#include <QRect>
#include <QString>

class QDesktopWidget;

// Where the viewer keeps the user's content, the favourite-background list and small path helpers.
// Nothing is cached: every call reads the settings again.

// Makes the folder named by "env/RecPath" when it is set and missing; logs the fallback to the home folder when
// the setting names a plain file or a folder that cannot be made, and then returns the record folder the files
// go to instead (pSetting receives the setting's path); else returns an empty string.
QString createFolderPXG(QString* pSetting = nullptr);
// The content root: "env/RecPath" when it names an existing folder, else the home folder.
QString getFolderPathPXG();
// "<root>/<kContentFolder>/rec", "/favorite", "/MyBackground" (OvsPaths.h); made when bCreate is set.
// Empty when the folder is missing and cannot (or is not to) be made.
QString getFolderPathDefault(bool bCreate);
// The record folder for a new file: made when missing, and only when files can be made in it; else empty.
// pIntended receives the folder's path either way (for a message).
QString getWritableRecordFolder(QString* pIntended = nullptr);
// True when strFolder is a folder in which this process can make files.
bool isWritableFolder(const QString& strFolder);
QString getFolderPathFavorite(bool bCreate);
QString getFolderPathMyBackground(bool bCreate);

QString getFileName(QString strPath, bool bWithExtension);
QString getExtension(QString strPath);

// The four slots of "favoriteBG.fvl"; bFullPath puts the background folder before relative entries.
QList<QString> readFavoriteBGList(bool bFullPath);
void writeFavoriteBGList(QList<QString> lstPath);
// Puts strPath into slot nSlot (1 to 4) and empties every other slot holding it.
void writeFavoriteBGList(QString strPath, int nSlot);
// The four slots written when the list file does not exist yet.
QList<QString> defaultFavoriteBGList();
// Full path of "favoriteBG.fvl" (the background folder is made); empty when there is no background folder.
QString favoriteBGListPath();

QString getCommonAppDataFolderPath(bool bWriteDefault);
void copyDefaultBackground();

void setLastOpenedFile(QString strPath);
QString getLastOpenedFile();

// Number of the screen to use: the primary one, or the next one when bUsePrimary is false and there are two or more.
int chooseMonitorIndex(bool bUsePrimary, int nPrimary, int nCount);
QRect getUseMonitorInfo(QDesktopWidget* pDesktop);

#endif // CMNFUNCTION_H
