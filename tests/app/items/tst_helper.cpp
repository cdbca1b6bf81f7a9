// The helper singleton: scale factors, folder URLs, favourite backgrounds, moving files and deleting them to
// the freedesktop trash, with names holding spaces, "#", "?" and "%", and opening recordings in the desktop's player.
#include "ClHelper.h"
#include "ClSetting.h"
#include "CmnFunction.h"
#include "DesktopApps.h"
#include "SettingsSandbox.h"
#include "ViewerResources.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

namespace {

const char* const kAwkward = "a b#c?%d.png";

// Answers the next modal message box with the given button and keeps its icon and text.
struct BoxAnswer
{
    explicit BoxAnswer(QMessageBox::StandardButton b) : button(b) {}

    QMessageBox::StandardButton button;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
    QString title;
    QStringList buttons;
    int seen = 0;

    void arm()
    {
        QTimer::singleShot(0, [this] { answer(); });
    }

    void answer()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(10, [this] { answer(); });
            return;
        }
        ++seen;
        icon = box->icon();
        text = box->text();
        title = box->windowTitle();
        buttons.clear();
        for (QAbstractButton* b : box->buttons())
            buttons << b->text();
        if (box->defaultButton())
            buttons << "default:" + box->defaultButton()->text();
        box->button(button)->click();
    }
};

void touch(const QString& path, const QByteArray& content = "x")
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// The local files of the URLs in log, one a line.
QStringList urlsIn(const QString& log)
{
    QFile f(log);
    QStringList paths;
    if (f.open(QIODevice::ReadOnly)) {
        for (const QString& line : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts))
            paths << QUrl(line).toLocalFile();
    }
    return paths;
}

// The warning box on the screen, if any.
QMessageBox* shownBox()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            return box;
    }
    return nullptr;
}

} // namespace

