#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// Wine's own programs run for a prefix: while Wine's server holds a prefix's registry, only they
// can change it. They run as "$WINE" ("wine" when WINE is not set, as Wine's own scripts do),
// with the prefix in WINEPREFIX; the program waits for them with a deadline, in the waiting hook,
// so that the windows stay alive.
namespace platform {

inline constexpr std::chrono::milliseconds kWineToolDeadline{20'000};

// Where the program waits for a child process: the front end's event loop, which returns once one
// of the descriptors (process descriptors, readable when their child ends) is ready, the time is
// up or `ended` says so, and says whether it waited. `ended` is asked whenever the loop, or one
// nested in it, has handled events: the wait keeps its deadline (killing what overran it) even
// while another wait holds the innermost loop. Without a hook, or when it did not wait, the wait
// sleeps in poll.
using WaitingHook =
    std::function<bool(const std::vector<int>& descriptors, std::chrono::milliseconds limit,
                       const std::function<bool()>& ended)>;
void SetWaitingHook(WaitingHook hook);

// Runs each command ("reg", "import", ...) as its own Wine process, all at once, and waits until
// all have ended or the deadline passed (then they are killed). ERROR_SUCCESS when every one ran
// and ended with 0; else ERROR_WINE_TOOL_NOT_STARTED, ERROR_WINE_TOOL_TIMED_OUT or
// ERROR_WINE_TOOL_FAILED. What the processes printed goes to standard error.
long RunWineTools(const std::string& prefixFolder,
                  const std::vector<std::vector<std::string>>& commands);

// "$WINE", else "wine".
std::string WineProgram();
// This process' environment with the prefix's Wine settings; quiet, as nobody reads Wine's
// diagnostics here.
std::vector<std::string> WineChildEnvironment(const std::string& prefixFolder);

// The standard streams of a Wine process: descriptors of this process, -1 for /dev/null.
struct WineStreams {
    int input = -1;
    int output = -1;
    int error = -1;
};

// Starts arguments ($WINE and what it runs) with the environment, in a process group of its own;
// 0 with *id set, else the error number.
int StartWineProcess(std::vector<std::string> arguments, std::vector<std::string>& environment,
                     const WineStreams& streams, pid_t* id);

// How a Windows program run by Wine names a host file: "\\?\unix\tmp\x.reg".
std::string WineNameOfHostPath(const std::string& hostPath);

// The usual deadline for a Wine process to answer, or the tests' own (see below).
std::chrono::milliseconds WineDeadline(std::chrono::milliseconds usual);

// Tests only: another deadline (zero: kWineToolDeadline again).
void SetWineToolDeadlineForTests(std::chrono::milliseconds deadline);

}  // namespace platform
