#ifndef OVSPROCESS_H
#define OVSPROCESS_H

#include <QString>

// Other programs of the maker that the viewer would look for or end; none of them exists on this platform.
bool isRunningProcess(QString strName);
void killProcessFromID(int nPid);
void killProcess(QString strName);

#endif // OVSPROCESS_H
