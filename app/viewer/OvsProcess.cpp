/*
 * Stubs that report no process running and end no process.
 */
#include "OvsProcess.h"

bool isRunningProcess(QString)
{
    return false;
}

void killProcessFromID(int) {}

void killProcess(QString) {}
