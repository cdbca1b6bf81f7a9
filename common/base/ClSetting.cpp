/*
 * Opens a fresh QSettings for every read, write, listing or removal, and names it from the shared
 * ClSettingSetting singleton. Each one-argument overload uses the object's stored scope, while the
 * overloads that take a scope choose the store per call. nameSuiteStores must run before the first
 * access, or the stores open with empty names.
 */
#include "ClSetting.h"

#include "OvsPaths.h"

#include <QCoreApplication>
#include <memory>

ClSettingSetting* ClSettingSetting::getInstance()
{
    // Function-local static, built on the first call and shared by every ClSetting.
    static ClSettingSetting l_instance;
    return &l_instance;
}

void ClSettingSetting::nameSuiteStores()
{
    m_qstrOrganization = QString::fromLatin1(kOrganization);
    m_qstrApplication = QString::fromLatin1(kApplication);
    // The property list sits under the install root, so its path is absolute and the application's
    // folder is not put in front of it.
    setPfile(ovsPath(QString::fromLatin1(kPropertyList)), true);
}

void ClSettingSetting::setPfile(QString strPath, bool bAbsolute)
{
    if (bAbsolute)
        m_qstrPfile = strPath;
    else
        m_qstrPfile = QCoreApplication::applicationDirPath() + strPath;
}

namespace {

// Scope 1 is the property-list file by name, never the platform's system scope.
std::unique_ptr<QSettings> openStore(QSettings::Format eFormat, QSettings::Scope eScope)
{
    const ClSettingSetting* names = ClSettingSetting::getInstance();
    if (eScope == QSettings::SystemScope)
        return std::make_unique<QSettings>(names->m_qstrPfile, eFormat);
    // Every other scope goes to the organization and application store of that scope.
    return std::make_unique<QSettings>(eFormat, eScope, names->m_qstrOrganization, names->m_qstrApplication);
}

} // namespace

void ClSetting::setValue(QString strKey, QVariant value)
{
    setValue(strKey, value, m_eScope);
}

void ClSetting::setValue(QString strKey, QVariant value, QSettings::Scope eScope)
{
    auto store = openStore(m_eFormat, eScope);
    // The store is destroyed on return, and that writes the value out before the next call opens
    // its own store.
    store->setValue(strKey, value);
}

QVariant ClSetting::getValue(QString strKey, QVariant defValue)
{
    return getValue(strKey, m_eScope, defValue);
}

QVariant ClSetting::getValue(QString strKey, QSettings::Scope eScope, QVariant defValue)
{
    auto store = openStore(m_eFormat, eScope);
    return store->value(strKey, defValue);
}

QVariant ClSetting::getSetValue(QString strKey, QVariant defValue)
{
    return getSetValue(strKey, m_eScope, defValue);
}

QVariant ClSetting::getSetValue(QString strKey, QSettings::Scope eScope, QVariant defValue)
{
    const QVariant value = getValue(strKey, eScope, defValue);
    // Writes the default back when the read returned it, so a missing key gets created. Example:
    // key absent, default 5, so it reads 5, stores 5 and returns 5. A stored value equal to the
    // default is rewritten unchanged.
    if (defValue == value)
        setValue(strKey, defValue, eScope);
    return value;
}

QStringList ClSetting::getChildGroupList(QString strGroup)
{
    return getChildGroupList(strGroup, m_eScope);
}

QStringList ClSetting::getChildGroupList(QString strGroup, QSettings::Scope eScope)
{
    auto store = openStore(m_eFormat, eScope);
    // The group is entered only on this short-lived store, so no group stays open for later calls.
    store->beginGroup(strGroup);
    return store->childGroups();
}

QStringList ClSetting::getChildKeyList(QString strGroup)
{
    return getChildKeyList(strGroup, m_eScope);
}

QStringList ClSetting::getChildKeyList(QString strGroup, QSettings::Scope eScope)
{
    auto store = openStore(m_eFormat, eScope);
    store->beginGroup(strGroup);
    return store->childKeys();
}

void ClSetting::setFormat(QSettings::Format eFormat)
{
    // Affects only stores opened by later calls of this object; stores already written keep their
    // format.
    m_eFormat = eFormat;
}

void ClSetting::setScope(QSettings::Scope eScope)
{
    m_eScope = eScope;
}

void ClSetting::remove(QString strKey)
{
    remove(strKey, m_eScope);
}

void ClSetting::remove(QString strKey, QSettings::Scope eScope)
{
    auto store = openStore(m_eFormat, eScope);
    store->remove(strKey);
}
