#include "platform/live_hives.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/hive_parse.h"
#include "platform/wine_tool.h"

namespace platform {
namespace {

// After the helper found itself alone: by then Wine's server has saved the hives and ended, so
// the files tell; starting it at every read would keep the server alive.
constexpr std::chrono::seconds kPauseWhenAlone{5};
// After a failure: the files are read meanwhile, and the failure is not told again.
constexpr std::chrono::seconds kPauseAfterFailure{30};
constexpr std::chrono::milliseconds kGraceToEnd{200};
// How long the helper may take to start or to answer: a dump of a big machine hive takes about a
// second.
constexpr std::chrono::milliseconds kAnswerDeadline{10'000};

// A write to a helper that has just ended must not end the program with SIGPIPE.
bool WriteWithoutSignal(int descriptor, std::string_view text) {
    sigset_t pipeSignal, previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    bool written = true;
    while (!text.empty()) {
        const ssize_t wrote = ::write(descriptor, text.data(), text.size());
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            written = false;
            break;
        }
        text.remove_prefix(static_cast<std::size_t>(wrote));
    }
    if (!written && errno == EPIPE) {
        const timespec now{};
        sigtimedwait(&pipeSignal, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return written;
}

std::string ExecutableFolder() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.parent_path().string();
}

// The helpers running now, of every prefix's registry: the process listings leave them out.
struct RunningHelpers {
    std::mutex lock;
    std::set<std::uint32_t> ids;
};

RunningHelpers& TheRunningHelpers() {
    static RunningHelpers helpers;
    return helpers;
}

void NoteRunningHelper(pid_t id, bool running) {
    RunningHelpers& helpers = TheRunningHelpers();
    const std::lock_guard<std::mutex> held(helpers.lock);
    if (running) {
        helpers.ids.insert(static_cast<std::uint32_t>(id));
    } else {
        helpers.ids.erase(static_cast<std::uint32_t>(id));
    }
}

}  // namespace

bool IsRegistryHelperProcess(std::uint32_t processId) {
    RunningHelpers& helpers = TheRunningHelpers();
    const std::lock_guard<std::mutex> held(helpers.lock);
    return helpers.ids.contains(processId);
}

std::string RegistryHelperProgram() {
    std::vector<std::string> candidates = {ExecutableFolder() + "/" +
                                           std::string(kRegistryHelperFileName)};
#ifdef TOLLENWARK_REGISTRY_HELPER
    candidates.push_back(TOLLENWARK_REGISTRY_HELPER);
#endif
    for (const std::string& candidate : candidates) {
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return "";
}

LiveHives::LiveHives(std::string prefixFolder, std::string helperProgram)
    : prefixFolder_(std::move(prefixFolder)), helperProgram_(std::move(helperProgram)) {}

LiveHives::~LiveHives() {
    Stop();
}

LiveHives::Read LiveHives::Refresh(const std::string& topKey, std::uint64_t* seen, Hive* hive) {
    if (!EnsureRunning()) {
        return Read::Unavailable;
    }
    TakeNotices();
    std::uint64_t& generation = generations_[topKey];
    if (generation == 0) {
        generation = nextGeneration_++;
    }
    if (*seen == generation) {
        return Read::Unchanged;
    }
    // A change told while the hive is read gives it a newer generation: it is read again.
    const std::uint64_t asked = generation;
    std::string text;
    if (!WriteWithoutSignal(toHelper_, "dump " + topKey + "\n") || !AwaitHive(topKey, &text)) {
        if (!alone_) {
            Fail("the registry helper did not answer");
        }
        Stop();
        return Read::Unavailable;
    }
    *hive = ParseHive(text, "the live registry (" + topKey + ")");
    *seen = asked;
    failure_.clear();
    return Read::Changed;
}

void LiveHives::ChangedByProgram(const std::string& topKey) {
    generations_[topKey] = nextGeneration_++;
}

bool LiveHives::EnsureRunning() {
    if (helper_ > 0) {
        int status = 0;
        const pid_t reaped = ::waitpid(helper_, &status, WNOHANG);
        const bool ended = reaped == helper_ || (reaped < 0 && ::kill(helper_, 0) != 0);
        if (!ended && !alone_) {
            return true;
        }
        if (ended) {
            ForgetHelper();
        }
        if (!alone_) {
            Fail("the registry helper ended");
        }
        Stop();
    }
    if (Clock::now() < restartAfter_) {
        return false;
    }
    if (helperProgram_.empty()) {
        Fail("the registry helper (" + std::string(kRegistryHelperFileName) + ") is not installed");
        return false;
    }
    return Start();
}

bool LiveHives::Start() {
    int input[2], output[2];
    if (::pipe2(input, O_CLOEXEC) != 0) {
        Fail(std::string("no pipe: ") + std::strerror(errno));
        return false;
    }
    if (::pipe2(output, O_CLOEXEC) != 0) {
        ::close(input[0]);
        ::close(input[1]);
        Fail(std::string("no pipe: ") + std::strerror(errno));
        return false;
    }
    std::vector<std::string> environment = WineChildEnvironment(prefixFolder_);
    const int failed = StartWineProcess({WineProgram(), helperProgram_}, environment,
                                        WineStreams{input[0], output[1], -1}, &helper_);
    ::close(input[0]);
    ::close(output[1]);
    toHelper_ = input[1];
    fromHelper_ = output[0];
    if (failed == 0) {
        NoteRunningHelper(helper_, true);
    }
    ::fcntl(fromHelper_, F_SETFL, O_NONBLOCK);
    ready_ = false;
    alone_ = false;
    received_.clear();
    generations_.clear();
    if (failed != 0) {
        helper_ = -1;
        Fail("\"" + WineProgram() + "\" could not be started: " + std::strerror(failed));
        Stop();
        return false;
    }
    const auto deadline = Clock::now() + WineDeadline(kAnswerDeadline);
    while (!ready_ && !alone_) {
        if (!ReadSome(deadline)) {
            Fail("the registry helper did not start");
            Stop();
            return false;
        }
        TakeNotices();
    }
    if (alone_) {
        Stop();
        return false;
    }
    return true;
}

void LiveHives::Stop() {
    if (alone_) {
        restartAfter_ = std::max(restartAfter_, Clock::now() + kPauseWhenAlone);
    }
    for (int* descriptor : {&toHelper_, &fromHelper_}) {
        if (*descriptor >= 0) {
            ::close(*descriptor);
            *descriptor = -1;
        }
    }
    if (helper_ <= 0) {
        return;
    }
    // Its input closed, the helper ends by itself; one that does not is ended.
    const auto giveUp = Clock::now() + kGraceToEnd;
    int status = 0;
    while (::waitpid(helper_, &status, WNOHANG) == 0) {
        if (Clock::now() >= giveUp) {
            ::kill(-helper_, SIGKILL);
            ::waitpid(helper_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ForgetHelper();
}

void LiveHives::ForgetHelper() {
    NoteRunningHelper(helper_, false);
    helper_ = -1;
}

void LiveHives::Fail(const std::string& why) {
    restartAfter_ = Clock::now() + kPauseAfterFailure;
    if (failure_.empty()) {
        std::cerr << "Reading the registry through Wine failed (" << why
                  << "); the hive files are read instead, which may be up to 30 seconds old.\n";
    }
    failure_ = why;
}

// Whatever the helper wrote by the deadline (none: what is there now); false when it closed its
// end or the time ran out with nothing new.
bool LiveHives::ReadSome(Clock::time_point deadline) {
    for (;;) {
        char buffer[65536];
        const ssize_t got = ::read(fromHelper_, buffer, sizeof buffer);
        if (got > 0) {
            received_.append(buffer, static_cast<std::size_t>(got));
            return true;
        }
        if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
            return false;
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd readable{fromHelper_, POLLIN, 0};
        ::poll(&readable, 1, static_cast<int>(std::min<long long>(left.count(), 1'000'000)));
    }
}

// Takes the notices the helper wrote so far.
void LiveHives::TakeNotices() {
    while (ReadSome(Clock::now())) {
    }
    std::string unasked;
    AwaitHive("", &unasked);
}

// One message at a time from what was received: notices are taken in passing; a hive is handed
// over when it is the one wanted. With no top key wanted, only what was received is looked at.
bool LiveHives::AwaitHive(const std::string& topKey, std::string* text) {
    const auto deadline = Clock::now() + WineDeadline(kAnswerDeadline);
    for (;;) {
        const std::size_t lineEnd = received_.find('\n');
        if (lineEnd != std::string::npos) {
            const std::string line = received_.substr(0, lineEnd);
            if (line.starts_with("hive ")) {
                const std::size_t lengthAt = line.rfind(' ');
                std::size_t length = 0;
                std::from_chars(line.data() + lengthAt + 1, line.data() + line.size(), length);
                if (received_.size() >= lineEnd + 1 + length) {
                    const std::string answered = line.substr(5, lengthAt - 5);
                    *text = received_.substr(lineEnd + 1, length);
                    received_.erase(0, lineEnd + 1 + length);
                    if (!topKey.empty() && answered == topKey) {
                        return true;
                    }
                    continue;
                }
            } else {
                received_.erase(0, lineEnd + 1);
                if (line == "ready") {
                    ready_ = true;
                } else if (line == "alone") {
                    alone_ = true;
                } else if (line.starts_with("changed ")) {
                    generations_[line.substr(8)] = nextGeneration_++;
                }
                continue;
            }
        }
        if (topKey.empty() || alone_ || !ReadSome(deadline)) {
            return false;
        }
    }
}

}  // namespace platform
