// The repeated-key check in front of Qt's JSON parser, against that parser: a text the check passes must
// parse (or be refused) exactly as Qt does, without losing memory; a text it calls malformed must be one
// Qt refuses too.
#include "SafeJson.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), int(size));
    int at = -1;
    const SafeJson::eScan found = SafeJson::scan(text, &at);
    if (at < 0 || at > text.size())
        __builtin_trap();
    QJsonParseError ours;
    const QJsonDocument doc = SafeJson::parse(text, &ours);
    if (found == SafeJson::eScan::DuplicateKey) {
        if (!doc.isNull() || ours.error != QJsonParseError::IllegalValue || ours.offset != at)
            __builtin_trap();
        return 0;
    }
    QJsonParseError qts;
    const QJsonDocument expected = QJsonDocument::fromJson(text, &qts);
    if (found == SafeJson::eScan::Malformed && qts.error == QJsonParseError::NoError)
        __builtin_trap();
    if (found == SafeJson::eScan::Clean
        && (doc != expected || (ours.error == QJsonParseError::NoError) != (qts.error == QJsonParseError::NoError)))
        __builtin_trap();
    return 0;
}
