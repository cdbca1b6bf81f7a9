/*
 * Runs the viewer's start-up as one ordered sequence: settings identity, translation, the
 * single-copy check, logging, fonts and the splash, content folders, the monitor choice, then the
 * hub built on the chosen screen. The screens, the monitor question and the disk figures come
 * through replaceable functions, which by default read the real system. The hub is shown at once,
 * and a timer adds the side and bottom menus and the camera parts later. The board's page is held
 * back until the dial's first frame or the page-hold bound.
 */
#include "OVS_Application.h"

#include "ClEventProc.h"
#include "ClInputEvent.h"
#include "ClLogger.h"
#include "ClSetting.h"
#include "ClSpread.h"
#include "ClWidgetDiskWarning.h"
#include "ClWindowKeeper.h"
#include "CmnFunction.h"
#include "DiskSpaceCheck.h"
#include "OvsPaths.h"
#include "OvsProcess.h"
#include "QmlTypes.h"
#include "SettingKeys.h"
#include "TextFloor.h"
#include "TvDialView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <QQuickItem>
#include <QScreen>
#include <QTimer>

namespace {
// An index of -1, when the primary is not among the screens, becomes 0.
QList<QRect> systemScreens(int* primary)
{
    QList<QRect> geometries;
    const QList<QScreen*> screens = QGuiApplication::screens();
    *primary = qMax(0, screens.indexOf(QGuiApplication::primaryScreen()));
    for (QScreen* screen : screens)
        geometries << screen->geometry();
    return geometries;
}
} // namespace

// The three sources default to the real screens, the real question box and the content root's
// disk; the setters replace them.
OVS_Application::OVS_Application(PartsFactory parts, QObject* parent)
    : AbsPMApplication(parent)
    , m_makeParts(std::move(parts))
    , m_screens(systemScreens)
    , m_prompt(askMonitor)
    , m_disk([] { return readDiskFigures(getFolderPathPXG()); })
{
}

OVS_Application::~OVS_Application()
{
    // Runs however the start ended, also after a refused start, because main deletes the object
    // then too.
    ClSetting().setValue(SettingKeys::kUvcStream.name(), false);
}

int OVS_Application::startup_sequence()
{
    // The stores are named and the catalogues installed before the first setting or translated
    // text below.
    supportedAppSetting();
    supportLocalize();
    // Before the log rotates: a refused copy must leave the running copy's log files alone.
    if (!supportedAppCheck(QString::fromLatin1(kFamilyKey)))
        return -1;
    ClLogger::getInstance()->setup();
    qInstallMessageHandler(ClLogger::appMessageHandler);
    killProcess(QStringLiteral("TAVO_CRS_Reporting"));

    // Set after the catalogues are installed, so the name is translated.
    QCoreApplication::setApplicationName(QObject::tr("TAVO Orvane Suite"));
    const QString root = ovsRootPath();
    for (const QString& sub : {QString(), QStringLiteral("/plugins"), QStringLiteral("/plugins/imageformats"),
                               QStringLiteral("/plugins/phonon_backend")})
        QCoreApplication::addLibraryPath(root + sub);
    QApplication::setFont(QFont(QStringLiteral("Arial"), 10));
    // The viewer's boxes (questions, warnings, the free-space dialog) at the text floor, as its windows' texts.
    QFont boxFont(QStringLiteral("Arial"));
    boxFont.setPixelSize(kTextFloorPx);
    QApplication::setFont(boxFont, "QDialog");
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icon/icon")));
    // The splash also becomes the parent of the monitor question below.
    showSpread();

    QString strSetting;
    const QString strFallback = prepareContentFolders(&strSetting);

    // On failure the splash stays up until this object is deleted; the base destructor deletes it.
    if (!funcMonitorSelection())
        return -1;
    if (!createObjects())
        return -1;
    hideSpread();

    // The disk warning blocks before any window shows, but the folder box does not.
    warnIfShortOfSpace();
    if (!strFallback.isEmpty())
        showFolderFallback(strSetting, strFallback);

    // At its place from the first frame on: where it rests once the side and bottom menus have come.
    m_pHub->keeper()->placeDialAtRest();
    // The page's web engine holds the GUI thread for a long while when it starts: it waits until the dial has
    // drawn, or for its bound when the dial never does.
    holdPage(true);
    // If no frame ever comes, this releases the page after kPageHoldMs (10 s).
    QTimer::singleShot(kPageHoldMs, this, [this] { holdPage(false); });
    // frameSwapped may come from the render thread: several can be queued before the first is handled.
    auto firstFrame = std::make_shared<QMetaObject::Connection>();
    *firstFrame = connect(m_pHub, &QQuickWindow::frameSwapped, this, [this, firstFrame] {
        // Copies of the lambda that were already queued find the connection emptied and do
        // nothing.
        if (!*firstFrame)
            return;
        disconnect(*firstFrame);
        *firstFrame = QMetaObject::Connection();
        qInfo("PixmoorGlint: the dial is shown");
        // Whichever of this and the bound timer comes later sets the same value again.
        holdPage(false);
    });
    // The board first, so that the desktop gives it the focus; the dial follows it onto the screen.
    m_pHub->ShowDrawing();
    m_pHub->keeper()->show(m_pHub);
    QTimer::singleShot(kAfterInitMs, this, &OVS_Application::slotAfterInit);
    ClEventProc::getInstance()->addObject(this, eTAVO_EVENT_INPUT);
    return 0;
}

