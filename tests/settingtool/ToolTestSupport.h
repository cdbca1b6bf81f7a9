#ifndef TOOLTESTSUPPORT_H
#define TOOLTESTSUPPORT_H

// Shared by the settings tool's tests: a private home, settings store and install root; a platform that answers
// the folder chooser and the message boxes and records what was shown; a watch for connection warnings.

#include "AbsToolPlatform.h"
#include "ClMsgBox.h"
#include "ClPXGSettingTool.h"
#include "ClSetting.h"
#include "OvsPaths.h"
#include "SettingsSandbox.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

struct stShownBox
{
    QMessageBox::Icon eIcon = QMessageBox::NoIcon;
    QString strText;
    QString strTitle;
    QWidget* pParent = nullptr;
    QList<QMessageBox::StandardButton> lstValue;
    QMessageBox::StandardButton eDefault = QMessageBox::NoButton;
    QMap<QMessageBox::StandardButton, QString> mapText;
};

// Records each box and answers with the next queued value (NoButton when none is queued).
class FakeToolPlatform : public AbsToolPlatform
{
public:
    FakeToolPlatform() { AbsToolPlatform::install(this); }
    ~FakeToolPlatform() override { AbsToolPlatform::install(nullptr); }

    QString chooseFolder(QWidget* pParent, const QString& strCaption, const QString& strStart) override
    {
        ++nChooser;
        pChooserParent = pParent;
        strChooserCaption = strCaption;
        strChooserStart = strStart;
        return strFolderAnswer;
    }

    QMessageBox::StandardButton runBox(ClMsgBox& box) override
    {
        stShownBox shown;
        shown.eIcon = box.box().icon();
        shown.strText = box.box().text();
        shown.strTitle = box.box().windowTitle();
        shown.pParent = box.box().parentWidget();
        shown.lstValue = box.values();
        shown.eDefault = box.defaultValue();
        for (QAbstractButton* pButton : box.box().buttons())
            shown.mapText.insert(box.valueOf(pButton), pButton->text());
        lstBox.append(shown);
        return lstAnswer.isEmpty() ? QMessageBox::NoButton : lstAnswer.takeFirst();
    }

    bool openPath(const QString& strPath) override
    {
        lstOpened.append(strPath);
        return true;
    }

    QString strFolderAnswer;
    int nChooser = 0;
    QWidget* pChooserParent = nullptr;
    QString strChooserCaption;
    QString strChooserStart;
    QList<QMessageBox::StandardButton> lstAnswer;
    QList<stShownBox> lstBox;
    QStringList lstOpened;
};

// A private settings store (fixed for the process, as QSettings reads its folder once), a home folder and an
// install root that every test can empty again.
class ToolTestEnv
{
public:
    // Before anything opens a QSettings.
    void setUp()
    {
        QVERIFY(m_dir.isValid());
        qputenv("TAVO_OVS_ROOT", QFile::encodeName(root()));
        // The property list where the tool keeps it: under the install root.
        useSettingsSandbox(m_dir.path() + "/config", ovsPath(QString::fromLatin1(ClSettingSetting::kPropertyList)));
        reset();
    }

    // Empty home, root and settings.
    void reset()
    {
        QDir(home()).removeRecursively();
        QDir(root()).removeRecursively();
        QDir(work()).removeRecursively();
        QDir().mkpath(home());
        QDir().mkpath(root());
        QDir().mkpath(work());
        qputenv("HOME", QFile::encodeName(home()));
        ClSetting().remove(QStringLiteral("env"));
        ClSetting().remove(QStringLiteral("env"), QSettings::SystemScope);
    }

    QString home() const { return m_dir.path() + "/home"; }
    QString root() const { return m_dir.path() + "/root"; }
    // Scratch folders of a test.
    QString work() const { return m_dir.path() + "/work"; }

    static void writeFile(const QString& strPath, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(strPath).path());
        QFile file(strPath);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), qint64(bytes.size()));
    }
    static QByteArray readFile(const QString& strPath)
    {
        QFile file(strPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Every entry under a folder, relative, sorted.
    static QStringList tree(const QString& strFolder)
    {
        QStringList lstEntry;
        QDirIterator it(strFolder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            lstEntry.append(QDir(strFolder).relativeFilePath(it.next()));
        lstEntry.sort();
        return lstEntry;
    }

private:
    QTemporaryDir m_dir;
};

// Fails a test that caused a "QObject::connect" warning.
class ConnectWatch
{
public:
    static void install() { s_previous = qInstallMessageHandler(&ConnectWatch::handler); }
    static bool seen() { return s_bSeen; }

private:
    static void handler(QtMsgType eType, const QMessageLogContext& context, const QString& strText)
    {
        if (strText.contains(QLatin1String("QObject::connect")))
            s_bSeen = true;
        if (s_previous)
            s_previous(eType, context, strText);
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline bool s_bSeen = false;
};

// The dialog of a test over the private environment, with the answering platform installed.
struct ToolFixture
{
    ToolTestEnv env;
    std::unique_ptr<FakeToolPlatform> pPlatform;
    std::unique_ptr<ClPXGSettingTool> pTool;

    void initCase()
    {
        ConnectWatch::install();
        env.setUp();
    }
    void initTest()
    {
        env.reset();
        pPlatform = std::make_unique<FakeToolPlatform>();
    }
    void cleanupTest()
    {
        pTool.reset();
        pPlatform.reset();
        QVERIFY(!ConnectWatch::seen());
    }
    void open(bool bShow)
    {
        pTool = std::make_unique<ClPXGSettingTool>();
        if (!bShow)
            return;
        pTool->show();
        QVERIFY(QTest::qWaitForWindowExposed(pTool.get()));
    }
};

#endif // TOOLTESTSUPPORT_H
