#include "stReadDescriptor.h"

qint64 exchangeReadDescriptor(QDataStream& stream, stReadDescriptor& descriptor)
{
    const QDataStream::Status before = stream.status();
    stream.setByteOrder(QDataStream::LittleEndian);
    // The count is the reply's byte count, not the 24 asked for: the stream marks that as ReadPastEnd,
    // which is no verdict on the exchange.
    const qint64 count = stream.readRawData(reinterpret_cast<char*>(&descriptor), 24);
    stream.resetStatus();
    if (before == QDataStream::WriteFailed)
        stream.setStatus(QDataStream::WriteFailed);
    return count;
}

void setReaderVerdict(QDataStream& stream, bool replyTaken)
{
    // setStatus keeps an earlier failure (a failed request write).
    stream.setStatus(replyTaken ? QDataStream::Ok : QDataStream::ReadCorruptData);
}
