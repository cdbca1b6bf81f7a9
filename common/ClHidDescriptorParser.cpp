/*
 * Reads a HID report descriptor into a list of input fields, and reads field values out of input
 * reports. parse walks the items one by one and feeds them to a Parser. The Parser keeps the
 * global state, its push stack, the local usages of the pending main item and a running bit count
 * per report ID. Each Input item becomes stHidElement records. makeDevice wraps that result with
 * the device's identity, and elementValue later uses an element's offset, size and array data to
 * pull a value from a raw report.
 */
#include "ClHidDescriptorParser.h"

#include <map>

namespace {

// Caps the input bits of one report ID at 8 × 65536 = 524288 bits, which is 64 KiB; an Input item
// crossing it stops the parse.
constexpr quint64 kMaxReportBits = 8ULL * 65536;

struct stGlobal
{
    quint16 usUsagePage = 0;
    qint64 llLogicalMin = 0;
    qint64 llLogicalMax = 0;
    quint32 uReportSize = 0;
    quint32 uReportCount = 0;
    quint8 ucReportId = 0;
};

struct stUsage
{
    quint32 uValue = 0; // usage, or page << 16 | usage when bExtended
    bool bExtended = false;
};

struct stLocal
{
    std::vector<stUsage> vecUsage;
    bool bHasMin = false;
    stUsage usageMin;
};

// Little-endian: bytes 0x34 0x12 give 0x1234, and size 0 gives 0.
quint32 readUnsigned(const uchar* pData, int nSize)
{
    quint32 u = 0;
    for (int i = 0; i < nSize; ++i)
        u |= quint32(pData[i]) << (8 * i);
    return u;
}

qint64 readSigned(const uchar* pData, int nSize)
{
    const quint32 u = readUnsigned(pData, nSize);
    // Sign-extends by the data size, so the single byte 0xFF gives -1; any other size gives 0.
    switch (nSize) {
    case 1:
        return qint8(u);
    case 2:
        return qint16(u);
    case 4:
        return qint32(u);
    default:
        return 0;
    }
}

class Parser
{
public:
    explicit Parser(ClHidDescriptorParser::stResult& result) : m_result(result) {}

    // Type 0 is main, 1 global and 2 local; a false return stops the whole parse. A 4-byte local
    // usage is taken as carrying its own page.
    bool item(int nType, int nTag, const uchar* pData, int nSize)
    {
        switch (nType) {
        case 0:
            return mainItem(nTag, readUnsigned(pData, nSize));
        case 1:
            return globalItem(nTag, pData, nSize);
        case 2:
            localItem(nTag, readUnsigned(pData, nSize), nSize == 4);
            return true;
        default:
            return true; // reserved
        }
    }

private:
    bool mainItem(int nTag, quint32 uFlags)
    {
        bool bOk = true;
        // Tag 0x8 is Input, 0xA Collection and 0xC End Collection; other main items, such as
        // Output and Feature, count no bits here but still clear the locals.
        if (nTag == 0x8) {
            bOk = inputItem(uFlags);
        } else if (nTag == 0xA) {
            // Only the first application collection (flag 1) at top level names the device, by its
            // first usage; later ones do not change it.
            if (m_nDepth == 0 && uFlags == 1 && !m_bTopSeen && !m_local.vecUsage.empty()) {
                const quint32 u = resolve(m_local.vecUsage.front());
                m_result.usUsagePage = quint16(u >> 16);
                m_result.usUsage = quint16(u);
                m_bTopSeen = true;
            }
            ++m_nDepth;
        } else if (nTag == 0xC) {
            // An End Collection with no open collection fails the parse.
            if (m_nDepth > 0)
                --m_nDepth;
            else
                bOk = false;
        }
        // Local items apply only to the next main item, so they are cleared after each one.
        m_local = stLocal();
        return bOk;
    }

    bool globalItem(int nTag, const uchar* pData, int nSize)
    {
        const quint32 u = readUnsigned(pData, nSize);
        switch (nTag) {
        case 0x0:
            m_global.usUsagePage = quint16(u);
            break;
        case 0x1:
            m_global.llLogicalMin = readSigned(pData, nSize);
            break;
        case 0x2:
            // With a non-negative minimum the maximum is read unsigned: the byte 0xFF gives 255,
            // while after a minimum of -127 it gives -1.
            m_global.llLogicalMax = m_global.llLogicalMin < 0 ? readSigned(pData, nSize) : qint64(u);
            break;
        case 0x7:
            m_global.uReportSize = u;
            break;
        case 0x8:
            // A report ID of 0 or above one byte is refused; any accepted ID marks the device as
            // prefixing its reports with that ID.
            if (u == 0 || u > 0xFF)
                return false;
            m_global.ucReportId = quint8(u);
            m_result.bReportIds = true;
            break;
        case 0x9:
            m_global.uReportCount = u;
            break;
        case 0xA:
            // Push saves the whole global state, up to kMaxStack deep; Pop without a matching Push
            // fails.
            if (int(m_stack.size()) >= ClHidDescriptorParser::kMaxStack)
                return false;
            m_stack.push_back(m_global);
            break;
        case 0xB:
            if (m_stack.empty())
                return false;
            m_global = m_stack.back();
            m_stack.pop_back();
            break;
        default:
            break; // physical range, units
        }
        return true;
    }

