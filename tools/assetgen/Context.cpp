/*
 * Draws icons and SVG text onto cairo contexts, and gives recipes their folders and a way to run
 * external programs. An icon is first turned into an SVG document and then takes the same path as
 * other SVG. Each command gets its own temporary folder below the work folder, where its output is
 * captured and later read back. The counter that names these folders is the state that worker
 * threads change, so it sits behind the mutex.
 */
#include "Context.h"

#include "Cache.h"
#include "Emoji.h"
#include "fonts/FontSources.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include <librsvg/rsvg.h>

extern char** environ;

namespace assetgen {

namespace fs = std::filesystem;

Context::Context(std::string outDir, std::string npmDir)
    : outDir_(std::move(outDir)), npmDir_(std::move(npmDir)) {}

bool Context::drawEmoji(cairo_t* cr, const std::string& icon, double x, double y, double w,
                        double h) {
    const std::string svg = emojiSvg(npmDir_, icon);
    if (svg.empty()) return false;
    return drawSvg(cr, svg, x, y, w, h);
}

bool Context::drawSvg(cairo_t* cr, const std::string& svg, double x, double y, double w,
                      double h) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()),
                                                   svg.size(), &error);
    if (!handle) {
        if (error) g_error_free(error);
        return false;
    }
    // The document is fitted into the viewport keeping its aspect ratio, centred.
    RsvgRectangle viewport{x, y, w, h};
    // Saving and restoring keeps the renderer's changes to the drawing state away from the recipe
    // that called.
    cairo_save(cr);
    const gboolean ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    cairo_restore(cr);
    if (error) g_error_free(error);
    g_object_unref(handle);
    return ok != FALSE;
}

std::string Context::fontPath(const std::string& face) { return resolveFontFace(*this, face); }

std::string Context::npmPath(const std::string& relative) const {
    return npmDir_ + "/node_modules/" + relative;
}

std::string Context::workDir() {
    // Without trimming, "out/" would give "out/.work" inside the output folder; trimmed, it gives
    // "out.work" beside it.
    std::string dir = outDir_;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    dir += ".work";
    fs::create_directories(dir);
    return dir;
}

std::string Context::makeTempDir() {
    unsigned n;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        n = tempCounter_++;
    }
    std::string dir = workDir() + "/job-" + std::to_string(::getpid()) + "-" + std::to_string(n);
    // The process id and counter are unique among running processes, but an earlier process with
    // the same id may have left a folder behind.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string Context::run(const std::vector<std::string>& argv) {
    if (argv.empty()) throw std::runtime_error("empty command");
    // Output goes to files instead of pipes, so the parent can simply wait: a child cannot block
    // on a full pipe. The guard removes the folder after the return value has been read.
    TempDir tmp(makeTempDir());
    const std::string outPath = tmp.file("stdout"), errPath = tmp.file("stderr");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw std::runtime_error("cannot start " + argv[0]);
    int status = 0;
    // A signal can interrupt the wait while the child still runs, so EINTR means waiting again.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) throw std::runtime_error("lost the process " + argv[0]);
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::string err;
        try {
            err = readFile(errPath);
        } catch (const std::exception&) {
        }
        // Keeps the tail of a long log, where the final error usually stands: of 5000 bytes, the
        // last 2000.
        if (err.size() > 2000) err = err.substr(err.size() - 2000);
        throw std::runtime_error(argv[0] + " failed: " + err);
    }
    return readFile(outPath);
}

TempDir::~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

}  // namespace assetgen
