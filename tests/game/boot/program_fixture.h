#pragma once
// Running the real quarrow program from a test: a private folder per test (the data folder, the state
// dump, scripts), the program started with flags and its output captured, and the dump read back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace quarrow::test {

namespace fs = std::filesystem;
using nlohmann::json;

struct Result {
    int status = -1;
    std::string output;
};

// The whole of a file ("" when it cannot be read).
inline std::string ReadFile(const fs::path& aPath) {
    std::ifstream in(aPath);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class Program : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("quarrow_program_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the program with aArgs (plus a private data folder), capturing what it prints.
    Result Run(std::vector<std::string> aArgs, bool aWithDataDir = true, bool aUsesGpuDriver = false) {
        std::vector<std::string> args{QUARROW_BINARY};
        if (aWithDataDir) {
            args.push_back("--data-dir");
            args.push_back((dir / "data").string());
        }
        args.insert(args.end(), aArgs.begin(), aArgs.end());
        const fs::path out = dir / "output.txt";
        pid_t pid = fork();
        if (pid == 0) {
            FILE* f = std::fopen(out.c_str(), "w");
            dup2(fileno(f), 1);
            dup2(fileno(f), 2);
            std::vector<char*> argv;
            for (auto& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            // Under the sanitizers the GL driver's own allocations (never freed by Mesa) would count as
            // our leaks; runs without a GPU driver keep the leak check.
            if (aUsesGpuDriver) setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            execv(argv[0], argv.data());
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        Result r;
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        r.output = ReadFile(out);
        return r;
    }
    json Dump(const std::string& aName = "state.json") {
        std::ifstream in(dir / aName);
        return json::parse(in);
    }
    // Starts a headless run with no frame limit, its output dropped; the caller signals and reaps it.
    pid_t StartEndlessRun() {
        pid_t pid = fork();
        if (pid == 0) {
            int devnull = ::open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
            std::string data = (dir / "data").string();
            execl(QUARROW_BINARY, QUARROW_BINARY, "--headless", "--fixed-dt", "0.0166667", "--data-dir",
                  data.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return pid;
    }
    std::vector<std::string> Headless(const std::string& aFrames = "300") {
        return {"--headless", "--frames",     aFrames,
                "--fixed-dt", "0.0166667",    "--seed",
                "7",          "--state-json", (dir / "state.json").string()};
    }
    fs::path dir;
};

}  // namespace quarrow::test
