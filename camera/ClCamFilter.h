#ifndef CLCAMFILTER_H
#define CLCAMFILTER_H

#include <QString>

// Decides whether a scanner keeps a camera, by its device name. The base keeps every camera.
class ClCamFilter
{
public:
    virtual ~ClCamFilter() = default;
    virtual bool filter(const QString& strText);
};

#endif // CLCAMFILTER_H
