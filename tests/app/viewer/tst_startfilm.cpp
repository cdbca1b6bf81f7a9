// The viewer's start and exit filmed, as a teacher sees them: the program started as from the desktop on a private
// X server with a compositor, the screen filmed at 10 pictures a second from before the launch (ffmpeg's x11grab),
// and every map, move and unmap of a top-level window heard at the X server. From launch until the exit begins no
// window of the viewer moves once it is on the screen (each is shown first at its own place), and the board, once
// painted, stays painted in every picture; at exit every other window of the viewer is gone before the board.
//   pxg-x11 --wm -- tst_startfilm                    (openbox and xcompmgr)
//   pxg-x11 -- env PXG_FILM_WM=<pxg-extents-wm> tst_startfilm   (the small window manager, started with xcompmgr)
#include "X11Look.h"

#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <map>

namespace {

qint64 now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// The top-level windows of the screen as a client of the test's own hears of them: maps, moves and unmaps, each
// stamped with the time it was read. A window belongs to a program when it or a window it holds (a window
// manager's frame holds its client) carries the program's _NET_WM_PID.
class XWindowWatch
{
public:
    struct stEvent
    {
        enum eKind { eMAP, eMOVE, eUNMAP };
        eKind kind;
        xcb_window_t window;
        QRect geometry;
        qint64 ms;
    };

    XWindowWatch() : m_c(xcb_connect(nullptr, nullptr))
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        const uint32_t mask[] = {XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
        xcb_change_window_attributes(m_c, m_root, XCB_CW_EVENT_MASK, mask);
        XReply<xcb_intern_atom_reply_t> pidAtom(
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, 11, "_NET_WM_PID"), nullptr), &std::free);
        m_pidAtom = pidAtom ? pidAtom->atom : xcb_atom_t(XCB_ATOM_NONE);
        xcb_flush(m_c);
        m_notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_c), QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { read(); });
    }
    ~XWindowWatch()
    {
        m_notifier.reset();
        xcb_disconnect(m_c);
    }
    XWindowWatch(const XWindowWatch&) = delete;
    XWindowWatch& operator=(const XWindowWatch&) = delete;

    void read()
    {
        while (xcb_generic_event_t* e = xcb_poll_for_event(m_c)) {
            take(e);
            std::free(e);
        }
    }
    // The events of the program's windows, in the order the server sent them.
    QList<stEvent> eventsOf(qint64 pid)
    {
        read();
        QList<stEvent> mine;
        for (const stEvent& e : m_events) {
            if (pidOf(e.window) == pid)
                mine << e;
        }
        return mine;
    }
    // The program's windows on the screen now.
    QList<QRect> shownOf(qint64 pid)
    {
        read();
        QList<QRect> shown;
        for (const auto& [window, geometry] : m_mapped) {
            if (pidOf(window) == pid)
                shown << geometry;
        }
        return shown;
    }

