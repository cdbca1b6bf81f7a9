// Identity, clock, versions and raw blocks of the Q-27 presenter (protocol version 2).
#include "ClPresenterQ27.h"

#include "ClCmdV2Catalogue.h"
#include "ClCurrentModeCmdV2.h"
#include "ClModelNameCmdV2.h"
#include "ClProductCodeCmdV2.h"
#include "ClVersionCmdV2.h"

#include <QDataStream>
#include <QDateTime>
#include <QtEndian>

namespace {
// Index 0 is a placeholder so that months 1 to 12 index the tables directly.
const int gpiNormalDays[13] = {-1, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
const int gpiLeapDays[13] = {-1, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr qint64 kDay = 86400;
constexpr qint64 kCommonYear = 31536000;
}

int ClPresenterQ27::getModelNameV2(QVariant& parameter)
{
    // The request goes out through this device's writeData and the reply comes back through
    // readData on the same stream; any stream status but Ok becomes CommandFailed.
    QDataStream stream(this);
    stream << ClModelNameCmdV2();
    ClModelNameCmdV2 reply;
    stream >> reply;
    if (stream.status() != QDataStream::Ok)
        return UsbResult::CommandFailed;
    parameter = reply.name;
    return 0;
}

// Shared by the three version reads: each reply's text gets its part's prefix, so a head version
// of 1.2 gives "Camera Head 1.2".
template <class Request>
int ClPresenterQ27::versionV2(QVariant& parameter, const char* prefix)
{
    QDataStream stream(this);
    stream << Request();
    Request reply;
    stream >> reply;
    if (stream.status() != QDataStream::Ok)
        return UsbResult::CommandFailed;
    parameter = QString::fromLatin1(prefix) + reply.version;
    return 0;
}

int ClPresenterQ27::getSHVersionV2(QVariant& parameter)
{
    return versionV2<ClSHVerCmdV2>(parameter, "Camera Head ");
}

int ClPresenterQ27::getLensVersionV2(QVariant& parameter)
{
    return versionV2<ClLensVerCmdV2>(parameter, "Camera Main ");
}

int ClPresenterQ27::getFPGAVersionV2(QVariant& parameter)
{
    return versionV2<ClFPGAVerCmdV2>(parameter, "Camera Engine ");
}

// Stops at the first failing read and returns its code; only when all three reads succeed does
// parameter become the list of three texts.
int ClPresenterQ27::getVersionV2(QVariant& parameter)
{
    QStringList texts;
    for (auto read : {&ClPresenterQ27::getSHVersionV2, &ClPresenterQ27::getLensVersionV2,
                      &ClPresenterQ27::getFPGAVersionV2}) {
        const int rc = (this->*read)(parameter);
        if (rc != 0)
            return rc;
        texts << parameter.toString();
    }
    parameter = texts;
    return 0;
}

int ClPresenterQ27::getProductCodeV2(QVariant& parameter)
{
    QDataStream stream(this);
    stream << ClProductCodeCmdV2();
    ClProductCodeCmdV2 reply;
    stream >> reply;
    if (stream.status() != QDataStream::Ok)
        return UsbResult::CommandFailed;
    parameter = reply.payload;
    return 0;
}

int ClPresenterQ27::getCurrentModeV2(QVariant& parameter)
{
    QDataStream stream(this);
    stream << ClCurrentModeCmdV2();
    ClCurrentModeCmdV2 reply;
    stream >> reply;
    if (stream.status() != QDataStream::Ok)
        return UsbResult::CommandFailed;
    parameter = reply.modes;
    return 0;
}

// Gregorian rule with an inverted sense: -1 (true) for a common year and 0 for a leap year, so
// 1900 gives -1 and 2000 gives 0.
qint64 ClPresenterQ27::isLeapYear(unsigned long year)
{
    const bool common = (year % 4 != 0) || (year % 100 == 0 && year % 400 != 0);
    return common ? -1 : 0;
}

// Counts seconds from 2000-01-01 00:00:00 using the date and time fields as given, with no time
// zone conversion. It returns false for an invalid value, a year before 2000, or a count past 32
// bits. For 2001-03-01 00:00:00, January and February 2001 give 59 days, which is 5097600 s; leap
// year 2000 adds 31622400 s, for 36720000 in total.
bool ClPresenterQ27::clockValue(const QDateTime& when, quint32* seconds)
{
    if (!when.isValid())
        return false;
    const QDate date = when.date();
    const QTime time = when.time();
    const int year = date.year();
    if (year < 2000)
        return false;
    qint64 s = time.second() + 60 * time.minute() + 3600 * time.hour() + kDay * (date.day() - 1);
    const int* days = isLeapYear(static_cast<unsigned long>(year)) ? gpiNormalDays : gpiLeapDays;
    for (int month = 1; month < date.month(); ++month)
        s += kDay * days[month];
    // The bound ends the year loop as soon as the count passes 32 bits.
    for (int y = 2000; y < year && s <= 0xFFFFFFFFLL; ++y)
        s += kCommonYear + (isLeapYear(static_cast<unsigned long>(y)) ? 0 : kDay);
    if (s > 0xFFFFFFFFLL)
        return false;
    *seconds = static_cast<quint32>(s);
    return true;
}

int ClPresenterQ27::setSystemTimeV2(QVariant& parameter)
{
    // A date that clockValue rejects gives BadCommand before anything is sent; on success,
    // parameter becomes the reply's code.
    quint32 seconds = 0;
    if (!clockValue(parameter.toDateTime(), &seconds))
        return UsbResult::BadCommand;
    ClSysTimeCmdV2 request;
    request.setParam0(seconds);
    QDataStream stream(this);
    stream << request;
    ClSysTimeCmdV2 reply;
    // The reply is read with the ClUsbCmdV2 reader through the base reference.
    stream >> static_cast<ClUsbCmdV2&>(reply);
    if (stream.status() != QDataStream::Ok)
        return UsbResult::CommandFailed;
    parameter = static_cast<int>(reply.code);
    return 0;
}

int ClPresenterQ27::setTextV2(ClUsbCmdV2& request, QVariant& parameter)
{
    // Only a QByteArray parameter is accepted; anything else gives CommandFailed without a
    // transfer. On success, parameter becomes the reply's parameter 0.
    if (parameter.type() != QVariant::ByteArray)
        return UsbResult::CommandFailed;
    QByteArray bytes = parameter.toByteArray();
    request.setParam(bytes);
    QDataStream stream(this);
    stream << request;
    ClUsbCmdV2 reply;
    stream >> reply;
    if (stream.status() != QDataStream::Ok)
        return UsbResult::CommandFailed;
    parameter = reply.getParam0();
    return 0;
}

int ClPresenterQ27::setModelNameV2(QVariant& parameter)
{
    ClModelNameSetCmdV2 request;
    return setTextV2(request, parameter);
}

int ClPresenterQ27::setProductCodeV2(QVariant& parameter)
{
    ClProductCodeSetCmdV2 request;
    return setTextV2(request, parameter);
}

int ClPresenterQ27::externalInputCmdV2(QVariant& parameter)
{
    // Builds one request from up to 64 raw bytes, zero-padded, with any bytes past 64 ignored.
    // Type is byte 0, reserved is byte 1, a little-endian 16-bit code is at byte 2 and a 32-bit
    // length at byte 8. Six 32-bit parameters sit every 8 bytes from byte 16 to byte 56. The reply
    // comes back in its compact form.
    QByteArray image = parameter.toByteArray();
    image.append(QByteArray(qMax(0, 64 - image.size()), '\0'));
    const auto* p = reinterpret_cast<const uchar*>(image.constData());
    ClUsbCmdV2 request;
    request.type = p[0];
    request.reserved = p[1];
    request.code = qFromLittleEndian<quint16>(p + 2);
    request.length = qFromLittleEndian<quint32>(p + 8);
    request.setParam0(qFromLittleEndian<quint32>(p + 16));
    request.setParam1(qFromLittleEndian<quint32>(p + 24));
    request.setParam2(qFromLittleEndian<quint32>(p + 32));
    request.setParam3(qFromLittleEndian<quint32>(p + 40));
    request.setParam4(qFromLittleEndian<quint32>(p + 48));
    request.setParam5(qFromLittleEndian<quint32>(p + 56));
    QDataStream stream(this);
    stream << request;
    ClUsbCmdV2 reply;
    stream >> reply;
    if (stream.status() != QDataStream::Ok)
        return UsbResult::CommandFailed;
    parameter = reply.compactForm();
    return 0;
}
