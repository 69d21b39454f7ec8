/*
 * Runs Wine commands against a prefix, all at once and under one deadline. Each child is spawned
 * in a process group of its own, with the prefix's environment and its output in an unlinked
 * temporary file. WaitForAll reaps the children until all have ended or the deadline has passed,
 * waking on process descriptors through poll or an installed waiting hook. Finish kills the group
 * of any child still running, prints each failure's command and output to standard error, and
 * returns the code of the first failure. The waiting hook and the test deadline are process-wide
 * and apply to every later call.
 */
#include "platform/wine_tool.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>

#include "platform/registry.h"

extern char** environ;

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// How often a child without a process descriptor is looked at.
constexpr std::chrono::milliseconds kWaitSlice{10};

WaitingHook& InstalledWaitingHook() {
    static WaitingHook hook;
    return hook;
}

std::chrono::milliseconds& DeadlineForTests() {
    static std::chrono::milliseconds deadline{0};
    return deadline;
}

}  // namespace

std::string WineProgram() {
    // An empty WINE counts as unset; posix_spawnp looks the name "wine" up on PATH.
    const char* chosen = std::getenv("WINE");
    return chosen && *chosen ? chosen : "wine";
}

std::vector<std::string> WineChildEnvironment(const std::string& prefixFolder) {
    std::vector<std::string> entries;
    // Any inherited WINEPREFIX and WINEDEBUG are dropped so that each appears once, with the
    // values added below; WINEDEBUG=-all turns off Wine's debug messages.
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view text = *entry;
        if (!text.starts_with("WINEPREFIX=") && !text.starts_with("WINEDEBUG=")) {
            entries.emplace_back(text);
        }
    }
    entries.push_back("WINEPREFIX=" + prefixFolder);
    entries.push_back("WINEDEBUG=-all");
    return entries;
}

namespace {

// The pointers point into texts, so they stay valid only while texts lives unchanged; the trailing
// null ends the list, as exec requires.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

// A process group of its own (so that a timed-out process goes with whatever it started), default
// signal handling, nothing of this process' open files but the streams given.
int StartWineProcess(std::vector<std::string> arguments, std::vector<std::string>& environment,
                     const WineStreams& streams, pid_t* id) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const int descriptors[] = {streams.input, streams.output, streams.error};
    // Targets 0, 1 and 2 are standard input, output and error; a stream not given is opened on
    // /dev/null, read-only for input.
    for (int target = 0; target < 3; ++target) {
        if (descriptors[target] >= 0) {
            posix_spawn_file_actions_adddup2(&actions, descriptors[target], target);
        } else {
            posix_spawn_file_actions_addopen(&actions, target, "/dev/null",
                                             target == 0 ? O_RDONLY : O_WRONLY, 0);
        }
    }
    // In the child, every descriptor from 3 up is closed, whether or not it was marked
    // close-on-exec.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    sigfillset(&signals);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    // Group 0 makes the child the leader of a new group whose id is its pid, so kill(-id) reaches
    // whatever it starts.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(
        &attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    // Returns 0 on success, else an error number; the pointer arrays are temporaries that live
    // until the call returns.
    const int failure = ::posix_spawnp(id, arguments.front().c_str(), &actions, &attributes,
                                       Pointers(arguments).data(), Pointers(environment).data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return failure;
}

namespace {

// An unnamed file for what a child prints: a Wine server the child starts outlives it and would
// hold a pipe open.
int OutputFile() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tollenwark-wine-XXXXXX").string();
    // The child gets the file only through its dup2 copies; the name is unlinked at once, so the
    // file vanishes when the last descriptor closes. On failure -1 comes back, and the child then
    // writes to /dev/null.
    const int descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor >= 0) {
        ::unlink(pattern.c_str());
    }
    return descriptor;
}

struct Child {
    pid_t id = -1;
    int pidDescriptor = -1;
    int output = -1;
    // Set only once the child has been reaped.
    std::optional<int> status;
    bool overran = false;  // killed at the deadline
};

// What it prints goes into a file of its own; it reads nothing.
bool Start(Child& child, std::vector<std::string> arguments,
           std::vector<std::string>& environment) {
    child.output = OutputFile();
    const WineStreams streams{-1, child.output, child.output};
    // A failed start leaves id at -1, which WaitForAll skips and Finish reports as not started.
    if (StartWineProcess(arguments, environment, streams, &child.id) != 0) {
        child.id = -1;
        return false;
    }
    // A descriptor that polls readable when the child ends (-1 on kernels without it).
    child.pidDescriptor = static_cast<int>(::syscall(SYS_pidfd_open, child.id, 0));
    return true;
}

void Reap(Child& child, int options) {
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child runs, which leaves status unset.
    if (::waitpid(child.id, &status, options) == child.id) {
        child.status = status;
    }
}

// Kills, with whatever it started, each child still running once the deadline has passed; whether
// it has.
bool KillOverrunning(std::vector<Child>& children, Clock::time_point deadline) {
    if (Clock::now() < deadline) {
        return false;
    }
    for (Child& child : children) {
        if (child.id > 0 && !child.status && !child.overran) {
            ::kill(-child.id, SIGKILL);
            child.overran = true;
        }
    }
    return true;
}