void OVS_Application::holdPage(bool bHold)
{
    // Nothing happens before the hub exists or while the board's QML has no root object yet.
    QQuickView* board = m_pHub ? m_pHub->window(AbsDialParts::eWIN_DRAWING) : nullptr;
    if (board && board->rootObject())
        board->rootObject()->setProperty("holdPage", bHold);
}

bool OVS_Application::warnIfShortOfSpace()
{
    if (!isDiskSpaceShort(m_disk()))
        return false;
    auto* warning = new ClWidgetDiskWarning;
    warning->setModal(true);
    warning->setWindowFlags(warning->windowFlags() | Qt::WindowStaysOnTopHint);
    warning->setWindowTitle(QObject::tr("TAVO Orvane Suite"));
    warning->exec();
    // exec returns only when the user closes the warning.
    delete warning;
    return true;
}

QMessageBox* OVS_Application::showFolderFallback(const QString& strSetting, const QString& strFolder)
{
    auto* box = new QMessageBox(QMessageBox::Warning, QObject::tr("TAVO Orvane Suite"),
                                QObject::tr("The save folder in the settings cannot be used:\n%1\n\nCaptures and "
                                            "recordings are saved in:\n%2")
                                    .arg(QDir::toNativeSeparators(strSetting), QDir::toNativeSeparators(strFolder)),
                                QMessageBox::Ok);
    // Like the other save warnings: the lesson goes on while it is open.
    box->setAttribute(Qt::WA_DeleteOnClose);
    // With WA_DeleteOnClose the box deletes itself when closed, so the returned pointer is good
    // only until then.
    box->setWindowModality(Qt::NonModal);
    box->setWindowFlags(box->windowFlags() | Qt::WindowStaysOnTopHint);
    box->show();
    box->raise();
    return box;
}

QString OVS_Application::prepareContentFolders(QString* pSetting)
{
    const QString strFallback = createFolderPXG(pSetting);
    copyDefaultBackground();
    // Separators are made forward and a trailing slash added, e.g. "a\b" becomes "a/b/", so the
    // file name can be appended.
    QString background = getFolderPathMyBackground(true).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!background.endsWith(QLatin1Char('/')))
        background += QLatin1Char('/');
    if (!QFile::exists(background + QStringLiteral("favoriteBG.fvl"))) {
        writeFavoriteBGList({QObject::tr("default/Background_grid.png"), QObject::tr("default/Background_line.png"),
                             QObject::tr("default/Background_graph.png"), QObject::tr("default/WritingPaper.jpg")});
        copyDefaultBackground();
    }
    return strFallback;
}

