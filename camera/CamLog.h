#ifndef CAMLOG_H
#define CAMLOG_H

#include "CamLogLine.h"

#endif // CAMLOG_H
