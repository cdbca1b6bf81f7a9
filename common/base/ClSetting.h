#ifndef CLSETTING_H
#define CLSETTING_H

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

// Names of the two settings stores, filled by the start-up before the first read.
class ClSettingSetting
{
public:
    static ClSettingSetting* getInstance();

    // The names both programs keep their settings under. Never translated: the stores stay where they are.
    static constexpr const char* kOrganization = "TAVO";
    static constexpr const char* kApplication = "TAVO Orvane Suite";
    static constexpr const char* kPropertyList = "TAVOOrvaneSuite.plist"; // under the install root

    // Names both stores as the viewer and the settings tool share them: the user store of kOrganization and
    // kApplication, and the property list kPropertyList under the install root.
    void nameSuiteStores();

    // absolute false: the application's directory path followed directly by strPath (no separator added).
    void setPfile(QString strPath, bool bAbsolute);

    QString m_qstrOrganization;
    QString m_qstrApplication;
    QString m_qstrPfile;

private:
    ClSettingSetting() = default;
    Q_DISABLE_COPY(ClSettingSetting)
};

// Settings access: every call opens its own QSettings, does one thing and closes it.
// Scope 0 is the user store; scope 1 is the property-list file of ClSettingSetting.
class ClSetting
{
public:
    ClSetting() = default;
    virtual ~ClSetting() = default;

    virtual void setValue(QString strKey, QVariant value);
    virtual void setValue(QString strKey, QVariant value, QSettings::Scope eScope);
    virtual QVariant getValue(QString strKey, QVariant defValue = QVariant());
    virtual QVariant getValue(QString strKey, QSettings::Scope eScope, QVariant defValue = QVariant());
    virtual QVariant getSetValue(QString strKey, QVariant defValue);
    virtual QVariant getSetValue(QString strKey, QSettings::Scope eScope, QVariant defValue);
    virtual QStringList getChildGroupList(QString strGroup);
    virtual QStringList getChildGroupList(QString strGroup, QSettings::Scope eScope);
    virtual QStringList getChildKeyList(QString strGroup);
    virtual QStringList getChildKeyList(QString strGroup, QSettings::Scope eScope);
    virtual void setFormat(QSettings::Format eFormat);
    virtual void setScope(QSettings::Scope eScope);
    virtual void remove(QString strKey);
    virtual void remove(QString strKey, QSettings::Scope eScope);

protected:
    QSettings::Format m_eFormat = QSettings::NativeFormat;
    QSettings::Scope m_eScope = QSettings::UserScope;
};

#endif // CLSETTING_H