    void localItem(int nTag, quint32 u, bool bExtended)
    {
        if (nTag == 0x0) {
            addUsage({u, bExtended});
        } else if (nTag == 0x1) {
            m_local.bHasMin = true;
            m_local.usageMin = {u, bExtended};
        } else if (nTag == 0x2 && m_local.bHasMin) {
            // Expands a usage range into single usages over the low 16 bits, so minimum 0x04 and
            // maximum 0x07 add four; a 4-byte maximum supplies the page. A maximum below the
            // minimum adds none, and the loop stops at kMaxUsages.
            const quint32 uPage = bExtended ? (u & 0xFFFF0000u) : 0;
            const quint32 uFirst = m_local.usageMin.uValue & 0xFFFF;
            const quint32 uLast = u & 0xFFFF;
            for (quint32 v = uFirst; v <= uLast; ++v) {
                if (!addUsage({uPage | v, bExtended}))
                    break;
            }
            m_local.bHasMin = false;
        }
    }

    bool addUsage(const stUsage& usage)
    {
        if (int(m_local.vecUsage.size()) >= ClHidDescriptorParser::kMaxUsages)
            return false;
        m_local.vecUsage.push_back(usage);
        return true;
    }

    quint32 resolve(const stUsage& usage) const
    {
        // A 2-byte usage takes the usage page that is current when the main item comes, not when
        // the usage was read.
        return usage.bExtended ? usage.uValue : (quint32(m_global.usUsagePage) << 16) | (usage.uValue & 0xFFFF);
    }

    bool inputItem(quint32 uFlags)
    {
        // Bits are counted per report ID, since each ID starts its own report.
        quint32& uBits = m_mapInputBits[m_global.ucReportId];
        const quint64 ullSpan = quint64(m_global.uReportSize) * m_global.uReportCount;
        if (uBits + ullSpan > kMaxReportBits)
            return false;
        const bool bVariable = (uFlags & 0x02) != 0;
        const std::vector<stUsage>& vecUsage = m_local.vecUsage;
        // An Input with no usages adds no elements, but its bits still advance the offset as
        // padding.
        if (!vecUsage.empty()) {
            // A variable item makes one element per count, each with its own offset; an array item
            // makes one element per usage, all sharing the slot block at uBits.
            const quint32 uFields = bVariable ? m_global.uReportCount : quint32(vecUsage.size());
            for (quint32 i = 0; i < uFields; ++i) {
                if (int(m_result.vecElement.size()) >= ClHidDescriptorParser::kMaxElements)
                    return false;
                // Fields beyond the usage list reuse the last usage: usages X and Y with count 3
                // give X, Y, Y.
                const quint32 u = resolve(vecUsage[qMin<size_t>(i, vecUsage.size() - 1)]);
                stHidElement element;
                element.usUsagePage = quint16(u >> 16);
                element.usUsage = quint16(u);
                element.llLogicalMin = m_global.llLogicalMin;
                element.llLogicalMax = m_global.llLogicalMax;
                element.uReportSize = m_global.uReportSize;
                element.ucReportId = m_global.ucReportId;
                element.bArray = !bVariable;
                // Size 1 and count 8 starting at bit 16 give offsets 16 through 23.
                element.uBitOffset = bVariable ? uBits + i * m_global.uReportSize : uBits;
                element.uArrayCount = bVariable ? 0 : m_global.uReportCount;
                element.uArrayIndex = bVariable ? 0 : i;
                m_result.vecElement.push_back(element);
            }
        }
        uBits += quint32(ullSpan);
        return true;
    }

    ClHidDescriptorParser::stResult& m_result;
    stGlobal m_global;
    std::vector<stGlobal> m_stack;
    stLocal m_local;
    std::map<quint8, quint32> m_mapInputBits;
    int m_nDepth = 0;
    bool m_bTopSeen = false;
};

} // namespace

