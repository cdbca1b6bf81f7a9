#ifndef CLREPLYV2_H
#define CLREPLYV2_H

#include <QByteArray>
#include <QDataStream>
#include <QString>

class ClUsbCmdV2;

// The 64-byte reply record of a version 2 exchange and the read exchange the reply readers share.
// Reply layout (little-endian): type 0, reserved 1, code 2-3, length 8-11, reply slot i at 16 + 8i.
class ClReplyV2
{
public:
    static constexpr int kRecordSize = 64;
    static constexpr int kTextBytes = 24;

    // Steps of every reader: the record starts with the compact form of image, the presenter (the stream's
    // device) replaces it with the reply. Returns the presenter's count; the stream's status is Ok again
    // unless writing the request failed.
    ClReplyV2(QDataStream& stream, const ClUsbCmdV2& image, QByteArray* payload = nullptr);

    qint64 count() const { return replyCount; }
    quint16 code() const;
    quint32 param(int i) const;         // reply parameter i: the low 4 bytes of slot i
    quint64 slot(int i) const;          // reply slot i, all 8 bytes
    QByteArray textBytes() const;       // the low 4 bytes of slots 0 to 5, in order
    QByteArray paramBytes(int i) const; // the 4 bytes of reply parameter i

    // Bytes up to, not including, the first zero byte, as UTF-8.
    static QString textUpToNul(const QByteArray& bytes);

private:
    unsigned char record[kRecordSize] = {};
    qint64 replyCount = 0;
};

#endif // CLREPLYV2_H