void OVS_Application::showSpread()
{
    AbsPMApplication::showSpread();
}

int OVS_Application::askMonitor(QWidget* parent)
{
    QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(),
                    QObject::tr("Select the monitor you want to display this application."),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Yes);
    box.button(QMessageBox::Yes)->setText(QObject::tr("Primary monitor"));
    box.button(QMessageBox::No)->setText(QObject::tr("Secondary monitor"));
    // The Cancel button is hidden, so any result other than Yes or No means the dialog was closed
    // some other way.
    box.button(QMessageBox::Cancel)->hide();
    box.setModal(true);
    return box.exec();
}

QRect OVS_Application::chosenScreen(const QList<QRect>& geometries, int primary, bool bUsePrimary)
{
    if (geometries.isEmpty())
        return QRect();
    const int n = geometries.size();
    // Example: three screens, primary 2, secondary asked: (2 + 1) % 3 gives screen 0. With one
    // screen the primary is used whatever was asked.
    return bUsePrimary || n < 2 ? geometries.value(primary) : geometries.value((primary + 1) % n);
}

bool OVS_Application::funcMonitorSelection()
{
    m_bUsePrimary = true;
    int primary = 0;
    const QList<QRect> geometries = m_screens(&primary);
    // With one screen or none, no question is asked and the setting is left as it is.
    if (geometries.size() >= 2) {
        const int answer = m_prompt(m_pSpread);
        if (answer == QMessageBox::No) {
            ClSetting().setValue(SettingKeys::kUsePrimaryMonitor.name(), false);
            m_bUsePrimary = false;
        } else if (answer == QMessageBox::Yes) {
            ClSetting().setValue(SettingKeys::kUsePrimaryMonitor.name(), true);
        } else {
            // A dismissed question ends the start with no error text, so main shows no message.
            return false;
        }
    }
    const QRect screen = chosenScreen(geometries, primary, m_bUsePrimary);
    // The chosen screen's corner becomes the origin returned by origin().
    m_nX = screen.x();
    m_nY = screen.y();
    return true;
}

bool OVS_Application::createObjects()
{
    registerQmlTypes();
    const QString skin = readSetting(SettingKeys::kDialSkin).toString();
    // The hub takes over the parts made by the factory.
    m_pHub = new TvDialView(m_makeParts());
    m_pHub->keeper()->setUpDial();
    m_pHub->keeper()->holdForBoard();
    const bool bSkin = skin == QLatin1String(SettingKeys::kDialSkinLayout);
    m_pHub->setSource(TvDialView::qmlUrl(bSkin ? QStringLiteral("qrc:qml/DialMenuSkin.qml")
                                               : QStringLiteral("qrc:qml/DialMenu.qml")));
    // Connected before the emit below; the QRect is passed wrapped in a QVariant.
    connect(this, SIGNAL(sigScreenInfo(QVariant)), m_pHub, SLOT(slotScreenInfo(QVariant)));
    m_pHub->initialize();
    int primary = 0;
    const QList<QRect> geometries = m_screens(&primary);
    // With no screen the hub gets no screen information.
    if (!geometries.isEmpty())
        emit sigScreenInfo(chosenScreen(geometries, primary, m_bUsePrimary));
    // The first mask is scaled to the screen like every later one.
    m_pHub->applyMask(TvDialView::maskPicture(skin, false));
    return true;
}

void OVS_Application::slotAfterInit()
{
    // Does nothing once releaseHub has run.
    if (!m_pHub)
        return;
    m_pHub->initSideView();
    m_pHub->ShowMenu();
    m_pHub->initBtmView();
    m_pHub->ShowBottm();
    // The dial at its place beside the side menu and above the bottom menu, which the start gave it already.
    m_pHub->slotReqSideCmd(QStringLiteral("sideMenu"));
    m_pHub->initCameraSet();
    m_pHub->initCameraCtrl();
    m_pHub->setDefaultMode();
}

void OVS_Application::releaseHub()
{
    delete m_pHub;
    m_pHub = nullptr;
}
