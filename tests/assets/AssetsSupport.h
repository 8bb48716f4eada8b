#pragma once
// Shared helpers for the asset checks: the generated folder, the manifest, and running the
// generator as a program.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace assetstest {

namespace fs = std::filesystem;

inline fs::path sourceDir() { return PAVOLUNE_SOURCE_DIR; }
inline fs::path manifestDir() { return sourceDir() / "assets/manifest"; }

// The generated assets folder (PAVOLUNE_ASSETS, set by the build for every test).
inline fs::path assetsDir() {
    const char* env = std::getenv("PAVOLUNE_ASSETS");
    return env && *env ? fs::path(env) : sourceDir() / "build/assets";
}

inline std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

struct Entry {
    std::string family, name, recipe;
    int width = 0, height = 0;
    bool plain = false;
    nlohmann::json params;
};

// Every entry of every manifest file.
inline const std::vector<Entry>& manifest() {
    static const std::vector<Entry> entries = [] {
        std::vector<Entry> out;
        for (const auto& file : fs::directory_iterator(manifestDir())) {
            if (file.path().extension() != ".json") continue;
            std::ifstream in(file.path());
            const auto j = nlohmann::json::parse(in);
            for (const auto& a : j.at("assets")) {
                Entry e;
                e.family = j.value("family", file.path().stem().string());
                e.name = a.at("name");
                e.recipe = a.at("recipe");
                if (a.contains("size")) {
                    e.width = a["size"][0];
                    e.height = a["size"][1];
                }
                e.plain = a.value("plain", false);
                e.params = a.value("params", nlohmann::json::object());
                out.push_back(std::move(e));
            }
        }
        return out;
    }();
    return entries;
}

inline bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Names of the generated files (the generator's own hidden files excluded).
inline std::vector<std::string> generatedFiles(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& f : fs::directory_iterator(dir)) {
        const std::string n = f.path().filename().string();
        if (f.is_regular_file() && n.front() != '.') names.push_back(n);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Fails the test early when the folder was never generated.
inline void requireGenerated() {
    ASSERT_TRUE(fs::exists(assetsDir() / "fonttable.json"))
        << "no generated assets in " << assetsDir() << " (build the `assets` target first)";
}

struct RunResult {
    int exitCode = -1;
    std::string output;  // standard error and output together
};

// Runs the generator with the arguments (no shell), its leak checker off.
inline RunResult runAssetgen(const std::vector<std::string>& args) {
    RunResult result;
    char logTemplate[] = "/tmp/pavolune-assetgen-log-XXXXXX";
    const int fd = ::mkstemp(logTemplate);
    if (fd < 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fd, 1);
    posix_spawn_file_actions_adddup2(&actions, fd, 2);
    std::vector<std::string> argv = {PAVOLUNE_ASSETGEN};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        if (std::string(*e).rfind("ASAN_OPTIONS=", 0) != 0) env.push_back(*e);
    }
    env.push_back("ASAN_OPTIONS=detect_leaks=0");
    std::vector<char*> cenv;
    for (auto& e : env) cenv.push_back(e.data());
    cenv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), cenv.data()) == 0) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(fd);
    result.output = readFile(logTemplate);
    ::unlink(logTemplate);
    return result;
}

// A scratch folder removed when the test ends.
class Scratch {
public:
    Scratch() {
        static int counter = 0;
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::temp_directory_path() /
                ("pavolune-assets-" + std::string(info->name()) + "-" + std::to_string(::getpid()) +
                 "-" + std::to_string(counter++));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(path_, ec);
        fs::remove_all(path_.string() + ".work", ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

}  // namespace assetstest
