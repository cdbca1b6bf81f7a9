#ifndef HIDDESCRIPTORS_H
#define HIDDESCRIPTORS_H

#include <QByteArray>

// Hand-written report descriptors of the devices the tests play.
namespace HidDescriptors {

// Boot mouse: buttons 1-3, relative X, Y, wheel (-127..127); no report ids. Report: buttons, dx, dy, wheel.
inline QByteArray mouse()
{
    return QByteArray::fromHex("05010902a1010901a1000509190129031500250195037501810295017505810305010930"
                               "093109381581257f750895038106c0c0");
}

// Pen, report id 2: tip, barrel, in range; absolute X, Y (0..32767); tip pressure (0..1023).
// Report: 02, switches (bit 0 tip, 1 barrel, 2 in range), x (16), y (16), pressure (16).
inline QByteArray pen()
{
    return QByteArray::fromHex("050d0902a10185020920a1000942094409321500250175019503810295058103050109300931"
                               "150026ff7f751095028102050d0930150026ff03751095018102c0c0");
}

// The maker's shortcut device: a mouse collection with report 1, a vendor collection with reports 17 and 18.
inline QByteArray shortcut()
{
    return QByteArray::fromHex("05010902a10185010901a10005091901290315002501750195038102750595018103050109300931"
                               "158125"
                               "7f750895028106c0c0"
                               "0600ff0901a101851109011500"
                               "26ff00750895028102851209027508950281"
                               "02c0");
}

// Buttons only, no axes.
inline QByteArray buttons()
{
    return QByteArray::fromHex("05010902a101050919012903150025017501950381027505950181"
                               "03c0");
}

// Absolute X, Y over 32 bits (0..0x7fffffff), no report ids. Report: x (32), y (32).
inline QByteArray wideTablet()
{
    return QByteArray::fromHex("05010901a101"
                               "09300931"
                               "1500"
                               "27ffffff7f"
                               "7520"
                               "9502"
                               "8102"
                               "c0");
}

} // namespace HidDescriptors

#endif // HIDDESCRIPTORS_H
