/*
 * Runs an Xvfb server as a child process and makes it this process's X display while the returned
 * object lives. start() forks the server, reads its display number through a pipe and changes
 * DISPLAY only after a number has arrived. The destructor restores the old DISPLAY, then stops and
 * reaps the child. DISPLAY is shared by the whole process, so overlapping instances must end in
 * reverse order to restore it.
 */
#include "tests/support/virtual_display.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace test {
namespace {

std::string findXvfb() {
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
        const std::string path = std::string(dir) + "/Xvfb";
        if (access(path.c_str(), X_OK) == 0) return path;
    }
    return {};
}

}  // namespace

std::unique_ptr<VirtualDisplay> VirtualDisplay::start(std::string& why) {
    const std::string xvfb = findXvfb();
    if (xvfb.empty()) {
        why = "Xvfb is not installed";
        return nullptr;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        why = "no pipe for Xvfb";
        return nullptr;
    }
    // Xvfb picks a free display number itself and writes it to the pipe once it accepts clients.
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
              "tcp", "-noreset", static_cast<char*>(nullptr));
        // Reached only when execl fails. The exit closes the child's write end, so the parent
        // reads end of file and no digits.
        _exit(127);
    }
    // With this end still open in the parent, a dead server would never show as end of file.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        why = "cannot start Xvfb";
        return nullptr;
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // The ten seconds limit each wait for a byte, not the whole start.
    while (poll(&p, 1, 10000) > 0) {
        char c = 0;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        why = "Xvfb did not come up";
        return nullptr;
    }
    std::unique_ptr<VirtualDisplay> d(new VirtualDisplay());
    d->pid_ = pid;
    d->name_ = ":" + number;
    if (const char* old = std::getenv("DISPLAY")) {
        d->hadPrevious_ = true;
        d->previous_ = old;
    }
    setenv("DISPLAY", d->name_.c_str(), 1);
    return d;
}

VirtualDisplay::~VirtualDisplay() {
    if (hadPrevious_) {
        setenv("DISPLAY", previous_.c_str(), 1);
    } else {
        unsetenv("DISPLAY");
    }
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

}  // namespace test