private:
    void take(xcb_generic_event_t* e)
    {
        const qint64 ms = now();
        switch (e->response_type & 0x7f) {
        case XCB_MAP_NOTIFY: {
            const auto* m = reinterpret_cast<xcb_map_notify_event_t*>(e);
            if (m->event != m_root)
                return;
            const QRect g = geometryOf(m->window);
            m_mapped[m->window] = g;
            m_events << stEvent{stEvent::eMAP, m->window, g, ms};
            pidOf(m->window);
            return;
        }
        case XCB_CONFIGURE_NOTIFY: {
            const auto* c = reinterpret_cast<xcb_configure_notify_event_t*>(e);
            const auto it = m_mapped.find(c->window);
            if (c->event != m_root || it == m_mapped.end())
                return;
            const QRect g(c->x, c->y, c->width, c->height);
            if (g.topLeft() != it->second.topLeft())
                m_events << stEvent{stEvent::eMOVE, c->window, g, ms};
            it->second = g;
            return;
        }
        case XCB_UNMAP_NOTIFY:
        case XCB_DESTROY_NOTIFY: {
            // Both begin with the event and the window.
            const auto* u = reinterpret_cast<xcb_unmap_notify_event_t*>(e);
            const auto it = m_mapped.find(u->window);
            if (u->event != m_root || it == m_mapped.end())
                return;
            m_events << stEvent{stEvent::eUNMAP, u->window, it->second, ms};
            m_mapped.erase(it);
            return;
        }
        }
    }

    QRect geometryOf(xcb_window_t w) const
    {
        XReply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, w), nullptr), &std::free);
        return g ? QRect(g->x, g->y, g->width, g->height) : QRect();
    }

    qint64 ownPid(xcb_window_t w) const
    {
        XReply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(m_c, xcb_get_property(m_c, 0, w, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr),
            &std::free);
        if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4)
            return 0;
        return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    }

    // Read once, while the window is still there.
    qint64 pidOf(xcb_window_t w)
    {
        const auto known = m_pids.find(w);
        if (known != m_pids.end())
            return known->second;
        qint64 pid = ownPid(w);
        XReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(m_c, xcb_query_tree(m_c, w), nullptr), &std::free);
        if (!pid && tree) {
            const xcb_window_t* children = xcb_query_tree_children(tree.get());
            for (int i = 0; !pid && i < xcb_query_tree_children_length(tree.get()); ++i)
                pid = ownPid(children[i]);
        }
        if (pid || !tree)
            m_pids[w] = pid;
        return pid;
    }

    xcb_connection_t* m_c;
    xcb_window_t m_root;
    xcb_atom_t m_pidAtom;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QList<stEvent> m_events;
    std::map<xcb_window_t, QRect> m_mapped;
    std::map<xcb_window_t, qint64> m_pids;
};

// The screen filmed by ffmpeg, a quarter of its size each way, each picture stamped when it arrives.
class ScreenFilm
{
public:
    static constexpr int kScale = 4;
    struct stPicture
    {
        QImage image;
        qint64 ms;
    };

    ScreenFilm() = default;
    ~ScreenFilm() { stop(); }
    ScreenFilm(const ScreenFilm&) = delete;
    ScreenFilm& operator=(const ScreenFilm&) = delete;

    bool start(const QSize& screen)
    {
        m_size = screen / kScale;
        m_ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_ffmpeg.start(QStringLiteral("ffmpeg"),
                       {"-loglevel", "error", "-f", "x11grab", "-draw_mouse", "0", "-framerate", "10", "-video_size",
                        QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height()), "-i",
                        QString::fromLocal8Bit(qgetenv("DISPLAY")), "-vf",
                        QStringLiteral("scale=%1:%2").arg(m_size.width()).arg(m_size.height()), "-f", "rawvideo",
                        "-pix_fmt", "rgb24", "pipe:1"});
        QObject::connect(&m_ffmpeg, &QProcess::readyReadStandardOutput, [this] { read(); });
        return m_ffmpeg.waitForStarted(30000);
    }
    void stop()
    {
        if (m_ffmpeg.state() == QProcess::NotRunning)
            return;
        read();
        m_ffmpeg.disconnect();
        m_ffmpeg.terminate();
        if (!m_ffmpeg.waitForFinished(30000))
            m_ffmpeg.kill();
        m_ffmpeg.waitForFinished();
    }
    const QList<stPicture>& pictures()
    {
        read();
        return m_pictures;
    }

private:
    void read()
    {
        m_pending += m_ffmpeg.readAllStandardOutput();
        const int bytes = m_size.width() * m_size.height() * 3;
        while (bytes > 0 && m_pending.size() >= bytes) {
            QImage image(reinterpret_cast<const uchar*>(m_pending.constData()), m_size.width(), m_size.height(),
                         m_size.width() * 3, QImage::Format_RGB888);
            m_pictures << stPicture{image.copy(), now()};
            m_pending.remove(0, bytes);
        }
    }

    QProcess m_ffmpeg;
    QSize m_size;
    QByteArray m_pending;
    QList<stPicture> m_pictures;
};

