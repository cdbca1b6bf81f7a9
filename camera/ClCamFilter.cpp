/*
 * Returns true for any name, ignoring the text, so nothing is filtered.
 */
#include "ClCamFilter.h"

bool ClCamFilter::filter(const QString& strText)
{
    Q_UNUSED(strText)
    return true;
}
