#include "kit/os/child_process.h"

#include <QProcess>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>
#endif

namespace kit::os {

#ifdef Q_OS_LINUX

void endWithThisProcess(QProcess& process)
{
    const pid_t parent = ::getpid();
    process.setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The parent died before the request was made: the signal will never come.
        if (::getppid() != parent)
            ::_exit(127);
    });
}

#else

void endWithThisProcess(QProcess&) {}

#endif

}  // namespace kit::os