// Places on the screen that only the board covers from its first frame on, the screen's top-left corner among them.
QList<QPointF> boardOnlyPlaces()
{
    return {{0.08, 0.12}, {0.25, 0.2}, {0.5, 0.35}, {0.75, 0.2}, {0.6, 0.6}, {0.9, 0.5}};
}

bool boardPainted(const QImage& picture)
{
    for (const QPointF& at : boardOnlyPlaces()) {
        const QColor c = picture.pixelColor(int(at.x() * picture.width()), int(at.y() * picture.height()));
        if (c.red() < 250 || c.green() < 250 || c.blue() < 250)
            return false;
    }
    return true;
}

QString describe(const XWindowWatch::stEvent& e, qint64 start)
{
    static const char* const kKinds[] = {"shown", "moved", "gone"};
    return QStringLiteral("%1 %2 at %3,%4 (%5x%6), %7 ms after the launch")
        .arg(QString::number(e.window, 16), QLatin1String(kKinds[e.kind]))
        .arg(e.geometry.x())
        .arg(e.geometry.y())
        .arg(e.geometry.width())
        .arg(e.geometry.height())
        .arg(e.ms - start);
}

} // namespace

class TstStartFilm : public QObject
{
    Q_OBJECT

    QProcess m_wm;
    QProcess m_compositor;

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
            QSKIP("ffmpeg is not installed (scripts/install-deps.sh installs it)");
        const QString wm = QString::fromLocal8Bit(qgetenv("PXG_FILM_WM"));
        if (wm.isEmpty())
            return;
        startExtentsWm(m_wm, wm, {});
        m_compositor.start(QStringLiteral("xcompmgr"), QStringList());
        QVERIFY(m_compositor.waitForStarted(10000));
    }

    void cleanupTestCase()
    {
        for (QProcess* p : {&m_compositor, &m_wm}) {
            p->terminate();
            p->waitForFinished(10000);
        }
    }

    void startAndExitAsOnePicture()
    {
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        QTemporaryDir home;
        QVERIFY(home.isValid());
        for (const char* sub : {"home", "tmp", "run"})
            QVERIFY(QDir(home.path()).mkpath(QLatin1String(sub)));
        QFile(home.filePath("run"))
            .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        XWindowWatch watch;
        ScreenFilm film;
        QVERIFY(film.start(screen));
        QTRY_VERIFY_WITH_TIMEOUT(!film.pictures().isEmpty(), 60000);

        QProcess viewer;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.filePath("home"));
        env.insert("TMPDIR", home.filePath("tmp"));
        env.insert("XDG_RUNTIME_DIR", home.filePath("run"));
        viewer.setProcessEnvironment(env);
        viewer.setProcessChannelMode(QProcess::ForwardedChannels);
        const qint64 launched = now();
        viewer.start(QStringLiteral(PXG_VIEWER), QStringList());
        QVERIFY(viewer.waitForStarted(30000));
        const qint64 pid = viewer.processId();
        auto stopViewer = qScopeGuard([&viewer] {
            viewer.kill();
            viewer.waitForFinished(30000);
        });

        // The start is over once the page has drawn and the board, the dial, the whiteboard bar, the side menu and
        // the bottom menu are on the screen; ten pictures more are filmed after that.
        auto logged = [&home](const char* text) {
            for (const QFileInfo& log : QDir(home.filePath("tmp")).entryInfoList({"ovs_log*.txt"}, QDir::Files)) {
                QFile file(log.absoluteFilePath());
                if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text))
                    return true;
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(logged("the whiteboard page is drawn") && watch.shownOf(pid).size() >= 5, 120000);
        const int settled = film.pictures().size();
        QTRY_VERIFY_WITH_TIMEOUT(film.pictures().size() >= settled + 10, 60000);

        // The exit as from the desktop's session end: SIGTERM, without the question.
        const qint64 exitBegins = now();
        QVERIFY(::kill(pid_t(pid), SIGTERM) == 0);
        QVERIFY(viewer.waitForFinished(60000));
        stopViewer.dismiss();
        film.stop();
        watch.read();

        const QList<XWindowWatch::stEvent> events = watch.eventsOf(pid);
        checkNothingMoved(events, launched, exitBegins);
        checkBoardStaysPainted(film.pictures(), launched, exitBegins);
        checkBoardGoesLast(events, screen, launched);
    }

