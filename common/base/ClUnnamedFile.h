#ifndef CLUNNAMEDFILE_H
#define CLUNNAMEDFILE_H

#include <QFile>
#include <QString>

// A new file that nobody sees before its owner publishes it: made without a name in the folder of the name wanted
// where the file system allows (O_TMPFILE), it gets its name only then. Its name is the next free one for the name
// wanted (nextFreeName): the one that was free when it was opened, or the next free one when another file took that
// meanwhile; never a file that is there. Where no file can be made without a name, the owner chooses: the next free
// name taken at once (an exclusive create), or a temporary name beside it until the file is published (a rename that
// replaces nothing). Written unbuffered, so a failed write is seen at once. One thread.
class ClUnnamedFile
{
public:
    // Where no file can be made without a name.
    enum eElsewhere {
        eNAME_AT_ONCE,   // the next free name, taken when the file is made
        eTEMPORARY_NAME, // a hidden temporary name in the same folder until the file is published
    };

    ClUnnamedFile() = default;
    ClUnnamedFile(const ClUnnamedFile&) = delete;
    ClUnnamedFile& operator=(const ClUnnamedFile&) = delete;
    // Closes the file as close() does.
    ~ClUnnamedFile();

    // Makes a new file for writing for the name wanted; a file still open is closed first. False when none can be
    // made in its folder.
    bool open(const QString& strWanted, eElsewhere eElse);
    bool isOpen() const { return m_file.isOpen(); }
    // The open file, for writing (positioned writes may use its handle).
    QFile& file() { return m_file; }
    const QFile& file() const { return m_file; }
    // True once the file has its name.
    bool isNamed() const { return isOpen() && m_kind == eNAMED; }
    // The name it has, or the free one it is to get; empty when no file is open.
    QString name() const { return m_name; }
    // Gives the file its name; true once it has one (at once when it has one already).
    bool publish();
    // True when the file had its name and has none any more (its folder was removed).
    bool nameLost() const;
    // Closes the file: a named file stays, one without a name goes.
    void close();
    // Closes the file and removes it, named or not.
    void discard();

private:
    enum eKind { eUNNAMED, eTEMPORARY, eNAMED };
    bool openUnnamed(const QString& strFolder);
    bool openNamed(const QString& strWanted);
    bool openTemporary(const QString& strWanted);
    // Links or renames the file to strName without replacing a file there; errno EEXIST when one is.
    bool placeAt(const QString& strName) const;
    void reset();

    QFile m_file;
    eKind m_kind = eUNNAMED;
    QString m_wanted;
    QString m_name;
    // The temporary name while the file is eTEMPORARY.
    QString m_temporary;
};

#endif // CLUNNAMEDFILE_H
