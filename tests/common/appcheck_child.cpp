// Runs the single-instance check with the key of its first argument, prints the result and, with "hold",
// keeps the key until its standard input closes.
#include "ClAppCheck.h"

#include <QCoreApplication>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    ClAppCheck check(QStringLiteral("Pixmoor Family"));
    const int nResult = check.doIExist(QString::fromLocal8Bit(argv[1]));
    std::printf("%d\n", nResult);
    std::fflush(stdout);
    if (argc > 2 && QByteArray(argv[2]) == "hold") {
        char c;
        while (::read(0, &c, 1) > 0) {}
    }
    return 0;
}