class TstHelper : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_trash;

    QString content() const { return m_dir.path() + "/content"; }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        useSettingsSandbox(m_dir.path() + "/config");
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.path() + "/data"));
        qputenv("HOME", QFile::encodeName(m_dir.path()));
        m_trash = m_dir.path() + "/data/Trash/files";
        QCoreApplication::setApplicationName(ClSettingSetting::kApplication);
        QDir().mkpath(content());
    }

    void scale_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::newRow("1920x1080") << QRect(0, 0, 1920, 1080) << 1.0 << 1.0;
        QTest::newRow("2560x1440") << QRect(1920, 0, 2560, 1440) << 2560 / 1920.0 << 1440 / 1080.0;
        QTest::newRow("1280x1024") << QRect(0, 0, 1280, 1024) << 2 / 3.0 << 1024 / 1080.0;
    }

    void scale()
    {
        QFETCH(QRect, screen);
        QFETCH(double, x);
        QFETCH(double, y);
        const QPointF s = ClHelper::scaleFor(screen);
        QCOMPARE(s.x(), x);
        QCOMPARE(s.y(), y);
    }

    // The factors start at 1 and follow the screen in use when QML asks; writes from QML notify nothing.
    void screenInfo()
    {
        ClHelper helper;
        QCOMPARE(helper.scaleX(), 1.0);
        QSignalSpy changed(&helper, &ClHelper::changed);
        helper.slotScreenInfo();
        QCOMPARE(changed.count(), 1);
        const QRect g = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(helper.scaleX(), g.width() / 1920.0);
        QCOMPARE(helper.scaleY(), g.height() / 1080.0);
        // On a real X server of a given size (PXG_SCREEN "WxH"): the factors of that screen.
        const QString screen = qEnvironmentVariable("PXG_SCREEN");
        if (!screen.isEmpty()) {
            const QStringList wh = screen.split('x');
            QCOMPARE(g.size(), QSize(wh.at(0).toInt(), wh.at(1).toInt()));
        }
        helper.setProperty("scaleX", 3.0);
        QCOMPARE(helper.scaleX(), 3.0);
        QCOMPARE(changed.count(), 1);
    }

    // With two screens and the secondary one chosen, the scale follows the secondary screen.
    void secondaryScreen()
    {
        const QList<QScreen*> screens = QGuiApplication::screens();
        if (screens.size() < 2)
            QSKIP("needs two screens");
        QScreen* other = screens.at((screens.indexOf(QGuiApplication::primaryScreen()) + 1) % screens.size());
        ClSetting().setValue("env/UsePrimaryMonitor", false);
        ClHelper helper;
        helper.slotScreenInfo();
        ClSetting().remove("env/UsePrimaryMonitor");
        QCOMPARE(helper.scaleX(), other->geometry().width() / 1920.0);
        QCOMPARE(helper.scaleY(), other->geometry().height() / 1080.0);
        QVERIFY(other->geometry().size() != QGuiApplication::primaryScreen()->geometry().size());
    }

    void folderUrls()
    {
        const QString root = m_dir.path() + "/root #1 ?%";
        QDir().mkpath(root);
        ClSetting().setValue("env/RecPath", root);
        ClHelper helper;
        const QUrl rec(helper.getDefaultPath());
        QCOMPARE(rec.scheme(), QString("file"));
        QCOMPARE(rec.toLocalFile(), root + "/TAVO Orvane Suite/rec");
        QVERIFY(QFileInfo(rec.toLocalFile()).isDir());
        QVERIFY(helper.getDefaultPath().startsWith("file:///"));
        QCOMPARE(QUrl(helper.getFavoritePath()).toLocalFile(), root + "/TAVO Orvane Suite/favorite");
        QCOMPARE(QUrl(helper.getBackgroundPath()).toLocalFile(), root + "/TAVO Orvane Suite/MyBackground");
        QCOMPARE(QUrl(helper.getHtmlPath()).toLocalFile().right(17), QString("/page/J/Main.html"));
        ClSetting().remove("env/RecPath");
    }

    void favourites()
    {
        ClSetting().setValue("env/RecPath", m_dir.path());
        ClHelper helper;
        const QString bg = getFolderPathMyBackground(true);
        helper.setFavoriteBackground("mine #1.png", 0);
        QCOMPARE(QUrl(helper.getFavoriteBackground(0)).toLocalFile(), bg + "/mine #1.png");
        helper.setFavoriteBackground("mine #1.png", 2);
        QCOMPARE(readFavoriteBGList(false).at(0), QString());
        helper.setFavoriteBackground("../rec/capture.jpg", 3);
        QCOMPARE(readFavoriteBGList(false).at(3), QString("../rec/capture.jpg"));
        QCOMPARE(readFavoriteBGList(false).at(2), QString("mine #1.png"));
        QCOMPARE(helper.getFavoriteBackground(0), QString("file://"));
        ClSetting().remove("env/RecPath");
    }

    void defaultBackgroundsCopiedBeside()
    {
        ClSetting().setValue("env/RecPath", m_dir.path());
        const QString bg = getFolderPathMyBackground(true);
        QDir().mkpath(bg + "/default");
        touch(bg + "/default/grid.png", "new");
        touch(bg + "/default/lines.png", "new");
        touch(bg + "/lines.png", "mine");
        ClHelper().initDefaultPath();
        QFile grid(bg + "/grid.png");
        QVERIFY(grid.open(QIODevice::ReadOnly));
        QCOMPARE(grid.readAll(), QByteArray("new"));
        QFile lines(bg + "/lines.png");
        QVERIFY(lines.open(QIODevice::ReadOnly));
        QCOMPARE(lines.readAll(), QByteArray("mine"));
        ClSetting().remove("env/RecPath");
    }

    void move_data()
    {
        QTest::addColumn<bool>("asUrl");
        QTest::newRow("paths") << false;
        QTest::newRow("file URLs") << true;
    }

    void move()
    {
        QFETCH(bool, asUrl);
        const QString src = content() + "/from " + kAwkward;
        const QString dst = content() + "/to " + kAwkward;
        QFile::remove(dst);
        touch(src);
        auto form = [asUrl](const QString& p) { return asUrl ? QUrl::fromLocalFile(p).toString() : p; };
        ClHelper helper;
        QCOMPARE(helper.qmlFileMove(form(src), form(dst)), QString());
        QVERIFY(!QFile::exists(src));
        QVERIFY(QFile::exists(dst));
        // Onto an existing file: both stay, and the caller learns which file did not move.
        touch(src, "second");
        QCOMPARE(helper.qmlFileMove(form(src), form(dst)), src);
        QVERIFY(QFile::exists(src));
        QFile kept(dst);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("x"));
        QFile::remove(src);
        QFile::remove(dst);
    }

    void declinedDeleteTouchesNothing()
    {
        const QString path = content() + "/keep " + kAwkward;
        touch(path);
        ClHelper helper;
        BoxAnswer no{QMessageBox::No};
        no.arm();
        QVERIFY(!helper.qmlFileRemove({QUrl::fromLocalFile(path).toString()}));
        QCOMPARE(no.seen, 1);
        QCOMPARE(no.icon, QMessageBox::Question);
        QCOMPARE(no.text, QString("Delete the selected content?"));
        QCOMPARE(no.title, QString("TAVO Orvane Suite"));
        QVERIFY(no.buttons.contains("default:&Yes"));
        QVERIFY(QFile::exists(path));
    }

    void emptyListStillAsks()
    {
        ClHelper helper;
        BoxAnswer yes{QMessageBox::Yes};
        yes.arm();
        QVERIFY(helper.qmlFileRemove({}));
        QCOMPARE(yes.seen, 1);
    }

    // Deleted files go to the trash, also when the trash already holds a file of the same name.
    void deleteToTrash()
    {
        const QString name = QString("clash ") + kAwkward;
        QDir().mkpath(content() + "/other");
        const QString first = content() + '/' + name;
        const QString second = content() + "/other/" + name;
        touch(first, "first");
        touch(second, "second");
        ClHelper helper;
        BoxAnswer yes{QMessageBox::Yes};
        yes.arm();
        QVERIFY(helper.qmlFileRemove({QUrl::fromLocalFile(first).toString()}));
        yes.arm();
        QVERIFY(helper.qmlFileRemove({QUrl::fromLocalFile(second).toString()}));
        QCOMPARE(yes.seen, 2);
        QVERIFY(!QFile::exists(first));
        QVERIFY(!QFile::exists(second));
        const QStringList trashed = QDir(m_trash).entryList(QDir::Files);
        QCOMPARE(trashed.filter("clash").size(), 2);
        QVERIFY(trashed.contains(name));
        QVERIFY(QDir(m_dir.path() + "/data/Trash/info").entryList(QDir::Files).filter("clash").size() == 2);
    }

    // A recording opens in the program the desktop has for its type, its path as one argument (a URL or a path
    // given, awkward characters included); once it has started the helper says so. Where no program opens it, a
    // warning box with the application's name says so, and nothing is said opened. Without gio the toolkit's
    // launcher (xdg-open) opens it, and where there is none either, the box.
    void playOpensInTheDesktopsPlayer_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("gio");
        QTest::addColumn<bool>("xdgOpen");
        QTest::addColumn<bool>("opened");
        QTest::newRow("a player for AVI") << "video/x-msvideo" << true << false << true;
        QTest::newRow("a player for MP4 only") << "video/mp4" << true << false << false;
        // The toolkit keeps the launcher it has found for the life of the process: the row without one first.
        QTest::newRow("no gio, no launcher") << "video/x-msvideo" << false << false << false;
        QTest::newRow("no gio, xdg-open") << "video/x-msvideo" << false << true << true;
    }

    void playOpensInTheDesktopsPlayer()
    {
        QFETCH(QString, type);
        QFETCH(bool, gio);
        QFETCH(bool, xdgOpen);
        QFETCH(bool, opened);
        if (!gio && QGuiApplication::platformName() == "offscreen")
            QSKIP("the toolkit's launcher needs a desktop's platform (tst_helper_open_x11)");
        const QString id = QString(QTest::currentDataTag()).replace(' ', '-').remove(',');
        DesktopApps desktop(m_dir.path() + "/desktop-" + id);
        QVERIFY(desktop.addPlayer(id, {type}));
        // Without gio: a PATH of a folder of its own, holding a stand-in xdg-open that writes its argument.
        const QString bin = m_dir.path() + "/bin-" + id;
        QVERIFY(QDir().mkpath(bin));
        const QString launched = bin + "/launched";
        if (xdgOpen)
            QVERIFY(DesktopApps::writeLogger(bin + "/xdg-open", launched));
        const QByteArray path0 = qgetenv("PATH");
        auto restore = qScopeGuard([&] { qputenv("PATH", path0); });
        if (!gio)
            qputenv("PATH", QFile::encodeName(bin));

        const QString path = content() + "/rec " + kAwkward + ".avi";
        touch(path, "not a real video");
        ClHelper helper;
        QSignalSpy played(&helper, &ClHelper::mp4Opened);
        const QStringList given = {QUrl::fromLocalFile(path).toString(), path};
        for (int n = 0; n < given.size(); ++n) {
            if (!gio && !xdgOpen)
                QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unable to detect a launcher"));
            helper.slotMP4Play(given.at(n));
            if (opened) {
                QTRY_COMPARE_WITH_TIMEOUT(played.count(), n + 1, 10000);
                QCOMPARE(played.at(n).at(0).toString(), path);
                if (gio)
                    QTRY_COMPARE_WITH_TIMEOUT(desktop.played(id).size(), n + 1, 10000);
                else
                    QTRY_COMPARE_WITH_TIMEOUT(urlsIn(launched).size(), n + 1, 10000);
                QCOMPARE((gio ? desktop.played(id) : urlsIn(launched)).constLast(), path);
                QVERIFY(!shownBox());
                continue;
            }
            QTRY_VERIFY_WITH_TIMEOUT(shownBox(), 10000);
            QMessageBox* box = shownBox();
            QCOMPARE(box->icon(), QMessageBox::Warning);
            QCOMPARE(box->windowTitle(), QCoreApplication::applicationName());
            QVERIFY2(box->text().contains(path) && box->text().contains("video player"), qPrintable(box->text()));
            QVERIFY(box->isModal());
            QVERIFY(box->windowFlags() & Qt::WindowStaysOnTopHint);
            box->close();
            QTRY_VERIFY(!shownBox());
        }
        QCOMPARE(played.count(), opened ? 2 : 0);
        if (!opened)
            QCOMPARE(desktop.played(id), QStringList());
    }

    // The message is the catalogue's in each language.
    void notPlayedMessageTranslated_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("begins");
        QTest::newRow("Japanese") << "jp" << QString::fromUtf8("この録画を再生できません");
        QTest::newRow("Chinese") << "zh" << QString::fromUtf8("无法播放此录像");
        QTest::newRow("French") << "fr"
                                << "Impossible de lire cet enregistrement";
        QTest::newRow("German") << "de"
                                << "Diese Aufnahme kann nicht abgespielt werden";
    }

    void notPlayedMessageTranslated()
    {
        QFETCH(QString, code);
        QFETCH(QString, begins);
        initViewerResources();
        QTranslator catalogue;
        QVERIFY(catalogue.load(":/lang/PixmoorGlint_" + code));
        QCoreApplication::installTranslator(&catalogue);
        auto remove = qScopeGuard([&] { QCoreApplication::removeTranslator(&catalogue); });
        DesktopApps desktop(m_dir.path() + "/desktop-" + code);
        const QString path = content() + "/lesson.avi";
        touch(path, "not a real video");
        ClHelper helper;
        helper.slotMP4Play(path);
        QTRY_VERIFY_WITH_TIMEOUT(shownBox(), 10000);
        const QString text = shownBox()->text();
        shownBox()->close();
        QVERIFY2(text.startsWith(begins) && text.contains(path), qPrintable(text));
    }

    // Without a trash folder the file stays where it was (the toolkit would put it into the working folder), and
    // nothing is left in the working folder, also when the file and the home folder are on another file system
    // than that folder (the toolkit makes its folders there, then cannot move the file).
    void noTrashFolderKeepsTheFile_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("same file system") << QString();
        QTest::newRow("another file system") << QStringLiteral("/dev/shm");
    }

    void noTrashFolderKeepsTheFile()
    {
        QFETCH(QString, folder);
        QTemporaryDir other((folder.isEmpty() ? QDir::tempPath() : folder) + "/tst_helper-XXXXXX");
        if (!folder.isEmpty()) {
            if (!other.isValid())
                QSKIP("no tmpfs at /dev/shm");
            if (QStorageInfo(other.path()).device() == QStorageInfo(QDir::currentPath()).device())
                QSKIP("/dev/shm is on the working folder's file system");
        }
        const QString where = folder.isEmpty() ? content() : other.path();
        // Put back also when a check fails: the later cases need the test's own home.
        const QByteArray savedHome = qgetenv("HOME");
        const QByteArray saved = qgetenv("XDG_DATA_HOME");
        const auto restore = qScopeGuard([&] {
            qputenv("XDG_DATA_HOME", saved);
            qputenv("HOME", savedHome);
        });
        qputenv("HOME", QFile::encodeName(folder.isEmpty() ? m_dir.path() : other.path()));
        touch(m_dir.path() + "/plainfile");
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.path() + "/plainfile/data"));
        const QString path = where + "/stays " + kAwkward;
        touch(path);
        QVERIFY(!ClHelper::moveToTrash(path));
        QVERIFY(QFile::exists(path));
        QVERIFY(!QDir(QDir::currentPath() + "/files").exists());
        QVERIFY(!QDir(QDir::currentPath() + "/info").exists());
        QFile::remove(path);
    }

    // A file that cannot be deleted is named in the warning; the rest of the selection stays.
    void failedDeleteIsReported()
    {
        const QString missing = content() + "/missing " + kAwkward;
        const QString later = content() + "/later.png";
        touch(later);
        ClHelper helper;
        BoxAnswer yes{QMessageBox::Yes};
        BoxAnswer ok{QMessageBox::Ok};
        yes.arm();
        QTimer::singleShot(50, [&ok] { ok.answer(); });
        QVERIFY(!helper.qmlFileRemove({QUrl::fromLocalFile(missing).toString(), later}));
        QCOMPARE(ok.seen, 1);
        QCOMPARE(ok.icon, QMessageBox::Warning);
        QVERIFY(ok.text.startsWith("Unable to delete."));
        QVERIFY2(ok.text.contains(missing), qPrintable(ok.text));
        QVERIFY(QFile::exists(later));
    }
};

QTEST_MAIN(TstHelper)
#include "tst_helper.moc"
