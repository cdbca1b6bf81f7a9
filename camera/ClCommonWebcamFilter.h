#ifndef CLCOMMONWEBCAMFILTER_H
#define CLCOMMONWEBCAMFILTER_H

#include "ClCamFilter.h"

// Keeps every camera that is not one of the maker's document cameras.
class ClCommonWebcamFilter : public ClCamFilter
{
public:
    bool filter(const QString& strText) override;
};

#endif // CLCOMMONWEBCAMFILTER_H
