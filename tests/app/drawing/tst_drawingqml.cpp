// Runs the QML tests of qml/ (drawing view commands, the whiteboard page in the real web engine, the content
// browser) with every module registered; a QML or "QObject::connect" warning fails them.
#include "DesktopApps.h"
#include "QmlTestSetup.h"
#include "SettingsSandbox.h"
#include "StandIns.h"

#include "ClSetting.h"
#include "ClStreamView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPainter>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQuickTest>
#include <QtWebEngine>

namespace {

void picture(const QString& path, QColor colour, QSize size = QSize(320, 240))
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    QPainter(&img).drawText(img.rect(), Qt::AlignCenter, QFileInfo(path).fileName());
    img.save(path, "PNG");
}

} // namespace

// What a live-view item holds, for the QML tests: the address its decoder plays, empty without a decoder.
class StreamProbe : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE QString decoding(QObject* item) const
    {
        auto* view = qobject_cast<ClStreamView*>(item);
        return view ? view->stream() : QString();
    }
};

// The message boxes shown, by their titles and texts, in the order shown.
class SeenBoxes : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList titles MEMBER m_titles)
    Q_PROPERTY(QStringList texts MEMBER m_texts)
public:
    void seen(const QMessageBox* box)
    {
        m_titles << box->windowTitle();
        m_texts << box->text();
    }

private:
    QStringList m_titles;
    QStringList m_texts;
};

class Setup : public QObject
{
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.path() + "/data"));
        useSettingsSandbox(m_home.path() + "/config");
        qmlwarningguard::install();
        registerViewerQml();
        // The content browser asks before deleting: the test says yes. Each box is noted first.
        auto* answer = new QTimer(this);
        connect(answer, &QTimer::timeout, this, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                m_boxes.seen(box);
                box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes)->click() : box->accept();
            }
        });
        answer->start(50);
        makeContent();
        // A video player for MP4 files only: no program opens an AVI file.
        if (!m_desktop.addPlayer(QStringLiteral("player"), {QStringLiteral("video/mp4")}))
            qFatal("The test's video player could not be installed.");
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        qmlwarningguard::inFrontOfQuickTest(engine);
        engine->rootContext()->setContextProperty("selectorWidget", &m_selector);
        engine->rootContext()->setContextProperty("boxes", &m_boxes);
        engine->rootContext()->setContextProperty("playerLog", m_desktop.log(QStringLiteral("player")));
        engine->rootContext()->setContextProperty("streamProbe", &m_streamProbe);
        engine->rootContext()->setContextProperty("files", &m_files);
        engine->rootContext()->setContextProperty("contentRoot",
                                                  QUrl::fromLocalFile(m_home.path() + "/TAVO Orvane Suite").toString());
        engine->rootContext()->setContextProperty("trashFiles",
                                                  QUrl::fromLocalFile(m_home.path() + "/data/Trash/files").toString());
        engine->rootContext()->setContextProperty("testPictures", QUrl::fromLocalFile(m_pictures.path()).toString());
        engine->rootContext()->setContextProperty("contentPath", m_home.path() + "/TAVO Orvane Suite");
        engine->rootContext()->setContextProperty("trashPath", m_home.path() + "/data/Trash/files");
        QVariantList odd;
        for (const QString& name : oddNames())
            odd << name;
        engine->rootContext()->setContextProperty("oddNames", odd);
    }

    void cleanupTestCase() { qmlwarningguard::failOnWarnings(); }

