#pragma once
// A part of a test run in a child process as another user, so that permissions bind also when the
// tests run as root, whom no mode bit stops: the child gives up root for the user and groups given,
// runs the body and hands back the text the body returns. Only for tests without threads running
// (no Qt application): the child of a fork has only the thread that forked.
#include <cerrno>
#include <cstdio>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Whether this process may take another user's identity (it runs as root).
inline bool CanBecomeAnotherUser() {
    return ::geteuid() == 0;
}

// The body's text; one beginning with "!" when the child could not become the user or did not end
// well. Without root the body runs in the child as the present user, whom the permissions bind.
inline std::string RunAsUser(uid_t uid, gid_t gid, const std::vector<gid_t>& groups,
                             const std::function<std::string()>& body) {
    int fds[2];
    if (::pipe(fds) != 0) return "!pipe";
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) return "!fork";
    if (pid == 0) {
        ::close(fds[0]);
        std::string out;
        if (CanBecomeAnotherUser() &&
            (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)) {
            out = "!ids";
        } else {
            try {
                out = body();
            } catch (...) {
                out = "!exception";
            }
        }
        for (size_t done = 0; done < out.size();) {
            const ssize_t n = ::write(fds[1], out.data() + done, out.size() - done);
            if (n <= 0 && errno != EINTR) break;
            if (n > 0) done += static_cast<size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string out;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? out : "!child: " + out;
}