// Waits until every child ended or the deadline passed, in the waiting hook where it waits, else
// in poll. A child without a process descriptor cannot wake the wait: it is looked at every slice.
void WaitForAll(std::vector<Child>& children, Clock::time_point deadline) {
    // Handed to the hook, so that it can kill overrunning children while it waits.
    const auto overran = [&children, deadline] { return KillOverrunning(children, deadline); };
    for (;;) {
        std::vector<pollfd> waiting;
        std::vector<int> descriptors;
        bool blind = false;
        for (Child& child : children) {
            if (child.id > 0 && !child.status) {
                Reap(child, WNOHANG);
            }
            if (child.id > 0 && !child.status) {
                // Poll ignores a -1 descriptor, but the entry still keeps the child counted as
                // waiting.
                waiting.push_back({child.pidDescriptor, POLLIN, 0});
                if (child.pidDescriptor >= 0) {
                    descriptors.push_back(child.pidDescriptor);
                } else {
                    blind = true;
                }
            }
        }
        const auto now = Clock::now();
        // Children still running at the deadline are left for Finish to kill.
        if (waiting.empty() || now >= deadline) {
            return;
        }
        // Rounded up, so that less than a millisecond left waits 1 ms instead of spinning with a
        // zero timeout.
        auto limit = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
        if (blind) {
            limit = std::min(limit, kWaitSlice);
        }
        const WaitingHook& hook = InstalledWaitingHook();
        // The hook returns whether it did the waiting; a wake-up only starts another round, whose
        // WNOHANG reap collects the child that ended.
        if (!hook || !hook(descriptors, limit, overran)) {
            ::poll(waiting.data(), waiting.size(), static_cast<int>(limit.count()));
        }
    }
}

std::string PrintedBy(const Child& child) {
    std::string text;
    // The child's writes moved the shared file offset, so the file is rewound before reading; no
    // file or a failed seek gives empty text.
    if (child.output < 0 || ::lseek(child.output, 0, SEEK_SET) != 0) {
        return text;
    }
    char buffer[4096];
    for (ssize_t got; (got = ::read(child.output, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

// Kills what is still running, closes the descriptors, and tells what went wrong.
long Finish(std::vector<Child>& children, const std::vector<std::vector<std::string>>& commands) {
    long result = ERROR_SUCCESS;
    for (std::size_t i = 0; i < children.size(); ++i) {
        Child& child = children[i];
        long outcome = ERROR_SUCCESS;
        // Cases in order: not started, timed out, then killed by a signal or exited with a nonzero
        // status.
        if (child.id <= 0) {
            outcome = ERROR_WINE_TOOL_NOT_STARTED;
        } else if (child.overran || !child.status) {
            ::kill(-child.id, SIGKILL);
            // The blocking reap after the kill leaves no zombie behind.
            Reap(child, 0);
            outcome = ERROR_WINE_TOOL_TIMED_OUT;
        } else if (!WIFEXITED(*child.status) || WEXITSTATUS(*child.status) != 0) {
            outcome = ERROR_WINE_TOOL_FAILED;
        }
        if (outcome != ERROR_SUCCESS) {
            std::string line = WineProgram();
            for (const std::string& argument : commands[i]) {
                line += " " + argument;
            }
            std::cerr << line << ": " << RegistryErrorText(outcome) << "\n" << PrintedBy(child);
            // Every failure is printed, but only the first, in command order, is returned.
            if (result == ERROR_SUCCESS) {
                result = outcome;
            }
        }
        for (int descriptor : {child.pidDescriptor, child.output}) {
            if (descriptor >= 0) {
                ::close(descriptor);
            }
        }
    }
    return result;
}

}  // namespace

void SetWaitingHook(WaitingHook hook) {
    InstalledWaitingHook() = std::move(hook);
}

std::chrono::milliseconds WineDeadline(std::chrono::milliseconds usual) {
    // A positive test deadline replaces every usual one.
    return DeadlineForTests().count() > 0 ? DeadlineForTests() : usual;
}

void SetWineToolDeadlineForTests(std::chrono::milliseconds deadline) {
    DeadlineForTests() = deadline;
}

long RunWineTools(const std::string& prefixFolder,
                  const std::vector<std::vector<std::string>>& commands) {
    // The deadline is fixed before any child starts, so all commands share it.
    const auto deadline = Clock::now() + WineDeadline(kWineToolDeadline);
    std::vector<std::string> environment = WineChildEnvironment(prefixFolder);
    std::vector<Child> children(commands.size());
    for (std::size_t i = 0; i < commands.size(); ++i) {
        std::vector<std::string> arguments = {WineProgram()};
        arguments.insert(arguments.end(), commands[i].begin(), commands[i].end());
        // Every command starts before any is waited for, so they run at once; Finish reports a
        // failed start.
        Start(children[i], std::move(arguments), environment);
    }
    WaitForAll(children, deadline);
    return Finish(children, commands);
}

std::string WineNameOfHostPath(const std::string& hostPath) {
    std::string name = "\\\\?\\unix";
    for (char c : hostPath) {
        name += c == '/' ? '\\' : c;
    }
    return name;
}

}  // namespace platform
