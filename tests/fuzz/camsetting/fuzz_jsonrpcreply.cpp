// Fuzzes the reading of a camera's JSON-RPC reply and its report, for every setting identifier.
//   byte 0: identifier (index into the list below), byte 1: the request's params value, byte 2 bit 0: the
//   extension-unit rules; the rest: the reply body.
#include "AbsCamSetting.h"
#include "JsonRpcExchange.h"
#include "JsonRpcReply.h"
#include "JsonRpcRequest.h"

#include <QtGlobal>
#include <cstddef>
#include <cstdint>

namespace {

class Sink : public AbsCamSetting
{
public:
    void setup() override {}
    void teardown() override {}
    int read(eSETTING_ID, const QVariant&) override { return 0; }
    int write(eSETTING_ID, const QVariant&) override { return 0; }
};

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const int l_ids[] = {-1, 0,  1,  2,  3,  22, 23, 30, 31, 32, 33, 34, 35, 37, 38,
                                39, 42, 43, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56};
    static const char* l_params[] = {"ALL",  "LIST",          "CURRENT", "MAX", "MIN", "DEFAULT",
                                     "STEP", "MAGNIFICATION", "SPEED",   "all", ""};
    static bool l_init = (qInstallMessageHandler(quiet), true);
    Q_UNUSED(l_init)
    if (size < 3)
        return 0;
    _tag_req_cmd req;
    req.nId = l_ids[data[0] % (sizeof(l_ids) / sizeof(l_ids[0]))];
    req.params = QString::fromLatin1(l_params[data[1] % (sizeof(l_params) / sizeof(l_params[0]))]);
    const auto rules = (data[2] & 1) ? JsonRpcExchange::eDefault::Failure : JsonRpcExchange::eDefault::Success;
    const QByteArray body(reinterpret_cast<const char*>(data + 3), int(size - 3));

    _tag_res_cmd res(req.nId);
    JsonRpcExchange::readBody(body, &req, &res, rules);
    Sink sink;
    JsonRpcExchange::report(&sink, res);
    return 0;
}