private:
    void makeContent()
    {
        const QString rec = m_home.path() + "/TAVO Orvane Suite/rec";
        QDir().mkpath(rec);
        QDir().mkpath(m_home.path() + "/TAVO Orvane Suite/favorite");
        QDir().mkpath(m_home.path() + "/TAVO Orvane Suite/MyBackground");
        const QColor colours[] = {Qt::red,     Qt::green,     Qt::blue,     Qt::cyan,     Qt::magenta, Qt::yellow,
                                  Qt::darkRed, Qt::darkGreen, Qt::darkBlue, Qt::darkCyan, Qt::gray};
        for (int i = 0; i < 11; ++i)
            picture(QString("%1/pic%2.png").arg(rec).arg(i, 2, 10, QChar('0')), colours[i]);
        for (const char* name : {"VIDEO.MP4", "lesson.avi"}) {
            QFile video(rec + "/" + name);
            video.open(QIODevice::WriteOnly);
            video.write("not a real video");
        }
        picture(rec + "/movie.avi.png", Qt::darkYellow);
        QImage(rec + "/movie.avi.png").save(rec + "/movie.avi.jpg", "JPEG"); // a picture named like a video
        QFile::remove(rec + "/movie.avi.png");
        picture(m_home.path() + "/TAVO Orvane Suite/MyBackground/grid.png", Qt::white);
        // A long folder: marks kept while it is scrolled to its end and back.
        for (int i = 0; i < 300; ++i)
            picture(
                QString("%1/TAVO Orvane Suite/MyBackground/many%2.png").arg(m_home.path()).arg(i, 3, 10, QChar('0')),
                QColor::fromHsv(i * 7 % 360, 160, 200), QSize(160, 120));
        picture(m_pictures.path() + "/green.png", QColor(0, 200, 0), QSize(200, 150));
        picture(m_pictures.path() + "/odd \"name\" \\ 'x'.png", QColor(0, 0, 200), QSize(200, 150));
        // Names that URL syntax could cut or decode, each 100 + 10 * i wide, beside files of the names a wrong
        // reading gives (50 wide), in the favourite folder.
        const QString favorite = m_home.path() + "/TAVO Orvane Suite/favorite/";
        const QStringList names = oddNames();
        for (int i = 0; i < names.size(); ++i) {
            if (names[i].endsWith(".mp4")) {
                QFile video(favorite + names[i]);
                video.open(QIODevice::WriteOnly);
                video.write("odd video");
            } else {
                picture(favorite + names[i], QColor(0, 0, 120 + 10 * i), QSize(100 + 10 * i, 80));
            }
        }
        for (const char* decoy : {"my", "hash", "q", "pctA.png", "lone", "holiday photo.png", "clip ", "clip A.mp4"})
            picture(favorite + decoy, Qt::black, QSize(50, 50));
        // The same for the page, in the record folder: 210 to 240 wide.
        const QStringList pageNames = {"page holiday%20photo.png", "page pct%41.png", "page hash#1.png",
                                       "page quote\"s'.png"};
        for (int i = 0; i < pageNames.size(); ++i)
            picture(rec + "/" + pageNames[i], QColor(120, 0, 10 * i), QSize(210 + 10 * i, 90));
        for (const char* decoy : {"page holiday photo.png", "page pctA.png", "page hash", "page quote"})
            picture(rec + "/" + decoy, Qt::black, QSize(50, 50));
    }

    static QStringList oddNames()
    {
        return {"my pic.png",     "hash#1.png",          "q?1.png",       "pct%41.png",
                "lone%.png",      "holiday%20photo.png", "quote\"s'.png", QString::fromUtf8("日本語 ü.png"),
                "clip #1 %41.mp4"};
    }

    QTemporaryDir m_home;
    QTemporaryDir m_pictures;
    FakeSelector m_selector;
    SeenBoxes m_boxes;
    DesktopApps m_desktop{m_home.path() + QStringLiteral("/desktop")};
    StreamProbe m_streamProbe;
    Files m_files;
};

int main(int argc, char** argv)
{
    QTemporaryDir runtime; // Qt Multimedia's sound server looks for its runtime folder
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QtWebEngine::initialize();
    QApplication app(argc, argv);
    Setup setup;
    return quick_test_main_with_setup(argc, argv, "drawingqml", QUICK_TEST_SOURCE_DIR, &setup);
}

#include "tst_drawingqml.moc"
