// A folder of a fifth as many files as records (20,000 at 100,000) quarantined: moved in one rename
// when the quarantine shares its file system, copied (and flushed once) from another one, against
// `cp -a` and a flush of that file system for the same tree. And 100 single files quarantined as
// one removal run takes them, with and without 300 programs of the prefix running, against copying
// and unlinking them.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_machine.h"
#include "bench_size.h"
#include "engine/quarantine.h"
#include "engine/quarantine_log.h"
#include "engine/removal_guard.h"
#include "platform/machine.h"
#include "support/temporary_folder.h"
#include "support/temporary_prefix.h"
#include "test_host_scope.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

constexpr int kFilesPerFolder = 200;

int Files() {
    return std::max(kFilesPerFolder, Records() / 5);
}
// A file system other than the one of the bench machine's temporary folder.
constexpr const char* kOtherFileSystem = "/dev/shm";

void WriteTree(const fs::path& root) {
    for (int i = 0; i < Files(); ++i) {
        const fs::path folder = root / ("part" + std::to_string(i / kFilesPerFolder));
        if (i % kFilesPerFolder == 0) {
            fs::create_directories(folder);
        }
        std::ofstream(folder / ("file" + std::to_string(i) + ".dat")) << "file " << i << '\n';
    }
}

// A folder on the other file system, linked as drive D: while it lives.
struct OtherDrive {
    OtherDrive() { TheBenchMachine().prefix().LinkDrive('D', folder.path()); }
    ~OtherDrive() { TheBenchMachine().prefix().UnlinkDrive('D'); }

    const test_support::TemporaryFolder folder{"tollenwark-bench-other", kOtherFileSystem};
};

fs::path QuarantineHost() {
    return *platform::CurrentMachine().paths().ToHost(QuarantineFolder());
}

void QuarantineTree(benchmark::State& state, const fs::path& tree, const std::string& path) {
    platform::CurrentMachine().folders().Create(QuarantineFolder());
    for (auto _ : state) {
        state.PauseTiming();
        WriteTree(tree);
        state.ResumeTiming();
        QuarantinePath(path, RemovalGuard().Check(path));
        state.PauseTiming();
        if (fs::exists(tree) || !fs::exists(QuarantineHost() / "Tree")) {
            state.SkipWithError("the folder was not quarantined");
        }
        test_support::RemoveTree(QuarantineHost() / "Tree");
        state.ResumeTiming();
    }
}

void BM_QuarantineFolderMoved(benchmark::State& state) {
    TheBenchMachine();
    QuarantineTree(state, platform::CurrentMachine().prefix().driveC() / "Tree", "C:\\Tree\\");
}

void BM_QuarantineFolderCopied(benchmark::State& state) {
    TheBenchMachine();
    const OtherDrive drive;
    QuarantineTree(state, drive.folder.path() / "Tree", "D:\\Tree\\");
}

void BM_CopyAndFlush(benchmark::State& state) {
    TheBenchMachine();
    const OtherDrive drive;
    const fs::path tree = drive.folder.path() / "Tree";
    const fs::path copy = QuarantineHost() / "Tree";
    const std::string command =
        "cp -a '" + tree.string() + "' '" + copy.string() + "' && sync -f '" + copy.string() + "'";
    fs::create_directories(QuarantineHost());
    for (auto _ : state) {
        state.PauseTiming();
        WriteTree(tree);
        state.ResumeTiming();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("cp -a failed");
        }
        state.PauseTiming();
        test_support::RemoveTree(copy);
        test_support::RemoveTree(tree);
        state.ResumeTiming();
    }
}

constexpr int kSingleFiles = 100;
constexpr int kPrefixPrograms = 300;

// The single files of one removal, below drive C:; their Windows paths.
std::vector<std::string> WriteSingleFiles() {
    const fs::path folder = platform::CurrentMachine().prefix().driveC() / "Singles";
    fs::create_directories(folder);
    std::vector<std::string> paths;
    for (int i = 0; i < kSingleFiles; ++i) {
        const std::string name = "single" + std::to_string(i) + ".txt";
        std::ofstream(folder / name) << "single " << i << '\n';
        paths.push_back("C:\\Singles\\" + name);
    }
    return paths;
}

// One removal run's file rows: one guard, then each file checked and quarantined.
void QuarantineSingleFiles(benchmark::State& state) {
    const TestHostScope host;  // the log's entries are stamped with the host's clock
    platform::CurrentMachine().folders().Create(QuarantineFolder());
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<std::string> paths = WriteSingleFiles();
        state.ResumeTiming();
        const RemovalGuard guard;
        for (const std::string& path : paths) {
            QuarantinePath(path, guard.Check(path));
        }
        state.PauseTiming();
        if (!fs::is_empty(platform::CurrentMachine().prefix().driveC() / "Singles")) {
            state.SkipWithError("a file was not quarantined");
        }
        test_support::RemoveTree(QuarantineHost());
        platform::CurrentMachine().folders().Create(QuarantineFolder());
        state.ResumeTiming();
    }
}

// Programs of the prefix as the removal sees them: processes of a Wine loader's name with the
// prefix in WINEPREFIX (copies of sleep, which map far less than a Windows program does).
class PrefixPrograms {
  public:
    PrefixPrograms() {
        const fs::path loader = folder_.path() / "wine64-preloader";
        fs::copy_file("/bin/sleep", loader);
        const std::string prefix =
            "WINEPREFIX=" + platform::CurrentMachine().prefix().root().string();
        for (int i = 0; i < kPrefixPrograms; ++i) {
            const pid_t id = ::fork();
            if (id == 0) {
                char* arguments[] = {const_cast<char*>(loader.c_str()), const_cast<char*>("600"),
                                     nullptr};
                char* environment[] = {const_cast<char*>(prefix.c_str()), nullptr};
                ::execve(loader.c_str(), arguments, environment);
                ::_exit(127);
            }
            if (id > 0) {
                ids_.push_back(id);
            }
        }
    }
    ~PrefixPrograms() {
        for (const pid_t id : ids_) {
            ::kill(id, SIGKILL);
            ::waitpid(id, nullptr, 0);
        }
    }

  private:
    test_support::TemporaryFolder folder_{"tollenwark-bench-loader"};
    std::vector<pid_t> ids_;
};

void BM_QuarantineSingleFiles(benchmark::State& state) {
    TheBenchMachine();
    QuarantineSingleFiles(state);
}

void BM_QuarantineSingleFilesAmongPrefixPrograms(benchmark::State& state) {
    TheBenchMachine();
    const PrefixPrograms programs;
    QuarantineSingleFiles(state);
}

// The floor: each file copied into another folder and unlinked.
void BM_CopyAndUnlink(benchmark::State& state) {
    TheBenchMachine();
    const fs::path copies = QuarantineHost() / "Copies";
    for (auto _ : state) {
        state.PauseTiming();
        WriteSingleFiles();
        fs::create_directories(copies);
        state.ResumeTiming();
        for (const auto& file :
             fs::directory_iterator(platform::CurrentMachine().prefix().driveC() / "Singles")) {
            fs::copy_file(file.path(), copies / file.path().filename());
            fs::remove(file.path());
        }
        state.PauseTiming();
        test_support::RemoveTree(copies);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_QuarantineSingleFiles)->Iterations(Repetitions(5))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuarantineSingleFilesAmongPrefixPrograms)
    ->Iterations(Repetitions(5))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyAndUnlink)->Iterations(Repetitions(5))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuarantineFolderMoved)->Iterations(Repetitions(3))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuarantineFolderCopied)->Iterations(Repetitions(3))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyAndFlush)->Iterations(Repetitions(3))->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
