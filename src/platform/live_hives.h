#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/hive_tree.h"

// The hives of a prefix as its Windows programs see them at this moment, while Wine's server holds
// them: the hive files lag up to 30 seconds behind and never hold volatile keys. They are read
// through the project's registry helper (src/wine_helper/), a Windows program run inside the
// prefix with Wine, which answers over a pipe and tells of each change, so that a hive is read
// again only after it changed.
//
// The helper never keeps Wine's server alive by itself: it ends once no other Windows program of
// the prefix runs (the next read then starts it again only after a pause, by which time the server
// has saved the files and ended), and when this object goes.
namespace platform {

inline constexpr std::string_view kRegistryHelperFileName = "tollenwark-registry.exe";

// Whether the process is a registry helper this program runs.
bool IsRegistryHelperProcess(std::uint32_t processId);

// The helper beside the program's executable, else the build's own copy; "" when neither is there.
std::string RegistryHelperProgram();

class LiveHives {
  public:
    // helperProgram "" reads nothing live: every read falls back to the hive files.
    LiveHives(std::string prefixFolder, std::string helperProgram);
    ~LiveHives();
    LiveHives(const LiveHives&) = delete;
    LiveHives& operator=(const LiveHives&) = delete;

    enum class Read {
        Unchanged,    // *hive still is the registry as the Windows programs see it
        Changed,      // *hive was read afresh
        Unavailable,  // no live view: the files tell (no helper, it failed, or it ended)
    };
    // Brings *hive up to date for the hive under Wine's top key ("HKEY_LOCAL_MACHINE",
    // "HKEY_CURRENT_USER", "HKEY_USERS\.Default"). *seen is the caller's note of the state its
    // hive shows: 0 for none yet.
    Read Refresh(const std::string& topKey, std::uint64_t* seen, Hive* hive);

    // The program changed the hive under the top key through Wine: it is read afresh next time.
    void ChangedByProgram(const std::string& topKey);

    // Whether the helper runs, and with it Wine's server (it is one of the prefix's programs).
    bool Running() const { return helper_ > 0 && !alone_; }

    // Why the live view failed ("" when it did not): told once on standard error as well.
    const std::string& Failure() const { return failure_; }

  private:
    using Clock = std::chrono::steady_clock;

    bool EnsureRunning();
    bool Start();
    void Stop();
    void ForgetHelper();
    void Fail(const std::string& why);
    // Reads what the helper wrote until the wanted hive arrived, it is alone, or time is up.
    bool AwaitHive(const std::string& topKey, std::string* text);
    bool ReadSome(Clock::time_point deadline);
    void TakeNotices();

    std::string prefixFolder_;
    std::string helperProgram_;
    pid_t helper_ = -1;
    int toHelper_ = -1;
    int fromHelper_ = -1;
    bool ready_ = false;
    bool alone_ = false;
    std::string received_;
    std::map<std::string, std::uint64_t> generations_;  // by top key
    std::uint64_t nextGeneration_ = 1;
    Clock::time_point restartAfter_{};
    std::string failure_;
};

}  // namespace platform
