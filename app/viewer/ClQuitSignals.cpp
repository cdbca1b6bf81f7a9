/*
 * Sets up one socket pair for the whole process, and the first instance to make it owns it. The
 * handler writes the signal number as one byte into one end. The notifier on the GUI thread reads
 * the other end and emits sigQuit for each byte.
 */
#include "ClQuitSignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_fds[2] = {-1, -1};
}

ClQuitSignals::ClQuitSignals(QObject* parent) : QObject(parent)
{
    // While the pair exists, a second instance gets no notifier and stays inactive.
    if (g_fds[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_fds) != 0)
        return;
    m_pNotifier = new QSocketNotifier(g_fds[1], QSocketNotifier::Read, this);
    connect(m_pNotifier, &QSocketNotifier::activated, this, &ClQuitSignals::readSignal);
    struct sigaction action = {};
    action.sa_handler = &ClQuitSignals::handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

ClQuitSignals::~ClQuitSignals()
{
    if (!m_pNotifier)
        return;
    signal(SIGTERM, SIG_DFL);
    signal(SIGINT, SIG_DFL);
    ::close(g_fds[0]);
    ::close(g_fds[1]);
    g_fds[0] = g_fds[1] = -1;
}

void ClQuitSignals::handler(int signalNumber)
{
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    const ssize_t written = ::write(g_fds[0], &byte, 1);
    (void)written;
}

void ClQuitSignals::readSignal()
{
    unsigned char byte = 0;
    // The socket is non-blocking, so the loop ends once every pending byte is read.
    while (::read(g_fds[1], &byte, 1) == 1)
        emit sigQuit(byte);
}
