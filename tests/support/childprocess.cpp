/*
 * Forks a child process, waits for it and turns its wait status into an exit status or a signal
 * number. RunInChild calls a function in the child and measures the time; RunProgram replaces the
 * child with another program, reading its standard output through a pipe while it runs and its
 * error output from a memory file after it has ended. Both repeat waitpid when a signal interrupts
 * it.
 */
#include "support/childprocess.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

namespace TestSupport {

namespace {

// Reads up to the end of the data. On a pipe that end comes once all write ends are closed. An
// interrupted read is repeated; another error ends the loop and keeps what was read so far.
std::string ReadAll(int fd)
{
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0)
            text.append(buffer, static_cast<std::size_t>(got));
        else if (got == 0 || errno != EINTR)
            break;
    }
    return text;
}

}  // namespace

ChildEnd RunInChild(const std::function<int()>& body, unsigned timeoutSeconds)
{
    ChildEnd end;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "cannot fork";
        return end;
    }
    if (child == 0) {
        ::alarm(timeoutSeconds);
        int result = 125;
        // An exception must not leave this block, or the child would go on running the test
        // program's code after the fork; it becomes exit status 126.
        try {
            result = body();
        } catch (...) {
            result = 126;
        }
        ::_exit(result);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    end.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    end.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return end;
}

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& folder, const std::function<bool()>& prepare)
{
    // execv wants writable char pointers, so argv points into these copies; the vector must not
    // change once the pointers are taken.
    std::vector<std::string> copies = {program};
    copies.insert(copies.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : copies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    // The error output goes to a file, so that neither pipe can fill while the other is read; a
    // file in memory, since a test makes nothing outside its own folder.
    const int errFd = ::memfd_create("varnolix-program-err", MFD_CLOEXEC);
    int outPipe[2];
    ProgramRun run;
    if (errFd < 0 || ::pipe(outPipe) != 0) {
        ADD_FAILURE() << "cannot make the program's output channels";
        return run;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(outPipe[1], STDOUT_FILENO);
        ::dup2(errFd, STDERR_FILENO);
        ::close(outPipe[0]);
        ::close(outPipe[1]);
        // The folder is entered before execv, so a relative program path is resolved from there.
        // Status 127 reports a failed prepare, chdir or execv alike.
        if ((!prepare || prepare()) && ::chdir(folder.c_str()) == 0)
            ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(outPipe[1]);
    // Reading comes before waitpid: a child blocked on a full pipe would never exit. The parent's
    // own write end is closed first, as otherwise the end of the data would never come.
    run.out = ReadAll(outPipe[0]);
    ::close(outPipe[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    ::lseek(errFd, 0, SEEK_SET);
    // The child's descriptor shares its file offset with errFd, so the offset stands after the
    // child's last write and has to be rewound before reading.
    run.err = ReadAll(errFd);
    ::close(errFd);
    return run;
}

}  // namespace TestSupport
