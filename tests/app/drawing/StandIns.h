#ifndef STANDINS_H
#define STANDINS_H

#include "ClThumbnailAVI.h"
#include "QmlTypes.h"
#include "ViewerResources.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStringList>
#include <QUrl>
#include <QtQml>

void initViewerQmlUnits();

// The camera selector's signal the drawing view uses, counted.
class FakeSelector : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int opened MEMBER m_opened)
public:
    FakeSelector()
    {
        connect(this, &FakeSelector::sigSelector, this, [this] { ++m_opened; });
    }
signals:
    void sigSelector();

private:
    int m_opened = 0;
};

// Whether a file is there, for the QML tests.
class Files : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE bool exists(const QString& url) const { return QFileInfo::exists(QUrl(url).toLocalFile()); }
    // By plain path: whether it is there, and its first bytes.
    Q_INVOKABLE bool existsAt(const QString& path) const { return QFileInfo::exists(path); }
    Q_INVOKABLE QString head(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.read(16).toHex()) : QString();
    }
    // Its lines; none when it is not there.
    Q_INVOKABLE QStringList lines(const QString& path) const
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // A file as a copier makes it: first there and empty, its picture written into it later.
    Q_INVOKABLE bool beginFile(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    }
    Q_INVOKABLE bool writePicture(const QString& path) const
    {
        QImage picture(160, 120, QImage::Format_RGB32);
        picture.fill(Qt::yellow);
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Append) && picture.save(&file, "PNG");
    }
    Q_INVOKABLE bool remove(const QString& path) const { return QFile::remove(path); }
    // Whether a Thumbnail item shows a picture.
    Q_INVOKABLE bool showsPicture(QObject* item) const
    {
        auto* thumb = qobject_cast<ClThumbnailAVI*>(item);
        return thumb && !thumb->scaledImage().isNull();
    }
};

// Registers every module the viewer's QML imports, the pictures and the compiled QML units.
inline void registerViewerQml()
{
    registerQmlTypes();
    initViewerResources();
    initViewerQmlUnits();
}

#endif // STANDINS_H
