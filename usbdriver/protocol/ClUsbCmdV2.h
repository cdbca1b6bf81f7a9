#ifndef CLUSBCMDV2_H
#define CLUSBCMDV2_H

#include <QByteArray>
#include <QDataStream>
#include <QMetaType>

// A command block of vendor protocol version 2: an 8-byte header and a parameter block of six 8-byte slots.
class ClUsbCmdV2
{
public:
    ClUsbCmdV2();
    ClUsbCmdV2(unsigned short code, QByteArray& param, unsigned int length, unsigned char reserved, unsigned char type);
    // The 8-byte header from raw bytes (type, reserved, code, length); the parameter block is empty.
    ClUsbCmdV2(const char* data, int count);
    ClUsbCmdV2(const ClUsbCmdV2& other) = default;
    ClUsbCmdV2& operator=(const ClUsbCmdV2& other) = default;
    virtual ~ClUsbCmdV2();

    QByteArray* getParam() { return &param; }
    const QByteArray& paramBytes() const { return param; }
    unsigned int getParam0() const { return paramAt(0); }
    unsigned int getParam1() const { return paramAt(1); }
    unsigned int getParam2() const { return paramAt(2); }
    unsigned int getParam3() const { return paramAt(3); }
    unsigned int getParam5() const { return paramAt(5); }
    void setParam0(unsigned int v) { setParamAt(0, v); }
    void setParam1(unsigned int v) { setParamAt(1, v); }
    void setParam2(unsigned int v) { setParamAt(2, v); }
    void setParam3(unsigned int v) { setParamAt(3, v); }
    void setParam4(unsigned int v) { setParamAt(4, v); }
    void setParam5(unsigned int v) { setParamAt(5, v); }
    void setParam(QByteArray& bytes);

    // The 32-byte compact form: header with length, then parameters 0 to 5 in 4 bytes each.
    QByteArray compactForm() const;

    quint32 length = 48;
    quint8 type = 0x10;
    quint8 reserved = 0;
    quint16 code = 0;

protected:
    // Slot i as a 64-bit little-endian number (setters); a slot the block does not reach reads 0.
    unsigned int paramAt(int i) const;
    void setParamAt(int i, quint64 value);

    QByteArray param;

private:
    static void registerType();
};
Q_DECLARE_METATYPE(ClUsbCmdV2)

QDataStream& operator<<(QDataStream& stream, const ClUsbCmdV2& cmd);
// The base reply reader.
QDataStream& operator>>(QDataStream& stream, ClUsbCmdV2& cmd);

#endif // CLUSBCMDV2_H
