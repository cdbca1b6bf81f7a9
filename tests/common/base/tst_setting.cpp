/*
 * Drives ClSetting and the store names of ClSettingSetting against INI files in a temporary folder
 * that useSettingsSandbox sets up once for the whole test case, with a user store and a separate
 * property-list file for system scope. init deletes both files before each test, so every test
 * starts with empty stores. Values are read back both through ClSetting and through a separate
 * QSettings on the file, so a test shows what the class returns and what it put on disk. Small
 * derived classes override the virtual setValue or getValue to count the calls the unscoped forms
 * make.
 */
#include "ClSetting.h"
#include "SettingsSandbox.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

// Settings through real INI files in a private configuration folder.
class TstSetting : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString userFile() const { return sandboxUserStore(m_dir.path()); }
    QString plistFile() const { return m_dir.path() + "/system.plist"; }

    // Reads a key straight from the file, as another process would.
    static QVariant fileValue(const QString& path, const QString& key)
    {
        QSettings s(path, QSettings::IniFormat);
        return s.value(key);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        useSettingsSandbox(m_dir.path(), plistFile());
    }

    void init()
    {
        QFile::remove(userFile());
        QFile::remove(plistFile());
    }

    void setAndGetUserScope()
    {
        ClSetting s;
        // Without setScope the writes go to the user store only, and the property-list file is
        // never created.
        s.setValue("env/RecPath", "/home/t/rec");
        QCOMPARE(s.getValue("env/RecPath", "x").toString(), QString("/home/t/rec"));
        QCOMPARE(fileValue(userFile(), "env/RecPath").toString(), QString("/home/t/rec"));
        // A missing key returns the given default.
        QCOMPARE(s.getValue("env/missing", 42).toInt(), 42);
        QVERIFY(!QFile::exists(plistFile()));
    }

    // clang-format off
    void getSetValue_data()
    {
        QTest::addColumn<QVariant>("stored");   // invalid: key absent
        QTest::addColumn<QVariant>("def");
        QTest::addColumn<QVariant>("expected"); // value returned
        QTest::addColumn<bool>("written");      // the default was written back
        // A missing key is returned and stored with the default, a different stored value is
        // returned and left alone, and an equal value is written again once.
        QTest::newRow("missing key stored with default") << QVariant() << QVariant(true) << QVariant(true) << true;
        QTest::newRow("other value untouched") << QVariant(7) << QVariant(3) << QVariant(7) << false;
        QTest::newRow("equal value rewritten") << QVariant(3) << QVariant(3) << QVariant(3) << true;
        // INI stores "3" as text: QVariant equality converts, so it counts as equal and is rewritten.
        QTest::newRow("equal after conversion") << QVariant("3") << QVariant(3) << QVariant("3") << true;
    }
    // clang-format on

    void getSetValue()
    {
        QFETCH(QVariant, stored);
        QFETCH(QVariant, def);
        QFETCH(QVariant, expected);
        QFETCH(bool, written);
        // Writes go through the virtual setValue, so counting them shows what getSetValue wrote back.
        struct Counting : ClSetting
        {
            int writes = 0;
            void setValue(QString k, QVariant v, QSettings::Scope sc) override
            {
                ++writes;
                ClSetting::setValue(k, v, sc);
            }
            using ClSetting::setValue;
        } s;
        // An invalid row value leaves the key absent; env/other is written so the file has another
        // key to keep.
        if (stored.isValid())
            s.setValue("env/key", stored);
        s.setValue("env/other", "keep");
        // Setup writes are not counted; only what getSetValue writes is.
        s.writes = 0;

        const QVariant got = s.getSetValue("env/key", def);
        QCOMPARE(got.toString(), expected.toString());
        QCOMPARE(s.writes, written ? 1 : 0);
        QCOMPARE(fileValue(userFile(), "env/key").toString(), expected.toString());
        // Writing env/key back must leave the other keys of the file as they were.
        QCOMPARE(fileValue(userFile(), "env/other").toString(), QString("keep"));
    }

    void scopeOneIsThePropertyListFile()
    {
        ClSetting s;
        // This routes the unscoped forms of this object to the property-list file; the second
        // ClSetting below, left at its default scope, sees nothing there unless it passes
        // SystemScope itself.
        s.setScope(QSettings::SystemScope);
        // The forms without a scope follow m_eScope.
        s.setValue("env/SRSDatasPath", "/data");
        QCOMPARE(s.getValue("env/SRSDatasPath", "").toString(), QString("/data"));
        QCOMPARE(s.getSetValue("env/other", 5).toInt(), 5);
        QCOMPARE(fileValue(plistFile(), "env/SRSDatasPath").toString(), QString("/data"));
        QCOMPARE(fileValue(plistFile(), "env/other").toInt(), 5);
        QVERIFY(!fileValue(userFile(), "env/SRSDatasPath").isValid());

        ClSetting user;
        QCOMPARE(user.getValue("env/SRSDatasPath", "none").toString(), QString("none"));
        QCOMPARE(user.getValue("env/SRSDatasPath", QSettings::SystemScope, "none").toString(), QString("/data"));
    }

    void derivedClassOverridingScopedFormChangesBoth()
    {
        struct Counting : ClSetting
        {
            int calls = 0;
            // Only the scoped getValue is overridden, yet the unscoped getValue and getSetValue
            // each reach it once through the virtual call, giving two calls.
            QVariant getValue(QString k, QSettings::Scope sc, QVariant d) override
            {
                ++calls;
                return ClSetting::getValue(k, sc, d);
            }
            using ClSetting::getValue;
        } s;
        s.getValue("a", 1);
        s.getSetValue("b", 2);
        QCOMPARE(s.calls, 2);
    }

    void childGroupsKeysAndRemove()
    {
        ClSetting s;
        s.setValue("Component/Setting/Rec/Size", 1);
        s.setValue("Component/Setting/Rec/Fps", 15);
        s.setValue("Component/Setting/Pen/Width", 3);
        s.setValue("Component/Setting/Top", "t");
        // Groups and keys come back sorted, not in the order written, and kept apart: Top is a key
        // of Component/Setting, while Pen and Rec are its groups.
        QCOMPARE(s.getChildGroupList("Component/Setting"), QStringList({"Pen", "Rec"}));
        QCOMPARE(s.getChildKeyList("Component/Setting/Rec"), QStringList({"Fps", "Size"}));
        QCOMPARE(s.getChildKeyList("Component/Setting"), QStringList({"Top"}));
        // Removing a group removes every key under it.
        s.remove("Component/Setting/Rec");
        QCOMPARE(s.getChildGroupList("Component/Setting"), QStringList({"Pen"}));
        QVERIFY(!s.getValue("Component/Setting/Rec/Size").isValid());
        QCOMPARE(s.getValue("Component/Setting/Pen/Width").toInt(), 3);
        s.remove("Component/Setting/Top");
        // Removing the last key leaves no child key.
        QVERIFY(s.getChildKeyList("Component/Setting").isEmpty());
    }

    // Both programs' stores, whatever language the program speaks: a translated name would move the settings.
    void suiteStoresKeepTheirNamesInEveryLanguage()
    {
        // Appends " (de)" to every source text and reports itself non-empty, so any translated
        // store name would change.
        struct Renaming : QTranslator
        {
            bool isEmpty() const override { return false; }
            QString translate(const char*, const char* source, const char*, int) const override
            {
                return QString::fromUtf8(source) + QStringLiteral(" (de)");
            }
        } renaming;
        QCoreApplication::installTranslator(&renaming);
        // A root under the temporary folder makes the expected property-list path known.
        qputenv("TAVO_OVS_ROOT", QFile::encodeName(m_dir.path() + "/root"));
        ClSettingSetting* names = ClSettingSetting::getInstance();
        names->nameSuiteStores();
        const QStringList got{names->m_qstrOrganization, names->m_qstrApplication, names->m_qstrPfile};
        // Translating the suite's name here proves the translator was active while nameSuiteStores
        // ran.
        const QString translated = QObject::tr("TAVO Orvane Suite");
        QCoreApplication::removeTranslator(&renaming);
        qunsetenv("TAVO_OVS_ROOT");
        // The sandbox names are set again, as nameSuiteStores replaced the ones the other tests
        // use.
        useSettingsSandbox(m_dir.path(), plistFile());
        QCOMPARE(translated, QStringLiteral("TAVO Orvane Suite (de)"));
        QCOMPARE(got, (QStringList{"TAVO", "TAVO Orvane Suite", m_dir.path() + "/root/TAVOOrvaneSuite.plist"}));
        // The user store is the organization folder with the application name plus ".conf" under
        // the configuration home.
        QCOMPARE(sandboxUserStore("/c"), QStringLiteral("/c/TAVO/TAVO Orvane Suite.conf"));
    }

    void setPfileRelativeRunsNamesTogether()
    {
        ClSettingSetting* names = ClSettingSetting::getInstance();
        const QString saved = names->m_qstrPfile;
        // With false the name is appended to applicationDirPath as it stands, no separator added;
        // with true it is kept unchanged.
        names->setPfile("x.plist", false);
        QCOMPARE(names->m_qstrPfile, QCoreApplication::applicationDirPath() + "x.plist");
        names->setPfile("/abs/x.plist", true);
        QCOMPARE(names->m_qstrPfile, QString("/abs/x.plist"));
        // The instance is shared by every test, so its earlier name is put back.
        names->m_qstrPfile = saved;
    }
};

QTEST_GUILESS_MAIN(TstSetting)
#include "tst_setting.moc"
