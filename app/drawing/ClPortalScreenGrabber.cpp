#include "ClPortalScreenGrabber.h"

#include "ClSetting.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>

const char* const ClPortalScreenGrabber::kTokenKey = "env/screencast_token";

namespace {

constexpr int kFirstFrameMs = 5000;
// A screen cast nobody asked for a picture for this long is stopped (only when it can restart without a question).
constexpr int kIdleMs = 30000;

// Flips a flag for the life of the guard: a grab never runs inside another one's wait.
class BusyGuard
{
public:
    explicit BusyGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~BusyGuard() { m_flag = false; }
private:
    bool& m_flag;
};

QSize screenSize(QWindow* on)
{
    QScreen* screen = on ? on->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

// The portal hands over a file of its own; one it left in a temporary folder is ours to remove.
void removeHandedOver(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    const QStringList temporary{QDir::tempPath(), QStringLiteral("/tmp"),
                                QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)};
    for (const QString& t : temporary) {
        if (!t.isEmpty() && QDir(folder) == QDir(t)) {
            QFile::remove(path);
            return;
        }
    }
}

} // namespace

ClPortalScreenGrabber::ClPortalScreenGrabber(QDBusConnection bus, ClScreenCastSession::Timeouts timeouts)
    : m_bus(std::move(bus))
    , m_timeouts(timeouts)
{
    m_idle.setSingleShot(true);
    m_idle.setInterval(kIdleMs);
    QObject::connect(&m_idle, &QTimer::timeout, [this] {
        if (!m_bBusy && m_pSession && !m_pSession->restoreToken().isEmpty())
            stopCast();
    });
}

ClPortalScreenGrabber::~ClPortalScreenGrabber()
{
    stopCast();
}

bool ClPortalScreenGrabber::isWaylandSession()
{
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || qEnvironmentVariable("XDG_SESSION_TYPE").compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0;
}

QPixmap ClPortalScreenGrabber::cut(const QImage& full, const QSize& screen, int x, int y, int w, int h)
{
    if (full.isNull() || w <= 0 || h <= 0)
        return QPixmap();
    // The picture is in the output's pixels; the request is in the screen's coordinates.
    const QSize logical = screen.isValid() ? screen : full.size();
    const qreal sx = qreal(full.width()) / logical.width();
    const qreal sy = qreal(full.height()) / logical.height();
    const QRect part = QRect(qRound(x * sx), qRound(y * sy), qRound(w * sx), qRound(h * sy)) & full.rect();
    if (part.isEmpty())
        return QPixmap();
    QImage picture = part == full.rect() ? full : full.copy(part);
    if (picture.size() != QSize(w, h))
        picture = picture.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return QPixmap::fromImage(picture);
}

QPixmap ClPortalScreenGrabber::grab(QWindow* on, WId, int x, int y, int w, int h)
{
    if (m_bBusy || w <= 0 || h <= 0)
        return QPixmap();
    BusyGuard busy(m_bBusy);
    // A running screen cast already shows the screen: no second question.
    QImage full = m_pSession && !m_stream.ended() ? m_stream.newest() : QImage();
    if (full.isNull())
        full = screenshot();
    return cut(full, screenSize(on), x, y, w, h);
}

QPixmap ClPortalScreenGrabber::grabFrame(QWindow* on, WId, int x, int y, int w, int h)
{
    if (m_bBusy || w <= 0 || h <= 0)
        return QPixmap();
    BusyGuard busy(m_bBusy);
    const QImage full = castFrame();
    m_idle.start();
    return cut(full, screenSize(on), x, y, w, h);
}

QImage ClPortalScreenGrabber::screenshot()
{
    if (m_bShotDenied)
        return QImage();
    const QString iface = QStringLiteral("org.freedesktop.portal.Screenshot");
    if (ClPortalRequest::version(m_bus, iface) == 0) {
        qWarning() << "Screen capture: no xdg-desktop-portal Screenshot interface on the session bus;"
                      " a Wayland session cannot be captured without it";
        m_bShotDenied = true;
        return QImage();
    }
    const QVariantMap options{{QStringLiteral("modal"), true}, {QStringLiteral("interactive"), false}};
    const ClPortalRequest::Reply r =
        ClPortalRequest::call(m_bus, iface, QStringLiteral("Screenshot"), {QString()}, options, m_timeouts.askMs);
    if (r.result == ClPortalRequest::eREFUSED) {
        qWarning() << "Screen capture: the screenshot was refused; no capture is made in this run";
        m_bShotDenied = true;
        return QImage();
    }
    if (r.result != ClPortalRequest::eOK) {
        qWarning() << "Screen capture: the screenshot portal failed:" << r.error;
        return QImage();
    }
    const QString path = QUrl(r.results.value(QStringLiteral("uri")).toString()).toLocalFile();
    const QImage picture(path);
    if (!path.isEmpty())
        removeHandedOver(path);
    if (picture.isNull())
        qWarning() << "Screen capture: the screenshot portal gave no readable picture" << path;
    return picture.convertToFormat(QImage::Format_RGB32);
}

QImage ClPortalScreenGrabber::castFrame()
{
    if (m_pSession && m_stream.ended()) {
        qWarning() << "Screen cast: the stream has ended";
        stopCast();
    }
    if (!m_pSession && !startCast())
        return QImage();
    QImage frame = m_stream.newest();
    if (frame.isNull() && m_stream.waitForFrame(kFirstFrameMs))
        frame = m_stream.newest();
    return frame;
}

bool ClPortalScreenGrabber::startCast()
{
    if (m_bCastDenied)
        return false;
    ClSetting setting;
    const QString token = setting.getValue(QLatin1String(kTokenKey)).toString();
    // Without a token the portal asks; once a run is enough.
    if (token.isEmpty() && m_bCastAsked) {
        m_bCastDenied = true;
        qWarning() << "Screen cast: not asking for the screen again in this run";
        return false;
    }
    m_bCastAsked = m_bCastAsked || token.isEmpty();
    auto session = std::make_unique<ClScreenCastSession>(m_bus);
    const ClPortalRequest::eResult result = session->open(token, m_timeouts);
    if (result != ClPortalRequest::eOK) {
        m_bCastDenied = true;
        if (result == ClPortalRequest::eREFUSED)
            qWarning() << "Screen cast: the user refused to share the screen; no recording or scroll picture"
                          " of a Wayland session is made in this run";
        else
            qWarning() << "Screen cast: cannot share the screen through xdg-desktop-portal:" << session->error();
        return false;
    }
    m_bCastAsked = true;
    if (session->restoreToken().isEmpty())
        setting.remove(QLatin1String(kTokenKey));
    else
        setting.setValue(QLatin1String(kTokenKey), session->restoreToken());
    if (!m_stream.start(session->takeRemote(), session->node()) || !m_stream.waitForFrame(kFirstFrameMs)) {
        qWarning() << "Screen cast: PipeWire gave no picture of the screen";
        m_stream.stop();
        m_bCastDenied = true;
        return false;
    }
    m_pSession = std::move(session);
    return true;
}

void ClPortalScreenGrabber::stopCast()
{
    m_idle.stop();
    m_stream.stop();
    m_pSession.reset();
}