ClHidDescriptorParser::stResult ClHidDescriptorParser::parse(const QByteArray& descriptor)
{
    stResult result;
    Parser parser(result);
    const uchar* p = reinterpret_cast<const uchar*>(descriptor.constData());
    const int nLen = descriptor.size();
    int i = 0;
    while (i < nLen) {
        const uchar ucPrefix = p[i];
        // A long item (prefix 0xFE) is skipped whole: its data plus the prefix, size and tag
        // bytes.
        if (ucPrefix == 0xFE) { // long item: size, tag, data
            if (i + 2 >= nLen)
                return result;
            const int nSize = p[i + 1];
            i += 3 + nSize;
            continue;
        }
        // The low two prefix bits give the data size, with code 3 meaning 4 bytes; bits 2-3 give
        // the type and bits 4-7 the tag.
        const int nSize = (ucPrefix & 0x03) == 3 ? 4 : (ucPrefix & 0x03);
        // A truncated or failed item returns what has been gathered so far, without setting bOk.
        if (i + 1 + nSize > nLen)
            return result;
        if (!parser.item((ucPrefix >> 2) & 0x03, (ucPrefix >> 4) & 0x0F, p + i + 1, nSize))
            return result;
        i += 1 + nSize;
    }
    // A long item's stated size can step past the end, which leaves bOk false.
    result.bOk = (i == nLen);
    return result;
}

std::shared_ptr<stHidDevice> ClHidDescriptorParser::makeDevice(const QString& strPath, quint16 usVendor,
                                                               quint16 usProduct, const QByteArray& descriptor,
                                                               quint16 usPage, quint16 usUsage)
{
    auto device = std::make_shared<stHidDevice>();
    stResult result = parse(descriptor);
    device->qstrPath = strPath;
    device->usVendorId = usVendor;
    device->usProductId = usProduct;
    // When the descriptor names no top-level usage, the caller's page and usage are used instead.
    const bool bNamed = result.usUsagePage != 0 || result.usUsage != 0;
    device->usUsagePage = bNamed ? result.usUsagePage : usPage;
    device->usUsage = bNamed ? result.usUsage : usUsage;
    device->bReportIds = result.bReportIds;
    device->vecElement = std::move(result.vecElement);
    return device;
}

namespace {

bool readBits(const QByteArray& report, quint64 ullBit, quint32 uSize, quint32& uValue)
{
    // Refuses fields that are empty, wider than 32 bits or ending past the report.
    if (uSize == 0 || uSize > 32 || ullBit + uSize > quint64(report.size()) * 8)
        return false;
    const uchar* p = reinterpret_cast<const uchar*>(report.constData());
    quint64 ullValue = 0;
    for (quint32 i = 0; i < uSize; ++i) {
        const quint64 ullAt = ullBit + i;
        // Bits are read least-significant first, within each byte and across bytes, so bit 10 is
        // bit 2 of byte 1.
        if (p[ullAt / 8] & (1u << (ullAt % 8)))
            ullValue |= quint64(1) << i;
    }
    uValue = quint32(ullValue);
    return true;
}

qint64 signedValue(quint32 uRaw, quint32 uSize, bool bSigned)
{
    if (!bSigned || uSize >= 32)
        return bSigned ? qint64(qint32(uRaw)) : qint64(uRaw);
    // Size 4 with raw value 0xF, signed, gives 15 - 16 = -1.
    const quint32 uSign = 1u << (uSize - 1);
    return (uRaw & uSign) ? qint64(uRaw) - (qint64(1) << uSize) : qint64(uRaw);
}

} // namespace

bool ClHidDescriptorParser::elementValue(const stHidDevice& device, const stHidElement& element,
                                         const QByteArray& report, qint64& llValue)
{
    // With report IDs the first byte is the ID, so field offsets start 8 bits later.
    const quint64 ullBase = (device.bReportIds ? 8 : 0) + quint64(element.uBitOffset);
    const bool bSigned = element.llLogicalMin < 0;
    if (!element.bArray) {
        quint32 uRaw = 0;
        if (!readBits(report, ullBase, element.uReportSize, uRaw))
            return false;
        llValue = signedValue(uRaw, element.uReportSize, bSigned);
        return true;
    }
    llValue = 0;
    for (quint32 i = 0; i < element.uArrayCount; ++i) {
        quint32 uRaw = 0;
        if (!readBits(report, ullBase + quint64(i) * element.uReportSize, element.uReportSize, uRaw))
            return false;
        // An array element is 1 when any slot, less the logical minimum, equals its index, and 0
        // otherwise; with minimum 0, a slot value of 5 sets the element with index 5.
        if (signedValue(uRaw, element.uReportSize, bSigned) - element.llLogicalMin == qint64(element.uArrayIndex))
            llValue = 1;
    }
    return true;
}
