#ifndef V4L2UVCPORT_H
#define V4L2UVCPORT_H

#include "AbsUvcCameraPort.h"
#include "AbsV4l2Io.h"

#include <QString>

#include <memory>

struct V4l2ControlMap;
struct v4l2_fract;

// The Linux camera port over one V4L2 node of uvcvideo, opened once and kept:
//  - extension units (every unit but 1 and 2) through UVCIOC_CTRL_QUERY, byte for byte;
//  - the camera terminal (1) and the processing unit (2) through V4L2 controls (VIDIOC_QUERYCTRL for
//    GET_MIN/GET_MAX/GET_DEF/GET_RES/GET_INFO, VIDIOC_G_CTRL for GET_CUR, VIDIOC_S_CTRL for SET_CUR), mapped by
//    V4l2ControlMap; a control without a V4L2 counterpart answers -ENOTSUP, a length that differs from the
//    control's size -EINVAL;
//  - stream formats from VIDIOC_ENUM_FMT, VIDIOC_ENUM_FRAMESIZES and VIDIOC_ENUM_FRAMEINTERVALS: every
//    discrete interval, every step of a stepwise range (a range too fine to list gives its ends and the whole
//    frame rates between them).
class V4l2UvcPort : public AbsUvcCameraPort
{
public:
    explicit V4l2UvcPort(std::shared_ptr<AbsV4l2Io> io);

    // Opens the node; null (and a system log line) when it cannot be opened.
    static std::shared_ptr<V4l2UvcPort> open(const QString& node);

    int controlRequest(UvcDevRequest& req) override;
    QList<UvcStreamFormat> streamFormats() override;

private:
    int extensionRequest(UvcDevRequest& req);
    int mappedRequest(const V4l2ControlMap& map, UvcDevRequest& req);
    int setControl(const V4l2ControlMap& map, const UvcDevRequest& req);
    int getControl(const V4l2ControlMap& map, UvcDevRequest& req);
    QList<QSize> frameSizes(uint32_t fourcc);
    QList<long long> frameIntervals(uint32_t fourcc, QSize size);
    static long long intervalUnits(const v4l2_fract& f);
    static QList<long long> rangeIntervals(long long minimum, long long maximum, long long step);

    std::shared_ptr<AbsV4l2Io> m_io;
};

#endif // V4L2UVCPORT_H
