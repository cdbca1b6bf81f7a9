/*
 * Inverts ClDocCamFilter: keeps any text carrying none of its ids.
 */
#include "ClCommonWebcamFilter.h"

#include "ClDocCamFilter.h"

bool ClCommonWebcamFilter::filter(const QString& strText)
{
    static ClDocCamFilter docCamFilter;
    return !docCamFilter.filter(strText);
}
