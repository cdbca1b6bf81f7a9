#ifndef OVS_APPLICATION_H
#define OVS_APPLICATION_H

#include "AbsPMApplication.h"
#include "DiskSpaceCheck.h"

#include <QList>
#include <QRect>
#include <QVariant>

#include <functional>
#include <memory>

class AbsDialParts;
class QMessageBox;
class TvDialView;

// The viewer's application object: runs the start-up in order, builds the hub on the chosen screen and, three
// seconds later, the rest of the windows. GUI thread only.
class OVS_Application : public AbsPMApplication
{
    Q_OBJECT

public:
    static constexpr int kAfterInitMs = 3000;
    // The longest the page waits for the dial's first frame.
    static constexpr int kPageHoldMs = 10000;
    static constexpr const char* kFamilyKey = "Pixmoor Family";

    // The screens as (geometries, index of the primary); the choice between the primary and the secondary
    // screen: QMessageBox::Yes, QMessageBox::No, anything else for a dismissed dialog.
    using ScreenSource = std::function<QList<QRect>(int* primary)>;
    using MonitorPrompt = std::function<int(QWidget* parent)>;
    using PartsFactory = std::function<std::unique_ptr<AbsDialParts>()>;
    // The figures of the content root's volume.
    using DiskSource = std::function<stDiskFigures()>;

    explicit OVS_Application(PartsFactory parts, QObject* parent = nullptr);
    ~OVS_Application() override;

    int startup_sequence() override;
    void showSpread() override;
    bool createObjects() override;
    bool funcMonitorSelection();

    void setScreenSource(ScreenSource source) { m_screens = std::move(source); }
    void setMonitorPrompt(MonitorPrompt prompt) { m_prompt = std::move(prompt); }
    void setDiskSource(DiskSource source) { m_disk = std::move(source); }
    // Short of space: runs the modal free-space warning until the user closes it. True when it was shown.
    bool warnIfShortOfSpace();

    TvDialView* hub() const { return m_pHub; }
    QPoint origin() const { return QPoint(m_nX, m_nY); }
    // Deletes the hub (and with it the recording component) after the event loop has ended.
    void releaseHub();

    // The screen the windows go to: the primary, or the one after it in index order, wrapping around.
    static QRect chosenScreen(const QList<QRect>& geometries, int primary, bool bUsePrimary);
    // The content folders, the default backgrounds and, when it does not exist yet, "favoriteBG.fvl". Returns
    // the record folder used instead of the save-folder setting when that cannot be used (pSetting: its path).
    static QString prepareContentFolders(QString* pSetting = nullptr);
    // Tells the teacher, without blocking, that the save-folder setting cannot be used and where the files go.
    static QMessageBox* showFolderFallback(const QString& strSetting, const QString& strFolder);
    static int askMonitor(QWidget* parent);

signals:
    void sigScreenInfo(QVariant rect);

private slots:
    void slotAfterInit();

private:
    // Holds the board's web engine back, or lets it start.
    void holdPage(bool bHold);

    PartsFactory m_makeParts;
    ScreenSource m_screens;
    MonitorPrompt m_prompt;
    DiskSource m_disk;
    TvDialView* m_pHub = nullptr;
    int m_nX = 0;
    int m_nY = 0;
    bool m_bUsePrimary = true;
};

#endif // OVS_APPLICATION_H
