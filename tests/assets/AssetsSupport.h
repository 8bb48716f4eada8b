#pragma once
// Shared helpers for the asset checks: the generated folder, the manifest, and running the
// generator as a program.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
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

// A program started without a shell, its output collected in a log file; wait() ends it.
// Several may run at once.
class Program {
public:
    explicit Program(const std::vector<std::string>& argv) {
        char logTemplate[] = "/tmp/pavolune-assets-log-XXXXXX";
        const int fd = ::mkstemp(logTemplate);
        if (fd < 0) return;
        log_ = logTemplate;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, fd, 1);
        posix_spawn_file_actions_adddup2(&actions, fd, 2);
        std::vector<std::string> args = argv;
        std::vector<char*> cargv;
        for (auto& a : args) cargv.push_back(a.data());
        cargv.push_back(nullptr);
        // The generator is built with the sanitizers of its tree; its leak checker stays off.
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            if (std::string(*e).rfind("ASAN_OPTIONS=", 0) != 0) env.push_back(*e);
        }
        env.push_back("ASAN_OPTIONS=detect_leaks=0");
        std::vector<char*> cenv;
        for (auto& e : env) cenv.push_back(e.data());
        cenv.push_back(nullptr);
        if (posix_spawnp(&pid_, cargv[0], &actions, nullptr, cargv.data(), cenv.data()) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fd);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program() { wait(); }

    RunResult wait() {
        if (pid_ > 0) {
            int status = 0;
            while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
            }
            result_.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            pid_ = 0;
        }
        if (!log_.empty()) {
            result_.output = readFile(log_);
            ::unlink(log_.c_str());
            log_.clear();
        }
        return result_;
    }

private:
    pid_t pid_ = 0;
    std::string log_;
    RunResult result_;
};

// Runs the generator with the arguments.
inline RunResult runAssetgen(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {PAVOLUNE_ASSETGEN};
    argv.insert(argv.end(), args.begin(), args.end());
    return Program(argv).wait();
}

// Runs the generator on a manifest folder into `out`, with the repository's npm packages.
inline RunResult generate(const fs::path& manifests, const fs::path& out,
                          const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args = {"--manifest-dir", manifests.string(), "--out", out.string(),
                                     "--npm", PAVOLUNE_NPM_DIR, "--source", sourceDir().string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return runAssetgen(args);
}

// Writes one manifest family file into `dir`.
inline void writeManifest(const fs::path& dir, const std::string& family, const nlohmann::json& assets) {
    fs::create_directories(dir);
    writeFile(dir / (family + ".json"), nlohmann::json{{"family", family}, {"assets", assets}}.dump());
}

// One case of a table of inputs the generator refuses: what is wrong, the manifest entries (or
// params) that show it, and the message that must name it.
struct Refusal {
    const char* what;
    nlohmann::json input;
    const char* message;
};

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
