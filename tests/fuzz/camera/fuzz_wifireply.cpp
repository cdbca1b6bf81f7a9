// Discovery replies from any UDP sender.
#include "ClWifiDocCamScanner.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Input is cut to kMaxDatagram bytes so only replies of datagram size reach parseReply.
    if (size > size_t(ClWifiDocCamScanner::kMaxDatagram))
        size = ClWifiDocCamScanner::kMaxDatagram;
    const QByteArray datagram(reinterpret_cast<const char*>(data), int(size));
    QString v1, v2;
    if (ClWifiDocCamScanner::parseReply(datagram, &v1, &v2)) {
        const QString id = ClWifiDocCamScanner::makeId(v1, v2, QHostAddress(quint32(0xC0000202)));
        // Any reply parseReply accepts must give a non-empty id; an empty one stops the fuzzer.
        if (id.isEmpty())
            __builtin_trap();
    }
    return 0;
}
