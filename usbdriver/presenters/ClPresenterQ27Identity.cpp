// Identity, clock, versions and raw blocks of the Q-27 presenter (protocol version 2).
#include "ClPresenterQ27.h"

#include "ClCmdV2Catalogue.h"
#include "ClCurrentModeCmdV2.h"
#include "ClModelNameCmdV2.h"
#include "ClProductCodeCmdV2.h"
#include "ClVersionCmdV2.h"

#include <QDateTime>
#include <QtEndian>

namespace {
// Month lengths indexed directly by month number 1 to 12; slot 0 is never read, because the month
// loop in clockValue starts at 1.
const int gpiNormalDays[13] = {-1, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
const int gpiLeapDays[13] = {-1, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// kCommonYear is 365 times kDay; a leap year adds one more kDay on top of it.
constexpr qint64 kDay = 86400;
constexpr qint64 kCommonYear = 31536000;
} // namespace

int ClPresenterQ27::getModelNameV2(QVariant& parameter)
{
    return askFor<ClModelNameCmdV2>(parameter, &ClModelNameCmdV2::name);
}

template <class Request>
int ClPresenterQ27::versionV2(QVariant& parameter, const char* prefix)
{
    // The prefix is added only when the read succeeds. Example: a reply of "1.02" read through
    // getSHVersionV2 becomes "Camera Head 1.02". On failure the error code is passed back
    // unchanged.
    const int rc = askFor<Request>(parameter, &ClVersionCmdV2::version);
    if (rc == 0)
        parameter = QString::fromLatin1(prefix) + parameter.toString();
    return rc;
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

int ClPresenterQ27::getVersionV2(QVariant& parameter)
{
    QStringList texts;
    // The three texts are read in order, and the first failure returns its code. The string list
    // is stored only when all three reads succeed, each text carrying its own prefix.
    for (auto read :
         {&ClPresenterQ27::getSHVersionV2, &ClPresenterQ27::getLensVersionV2, &ClPresenterQ27::getFPGAVersionV2}) {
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
    return askFor<ClProductCodeCmdV2>(parameter, &ClProductCodeCmdV2::payload);
}

int ClPresenterQ27::getCurrentModeV2(QVariant& parameter)
{
    return askFor<ClCurrentModeCmdV2>(parameter, &ClCurrentModeCmdV2::modes);
}

qint64 ClPresenterQ27::isLeapYear(unsigned long year)
{
    // Gregorian rule: 2023 and 1900 are common (-1), while 2024 and 2000 are leap (0), because
    // 2000 divides by 400.
    const bool common = (year % 4 != 0) || (year % 100 == 0 && year % 400 != 0);
    return common ? -1 : 0;
}

bool ClPresenterQ27::clockValue(const QDateTime& when, quint32* seconds)
{
    if (!when.isValid())
        return false;
    const QDate date = when.date();
    const QTime time = when.time();
    const int year = date.year();
    if (year < 2000)
        return false;
    // Counting starts with the seconds inside the current day, plus the whole days already past in
    // this month.
    qint64 s = time.second() + 60 * time.minute() + 3600 * time.hour() + kDay * (date.day() - 1);
    // isLeapYear is nonzero for a common year, so a true result selects the table with a 28-day
    // February.
    const int* days = isLeapYear(static_cast<unsigned long>(year)) ? gpiNormalDays : gpiLeapDays;
    for (int month = 1; month < date.month(); ++month)
        s += kDay * days[month];
    // Example: 2001-03-01 00:00:00 gives 0 for the day part and 59 days (5,097,600 s) for January
    // and February of a common year. Year 2000, a leap year, then adds 31,622,400, for 36,720,000
    // in all. The loop stops once the sum leaves the 32-bit range, so a far-off year is not walked
    // through year by year.
    for (int y = 2000; y < year && s <= 0xFFFFFFFFLL; ++y)
        s += kCommonYear + (isLeapYear(static_cast<unsigned long>(y)) ? 0 : kDay);
    if (s > 0xFFFFFFFFLL)
        return false;
    *seconds = static_cast<quint32>(s);
    return true;
}

int ClPresenterQ27::setSystemTimeV2(QVariant& parameter)
{
    quint32 seconds = 0;
    // A date and time that the clock field cannot hold is refused before anything is sent.
    if (!clockValue(parameter.toDateTime(), &seconds))
        return UsbResult::BadCommand;
    ClSysTimeCmdV2 request;
    request.setParam0(seconds);
    ClSysTimeCmdV2 reply;
    const int rc = exchange(request, static_cast<ClUsbCmdV2&>(reply));
    // On success the parameter becomes the code field of the reply, as an int.
    if (rc == 0)
        parameter = static_cast<int>(reply.code);
    return rc;
}

int ClPresenterQ27::setTextV2(ClUsbCmdV2& request, QVariant& parameter)
{
    // Only a byte array is accepted; a string or any other variant fails without any exchange with
    // the device.
    if (parameter.type() != QVariant::ByteArray)
        return UsbResult::CommandFailed;
    QByteArray bytes = parameter.toByteArray();
    request.setParam(bytes);
    ClUsbCmdV2 reply;
    const int rc = exchange(request, reply);
    // On success the parameter is replaced by the first parameter of the reply.
    if (rc == 0)
        parameter = reply.getParam0();
    return rc;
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
    QByteArray image = parameter.toByteArray();
    // The raw image is padded with zeros to 64 bytes, so a shorter input reads 0 for the fields it
    // does not reach. Bytes past 64 are ignored.
    image.append(QByteArray(qMax(0, 64 - image.size()), '\0'));
    const auto* p = reinterpret_cast<const uchar*>(image.constData());
    ClUsbCmdV2 request;
    request.type = p[0];
    request.reserved = p[1];
    request.code = qFromLittleEndian<quint16>(p + 2);
    // All fields are little-endian: type at byte 0, reserved at byte 1, code at byte 2 and length
    // at byte 8. The six parameters each take the first four bytes of an 8-byte slot, from 16 to
    // 56.
    request.length = qFromLittleEndian<quint32>(p + 8);
    request.setParam0(qFromLittleEndian<quint32>(p + 16));
    request.setParam1(qFromLittleEndian<quint32>(p + 24));
    request.setParam2(qFromLittleEndian<quint32>(p + 32));
    request.setParam3(qFromLittleEndian<quint32>(p + 40));
    request.setParam4(qFromLittleEndian<quint32>(p + 48));
    request.setParam5(qFromLittleEndian<quint32>(p + 56));
    ClUsbCmdV2 reply;
    const int rc = exchange(request, reply);
    if (rc == 0)
        parameter = reply.compactForm();
    return rc;
}
