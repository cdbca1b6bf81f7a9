/*
 * Serves QML with a screen scale, content-folder URLs, favourite backgrounds and file actions.
 * Paths read from QML may be "file:" URLs, so localPathOf turns each one into a local path first.
 * Deleting asks in a modal box, then moves each file to the freedesktop trash, and undoes whatever
 * Qt left outside a trash folder. Playing a recording goes through a ClFileOpener whose opened and
 * failed signals become mp4Opened or a not-played message.
 */
#include "ClHelper.h"

#include "BoxTitle.h"
#include "CmnFunction.h"
#include "OvsPaths.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopWidget>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>

namespace {

// A modal box with the application name as its title.
int showBox(QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons)
{
    // The Yes and No texts come from the QDialogButtonBox translation context; Yes becomes the
    // default button whenever it is present.
    QMessageBox box(icon, QCoreApplication::applicationName(), text, buttons);
    if (QAbstractButton* yes = box.button(QMessageBox::Yes))
        yes->setText(QCoreApplication::translate("QDialogButtonBox", "&Yes"));
    if (QAbstractButton* no = box.button(QMessageBox::No))
        no->setText(QCoreApplication::translate("QDialogButtonBox", "&No"));
    if (buttons & QMessageBox::Yes)
        box.setDefaultButton(QMessageBox::Yes);
    fitBoxToTitle(&box);
    box.setWindowModality(Qt::ApplicationModal);
    return box.exec();
}

} // namespace

ClHelper::ClHelper(QQuickItem* parent) : QQuickItem(parent)
{
    connect(&m_player, &ClFileOpener::opened, this, &ClHelper::mp4Opened);
    connect(&m_player, &ClFileOpener::failed, this, &ClHelper::tellNotPlayed);
}

int ClHelper::registerQmlType()
{
    // Each engine that asks for the singleton gets its own new object from the factory.
    return qmlRegisterSingletonType<ClHelper>("tavo.Helper", 1, 0, "Helper",
                                              [](QQmlEngine*, QJSEngine*) -> QObject* { return new ClHelper(); });
}

QPointF ClHelper::scaleFor(const QRect& screen)
{
    // A 2560 x 1440 screen gives 1.333 for both factors; the constants are double, so the division
    // keeps its fraction.
    return QPointF(screen.width() / kDesignWidth, screen.height() / kDesignHeight);
}

