#ifndef STANDINS_H
#define STANDINS_H

#include "QmlTypes.h"
#include "ViewerResources.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QQuickPaintedItem>
#include <QStringList>
#include <QUrl>
#include <QtQml>

void initViewerQmlUnits();

// Stand-ins for the live-view and thumbnail items, registered only while the real ones are not part of the build.
class StandInStreamView : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(bool rotate MEMBER m_rotate)
    Q_PROPERTY(bool freeze MEMBER m_freeze)
    Q_PROPERTY(QStringList calls MEMBER m_calls)
public slots:
    void slotStreamStart(QString url) { m_calls << "start " + url; }
    void slotStreamEnd() { m_calls << "end"; }
    void startLive() { m_calls << "startLive"; }
    void stopLive() { m_calls << "stopLive"; }
private:
    bool m_rotate = false;
    bool m_freeze = false;
    QStringList m_calls;
};

class StandInThumbnail : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QString source READ source WRITE setSource)
public:
    QString source() const { return m_source; }
    void setSource(const QString& s)
    {
        m_source = s;
        m_image = QImage(QUrl(s).toLocalFile());
        update();
    }
    void paint(QPainter* p) override
    {
        if (!m_image.isNull())
            p->drawImage(boundingRect(), m_image.scaled(size().toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation),
                         QRectF());
    }
private:
    QString m_source;
    QImage m_image;
};

// The camera selector's signal the drawing view uses, counted.
class FakeSelector : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int opened MEMBER m_opened)
public:
    FakeSelector() { connect(this, &FakeSelector::sigSelector, this, [this] { ++m_opened; }); }
signals:
    void sigSelector();
private:
    int m_opened = 0;
};

// Receives the files the viewer hands to the system's opener.
class OpenedUrls : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList urls MEMBER m_urls)
public:
    OpenedUrls() { QDesktopServices::setUrlHandler("file", this, "open"); }
    ~OpenedUrls() override { QDesktopServices::unsetUrlHandler("file"); }
public slots:
    void open(const QUrl& url) { m_urls << url.toString(); }
private:
    QStringList m_urls;
};

// Whether a file is there, for the QML tests.
class Files : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE bool exists(const QString& url) const { return QFileInfo::exists(QUrl(url).toLocalFile()); }
};

// Registers every module the viewer's QML imports, with the stand-ins for those not built yet, and the
// pictures and compiled QML units.
inline void registerViewerQml()
{
    registerQmlTypes();
    int count = 0;
    const char* const* modules = qmlTypeModules(&count);
    QStringList known;
    for (int i = 0; i < count; ++i)
        known << QString::fromLatin1(modules[i]);
    if (!known.contains("tavo.ClStreamView"))
        qmlRegisterType<StandInStreamView>("tavo.ClStreamView", 1, 0, "ClStreamView");
    if (!known.contains("tavo.Thumbnail"))
        qmlRegisterType<StandInThumbnail>("tavo.Thumbnail", 1, 0, "Thumbnail");
    initViewerResources();
    initViewerQmlUnits();
}

#endif // STANDINS_H
