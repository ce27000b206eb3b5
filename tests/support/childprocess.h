// Running part of a test in a process of its own: for what must not touch the test program
// itself (a file-size limit, another user's identity, a call that might block for ever), and for
// running a program with its output collected.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace TestSupport {

struct ChildEnd
{
    int status = -1;      // the exit status, or -1 when the child did not exit normally
    int signal = 0;       // the signal that ended it, or 0
    double seconds = 0;   // how long it ran
};

// Runs body in a forked child, which ends with _exit(body's result), so that nothing of the test
// program's own exit runs there; a child still running after timeoutSeconds is killed (SIGALRM).
// Assertions inside body do not reach the test: body returns what it found.
ChildEnd RunInChild(const std::function<int()>& body, unsigned timeoutSeconds = 30);

struct ProgramRun
{
    int status = -1;  // the exit status, or -1 when the program did not exit normally
    int signal = 0;   // the signal that ended it, or 0
    std::string out;
    std::string err;
};

// Runs the program with the arguments in folder (the environment is the test's) and collects
// its output. prepare, when given, runs in the child just before the program starts (a limit or
// a signal disposition of the program's own); when it returns false the program does not start.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& folder, const std::function<bool()>& prepare = {});

}  // namespace TestSupport
