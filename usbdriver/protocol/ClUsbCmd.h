#ifndef CLUSBCMD_H
#define CLUSBCMD_H

#include <QByteArray>
#include <QDataStream>
#include <QMetaType>

struct stReadDescriptor;

// A 32-byte command block of vendor protocol version 1 (little-endian): type, reserved, length (24), code,
// two unused bytes, param0 to param4.
class ClUsbCmd
{
public:
    static constexpr int kBlockSize = 32;

    ClUsbCmd();
    // Parses a block from raw bytes; a field the bytes do not reach is 0.
    ClUsbCmd(const char* data, int count);
    ClUsbCmd(unsigned short code, unsigned int param0, unsigned int param1, unsigned int param2, unsigned int param3,
             unsigned int param4, unsigned short reserved, unsigned short type, unsigned int length);
    ClUsbCmd(const ClUsbCmd&) = default;
    ClUsbCmd& operator=(const ClUsbCmd&) = default;
    virtual ~ClUsbCmd();

    // The block format, 32 bytes.
    QByteArray toBlock() const;
    void toBlock(unsigned char* out) const;

    quint16 type = 0;
    quint16 reserved = 0;
    quint32 length = 24;
    quint16 code = 0;
    quint32 param0 = 0;
    quint32 param1 = 0;
    quint32 param2 = 0;
    quint32 param3 = 0;
    quint32 param4 = 0;

    // The read exchange of every version 1 reader: the object's image goes into record (32 bytes), the
    // presenter replaces it with the reply. Returns the presenter's count; *size is what it placed.
    static qint64 exchange(QDataStream& stream, const ClUsbCmd& image, unsigned char* record, quint32* size,
                           QByteArray* payload);
    // Reader of the text replies: the 20 parameter bytes up to the first zero byte, as UTF-8. Sets the
    // stream's verdict; false (and text untouched) when no reply came.
    static bool readText(QDataStream& stream, const ClUsbCmd& image, QString* text);

protected:
    explicit ClUsbCmd(unsigned short code, unsigned int param0 = 0);

private:
    static void registerType();
    void parse(const unsigned char* data, int count);

    friend QDataStream& operator>>(QDataStream& stream, ClUsbCmd& cmd);
};
Q_DECLARE_METATYPE(ClUsbCmd)

QDataStream& operator<<(QDataStream& stream, const ClUsbCmd& cmd);
QDataStream& operator>>(QDataStream& stream, ClUsbCmd& cmd);

#endif // CLUSBCMD_H