private:
    static void checkNothingMoved(const QList<XWindowWatch::stEvent>& events, qint64 launched, qint64 exitBegins)
    {
        for (const XWindowWatch::stEvent& e : events) {
            if (e.ms < exitBegins)
                qInfo("%s", qPrintable(describe(e, launched)));
        }
        for (const XWindowWatch::stEvent& e : events) {
            QVERIFY2(e.kind != XWindowWatch::stEvent::eMOVE || e.ms >= exitBegins,
                     qPrintable(QStringLiteral("a window away from its place: ") + describe(e, launched)));
        }
    }

    static void checkBoardStaysPainted(const QList<ScreenFilm::stPicture>& pictures, qint64 launched, qint64 exitBegins)
    {
        int painted = -1;
        for (int i = 0; i < pictures.size() && pictures[i].ms < exitBegins; ++i) {
            if (boardPainted(pictures[i].image)) {
                if (painted < 0)
                    painted = i;
                continue;
            }
            if (painted < 0)
                continue;
            const QString shot = QStringLiteral(PXG_SHOT_DIR "/startfilm-unpainted.png");
            pictures[i].image.save(shot);
            pictures[i - 1].image.save(QStringLiteral(PXG_SHOT_DIR "/startfilm-before-unpainted.png"));
            QFAIL(qPrintable(QStringLiteral("the board, painted in picture %1, is not in picture %2 (%3 ms after the "
                                            "launch): %4")
                                 .arg(painted)
                                 .arg(i)
                                 .arg(pictures[i].ms - launched)
                                 .arg(shot)));
        }
        QVERIFY2(painted >= 0, "the board was never painted");
        qInfo("the board painted %lld ms after the launch, and in each of the %d pictures after it",
              pictures[painted].ms - launched, int(pictures.size()) - painted);
        pictures[painted].image.save(QStringLiteral(PXG_SHOT_DIR "/startfilm-first-painted.png"));
    }

    // The board is the window that covers the screen (under a window manager that knows no full-screen state, its
    // own size: one pixel taller).
    static void checkBoardGoesLast(const QList<XWindowWatch::stEvent>& events, const QSize& screen, qint64 launched)
    {
        int boardGone = -1;
        for (int i = 0; i < events.size(); ++i) {
            if (events[i].kind == XWindowWatch::stEvent::eUNMAP
                && events[i].geometry.contains(QRect(QPoint(0, 0), screen)))
                boardGone = i;
        }
        QVERIFY2(boardGone >= 0, "the board never went");
        QSet<xcb_window_t> shown;
        for (int i = 0; i <= boardGone; ++i) {
            if (events[i].kind == XWindowWatch::stEvent::eMAP)
                shown.insert(events[i].window);
            else if (events[i].kind == XWindowWatch::stEvent::eUNMAP)
                shown.remove(events[i].window);
        }
        for (int i = boardGone + 1; i < events.size(); ++i) {
            QVERIFY2(
                events[i].kind != XWindowWatch::stEvent::eUNMAP || !shown.contains(events[i].window),
                qPrintable(QStringLiteral("left on the screen after the board: ") + describe(events[i], launched)));
        }
    }
};

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    TstStartFilm test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_startfilm.moc"
