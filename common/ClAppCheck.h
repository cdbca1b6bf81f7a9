#ifndef CLAPPCHECK_H
#define CLAPPCHECK_H

#include <QObject>
#include <QString>

class QSharedMemory;

// Refuses a second running copy: claims a one-byte shared-memory segment named by a key and holds it while the
// object lives.
class ClAppCheck : public QObject
{
    Q_OBJECT
public:
    enum emEXIST {
        eNOT_EXIST = 0,   // the segment was claimed
        eEXIST = 1,       // another copy holds the key
        eOTHER_USER = 2,  // another user runs the program
        eINIT_FAILED = 3, // the check could not be set up
    };

    explicit ClAppCheck(QString strName = QString(), QObject* parent = nullptr);
    ~ClAppCheck() override;

    virtual int doIExist(QString strKey);
    virtual int doIExistQDR();

    // The message for a code in the language of the default locale, %1 replaced by the program name.
    QString getErrorStringDef(ClAppCheck::emEXIST eCode);

private:
    QString m_qstrName;
    QSharedMemory* m_pclSharedMemory = nullptr;
};

#endif // CLAPPCHECK_H