QString ClHelper::localPathOf(const QString& text)
{
    if (text.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return QUrl(text).toLocalFile();
    return text;
}

QString ClHelper::folderUrl(const QString& path)
{
    return QUrl::fromLocalFile(path).toString();
}

void ClHelper::slotScreenInfo()
{
    // Both factors are stored before the single changed signal, so QML reads them as a pair.
    const QPointF scale = scaleFor(getUseMonitorInfo(QApplication::desktop()));
    m_dScaleX = scale.x();
    m_dScaleY = scale.y();
    emit changed();
}

void ClHelper::initDefaultPath()
{
    // QFile::copy does not overwrite, so a user's file with the same name as a default keeps its
    // content.
    const QString folder = getFolderPathMyBackground(true);
    if (folder.isEmpty())
        return;
    const QDir defaults(folder + QStringLiteral("/default"));
    const QStringList names = defaults.entryList(QDir::Files);
    for (const QString& name : names)
        QFile::copy(defaults.filePath(name), folder + QLatin1Char('/') + name);
}

QString ClHelper::getDefaultPath()
{
    return folderUrl(getFolderPathDefault(true));
}

QString ClHelper::contentFolder()
{
    return QLatin1String(kContentFolder);
}

QString ClHelper::getFavoritePath()
{
    return folderUrl(getFolderPathFavorite(true));
}

QString ClHelper::getBackgroundPath()
{
    return folderUrl(getFolderPathMyBackground(true));
}

// The list keeps names inside the background folder relative; the full path lets an earlier slot holding the
// same picture be found and emptied.
void ClHelper::setFavoriteBackground(QString str, int index)
{
    const QString folder = getFolderPathMyBackground(true);
    if (!str.isEmpty() && !QDir::isAbsolutePath(str) && !folder.isEmpty())
        str = folder + QLatin1Char('/') + str;
    writeFavoriteBGList(str, index + 1);
}

QString ClHelper::getFavoriteBackground(int index)
{
    const QList<QString> list = readFavoriteBGList(true);
    if (index < 0 || index >= list.size() || list.at(index).isEmpty())
        return QStringLiteral("file://");
    return folderUrl(list.at(index));
}

QString ClHelper::qmlFileMove(QString strSrc, QString strDst)
{
    const QString src = localPathOf(strSrc);
    const QString dst = localPathOf(strDst);
    // An existing target is refused before renaming; on failure a warning is logged and the source
    // path goes back to QML.
    if (QFileInfo::exists(dst) || !QFile::rename(src, dst)) {
        qWarning().noquote() << "qmlFileMove: could not move" << src << "to" << dst;
        return src;
    }
    return QString();
}

bool ClHelper::qmlFileRemove(QList<QVariant> strPath)
{
    const QString question = QCoreApplication::translate("QObject", "Delete the selected content?");
    // Any answer but Yes, including closing the box, leaves every file in place.
    if (showBox(QMessageBox::Question, question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return false;
    // The loop stops at the first failure; files moved to the trash before it stay there.
    for (const QVariant& entry : strPath) {
        const QString path = localPathOf(entry.toString());
        if (moveToTrash(path))
            continue;
        const QString text = QCoreApplication::translate("QObject", "Unable to delete.") + QLatin1Char('\n')
            + QDir::toNativeSeparators(path);
        showBox(QMessageBox::Warning, text, QMessageBox::Ok);
        return false;
    }
    return true;
}

bool ClHelper::moveToTrash(const QString& path)
{
    // Qt makes the trash folder only when the user's data folder exists, and otherwise makes "files" and "info"
    // in the working folder and puts the file there; a file that did not reach a trash folder is put back, and
    // the folders Qt made there go again, also when the file could not be moved (another file system).
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    const QDir work = QDir::current();
    // These record which folders existed already, so that only the folders this call made are
    // removed afterwards.
    const bool bHadFiles = work.exists(QStringLiteral("files"));
    const bool bHadInfo = work.exists(QStringLiteral("info"));
    QString where;
    if (QFile::moveToTrash(path, &where)) {
        // A move counts only when it reached an absolute path that contains "Trash".
        if (QDir::isAbsolutePath(where) && where.contains(QLatin1String("Trash")))
            return true;
        const QFileInfo moved(where);
        // The file goes back to its old path, then its .trashinfo file and the now-empty sibling
        // "files" and "info" folders are removed.
        QFile::rename(moved.absoluteFilePath(), path);
        const QDir files = moved.absoluteDir();
        const QString info = QDir::cleanPath(files.absoluteFilePath(QStringLiteral("../info")));
        QFile::remove(info + QLatin1Char('/') + moved.fileName() + QStringLiteral(".trashinfo"));
        QDir().rmdir(files.absolutePath()); // only when left empty
        QDir().rmdir(info);
    }
    if (!bHadFiles)
        work.rmdir(QStringLiteral("files"));
    if (!bHadInfo)
        work.rmdir(QStringLiteral("info"));
    return false;
}

void ClHelper::slotMP4Play(QVariant strPath)
{
    // QML may pass a URL; the opener needs a plain path as its one argument.
    m_player.open(localPathOf(strPath.toString()));
}

void ClHelper::tellNotPlayed(const QString& strPath)
{
    m_notPlayed.show(tr("This recording cannot be played:\n%1\n\nNo program on this computer could open it. Install a "
                        "video player, or choose one for this type of file in the desktop's settings.")
                         .arg(QDir::toNativeSeparators(strPath)));
}

QString ClHelper::getHtmlPath()
{
    return QUrl::fromLocalFile(ovsPath(QStringLiteral("page/J/Main.html"))).toString();
}

void ClHelper::showToolTip(QQuickItem* area, QString text)
{
    m_toolTip.request(area, text);
}

void ClHelper::hideToolTip(QQuickItem* area)
{
    m_toolTip.withdraw(area);
}

bool ClHelper::isDrawn(const QImage& picture)
{
    // Converting to ARGB32 lets each scan line be read as QRgb values; an empty image has no lines
    // and gives false.
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        if (std::any_of(line, line + argb.width(), [](QRgb pixel) { return qAlpha(pixel) != 0; }))
            return true;
    }
    return false;
}
