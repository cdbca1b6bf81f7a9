#ifndef CLDOCCAMFILTER_H
#define CLDOCCAMFILTER_H

#include "ClCamFilter.h"

// Keeps the maker's document cameras: a device name that carries one of their USB vendor and product ids.
class ClDocCamFilter : public ClCamFilter
{
public:
    bool filter(const QString& strText) override;
};

#endif // CLDOCCAMFILTER_H
