/*
 * Brings an output folder in line with a manifest, remaking just the assets whose key changed or
 * whose files are missing. Planning hashes what decides each asset's content and compares it with
 * the cache; the remaining jobs are sorted into rounds, and a pool of threads works through one
 * round at a time. Image recipes draw on a cairo surface that is encoded here, while file recipes
 * return finished bytes. Workers share the cache, the ownership map and the error list under one
 * mutex. Recipes must be registered before a run starts, because the registries have no lock.
 */
#include "Generator.h"

#include "Cache.h"
#include "Context.h"
#include "Emoji.h"
#include "Manifest.h"
#include "PngRecompress.h"
#include "sheets/ContactSheet.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include <sched.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <jpeglib.h>

namespace assetgen {

namespace fs = std::filesystem;

namespace {

// Raised whenever the generator's core changes what it writes for every asset.
constexpr const char* kGeneratorVersion = "assetgen-1";

// The map is created on the first call, so registration works even from static initialisers of
// other files, whatever order those run in.
std::map<std::string, ImageRecipe>& imageRegistry() {
    static std::map<std::string, ImageRecipe> r;
    return r;
}
std::map<std::string, FileRecipe>& fileRegistry() {
    static std::map<std::string, FileRecipe> r;
    return r;
}

// Cairo calls this repeatedly with pieces of the PNG; closure is the string that collects them.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// The hash of the sources that decide a kind of output, so that editing a recipe remakes
// exactly the assets it draws. Without the sources (an installed generator) the program itself
// stands in.
class CodeStamps {
public:
    explicit CodeStamps(std::string sourceDir) : root_(std::move(sourceDir)) {
        // An empty fallback_ means the sources were found. Otherwise the hash of the running
        // executable serves for every request, so a rebuilt program with different bytes remakes
        // everything.
        if (root_.empty() || !fs::is_directory(fs::path(root_) / "tools/assetgen")) {
            Hasher h;
            h.addFile("/proc/self/exe");
            fallback_ = h.hex();
        }
    }

    std::string stamp(const std::vector<std::string>& paths) {
        if (!fallback_.empty()) return fallback_;
        std::string key;
        for (const auto& p : paths) key += p + ";";
        // The lock is held while hashing, so a second thread asking for the same paths waits and
        // then finds the result instead of reading the files again.
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = memo_.find(key);
        if (it != memo_.end()) return it->second;
        Hasher h;
        for (const auto& p : paths) {
            fs::path full = fs::path(root_) / "tools/assetgen" / p;
            std::vector<fs::path> files;
            if (fs::is_directory(full)) {
                for (const auto& e : fs::recursive_directory_iterator(full)) {
                    if (e.is_regular_file()) files.push_back(e.path());
                }
            } else {
                files.push_back(full);
            }
            // Directory iteration has no fixed order; without sorting, the same sources could give
            // different stamps.
            std::sort(files.begin(), files.end());
            for (const auto& f : files) {
                // The relative name is hashed too, so renaming a file changes the stamp, while
                // moving the whole source tree does not alter this part.
                h.add(fs::relative(f, root_).string());
                h.addFile(f.string());
            }
        }
        return memo_[key] = h.hex();
    }

private:
    std::string root_;
    std::string fallback_;
    std::mutex mutex_;
    std::map<std::string, std::string> memo_;
};

// Paths below tools/assetgen, where a folder stands for the files in it at every depth. They form
// one shared stamp, so an edit in "images" remakes all image assets.
const std::vector<std::string> kImageCode = {"Recipe.h", "Generator.cpp", "Context.cpp",
                                             "Emoji.cpp", "images", "draw", "fonts"};

// The spec points into the manifest's asset list, which must stay alive and unmoved until the jobs
// are done.
struct Job {
    const AssetSpec* spec = nullptr;
    std::string key;
    int level = 0;
    int cost = 1;
};

// Collects what decides an asset's bytes into one key. The asset's name is left out because the
// cache already looks entries up by name. Something that affects the output but is not added here
// would leave old files in place after it changes.
std::string assetKey(const AssetSpec& a, Context& ctx, CodeStamps& stamps) {
    Hasher h;
    h.add(kGeneratorVersion);
    h.add(a.recipe);
    h.add(a.params.dump());
    h.add(std::to_string(a.width) + "x" + std::to_string(a.height));
    if (findImageRecipe(a.recipe)) {
        h.add(stamps.stamp(kImageCode));
        // Icons may be drawn from the icon set: its version decides the pictures.
        h.addFile(fs::path(emojiSetPath(ctx.npmDir())).replace_filename("package.json").string());
    } else {
        const FileRecipe* r = findFileRecipe(a.recipe);
        h.add(stamps.stamp({"Generator.cpp", "Context.cpp", r->codeDir}));
        if (r->inputs) {
            for (const auto& path : r->inputs(a, ctx)) {
                // Path and content both count, so pointing a recipe at another file with equal
                // content still gives a new key.
                h.add(path);
                h.add(hashFile(path));
            }
        }
        if (r->toolStamp) h.add(r->toolStamp(ctx));
    }
    return h.hex();
}

std::vector<OutputFile> runJob(const AssetSpec& a, Context& ctx) {
    if (const ImageRecipe* image = findImageRecipe(a.recipe)) {
        return {{a.name, renderImage(a, *image, ctx)}};
    }
    const FileRecipe* r = findFileRecipe(a.recipe);
    std::vector<OutputFile> outputs = r->run(a, ctx);
    // The first output has to be the asset itself, because other code finds an asset's file by its
    // manifest name. Further outputs may follow in whatever order the recipe chose.
    if (outputs.empty() || outputs.front().name != a.name) {
        throw std::runtime_error("the recipe did not produce \"" + a.name + "\"");
    }
    return outputs;
}

}  // namespace

void registerImageRecipe(const std::string& recipe, ImageRecipe fn) {
    imageRegistry()[recipe] = std::move(fn);
}

const ImageRecipe* findImageRecipe(const std::string& recipe) {
    auto& r = imageRegistry();
    auto it = r.find(recipe);
    return it == r.end() ? nullptr : &it->second;
}

void registerFileRecipe(const std::string& recipe, FileRecipe fn) {
    fileRegistry()[recipe] = std::move(fn);
}

const FileRecipe* findFileRecipe(const std::string& recipe) {
    auto& r = fileRegistry();
    auto it = r.find(recipe);
    return it == r.end() ? nullptr : &it->second;
}

std::string surfaceToPng(cairo_surface_t* surface) {
    std::string bytes;
    // Cairo may still hold pending drawing, which has to reach the pixels before they are read.
    cairo_surface_flush(surface);
    if (cairo_surface_write_to_png_stream(surface, appendBytes, &bytes) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("PNG encoding failed");
    }
    return recompressPng(bytes);
}

std::string surfaceToJpeg(cairo_surface_t* surface, int quality) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    // The library's standard handler ends the whole process, and a replacement must not return to
    // the caller.
    err.error_exit = [](j_common_ptr) { throw std::runtime_error("JPEG encoding failed"); };
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    std::string bytes;
    try {
        jpeg_mem_dest(&info, &out, &outSize);
        info.image_width = static_cast<JDIMENSION>(w);
        info.image_height = static_cast<JDIMENSION>(h);
        info.input_components = 3;
        info.in_color_space = JCS_RGB;
        jpeg_set_defaults(&info);
        jpeg_set_quality(&info, quality, TRUE);
        jpeg_start_compress(&info, TRUE);
        std::vector<unsigned char> row(static_cast<std::size_t>(w) * 3);
        // The library advances next_scanline itself with each row written, which is what ends this
        // loop.
        while (info.next_scanline < info.image_height) {
            // Premultiplied ARGB over white (a JPEG has no transparency).
            const auto* px = reinterpret_cast<const std::uint32_t*>(data + info.next_scanline * stride);
            for (int x = 0; x < w; ++x) {
                const std::uint32_t v = px[x];
                const unsigned a = v >> 24;
                // Premultiplied colours never exceed alpha, so the sum stays within 255. Half
                // transparent red has alpha 128 and red 128: red becomes 128 + 127 = 255, green
                // and blue 0 + 127 = 127, a light red. Alpha 0 gives plain white.
                row[x * 3 + 0] = static_cast<unsigned char>(((v >> 16) & 0xff) + (255 - a));
                row[x * 3 + 1] = static_cast<unsigned char>(((v >> 8) & 0xff) + (255 - a));
                row[x * 3 + 2] = static_cast<unsigned char>((v & 0xff) + (255 - a));
            }
            JSAMPROW rows[1] = {row.data()};
            jpeg_write_scanlines(&info, rows, 1);
        }
        jpeg_finish_compress(&info);
        bytes.assign(reinterpret_cast<const char*>(out), outSize);
    } catch (...) {
        jpeg_destroy_compress(&info);
        std::free(out);
        throw;
    }
    jpeg_destroy_compress(&info);
    // The memory destination allocates this buffer with malloc and leaves it to the caller;
    // destroying the compressor does not free it.
    std::free(out);
    return bytes;
}

// Draws one asset at its manifest size and encodes it. The surface is owned here, and the paths
// that throw release it first. The recipe only borrows the cairo context and must not keep it.
std::string renderImage(const AssetSpec& spec, const ImageRecipe& recipe, RecipeContext& ctx) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, spec.width, spec.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        // Cairo returns an error object instead of null when creation fails, and that object is
        // released like a real surface.
        cairo_surface_destroy(surface);
        throw std::runtime_error("cannot create a surface of the manifest size");
    }
    cairo_t* cr = cairo_create(surface);
    // The recipe starts on fully transparent pixels; the restore brings back the normal operator,
    // since with CLEAR still set its drawing would only erase.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_restore(cr);
    try {
        recipe(cr, spec, ctx);
    } catch (...) {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        throw;
    }
    // Cairo calls do not report failure themselves: the first error sticks to the context, so one
    // check after the recipe covers all its drawing. It has to come before the context is
    // destroyed.
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        throw std::runtime_error(std::string("drawing failed: ") + cairo_status_to_string(status));
    }
    // The file type follows the name: JPEG for ".jpg", PNG otherwise.
    const auto dot = spec.name.rfind('.');
    std::string ext = dot == std::string::npos ? "" : spec.name.substr(dot);
    // Lower case first, so "card.JPG" is written as a JPEG as well.
    for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string bytes;
    try {
        bytes = ext == ".jpg" || ext == ".jpeg" ? surfaceToJpeg(surface, spec.params.value("quality", 90))
                                                : surfaceToPng(surface);
    } catch (...) {
        cairo_surface_destroy(surface);
        throw;
    }
    cairo_surface_destroy(surface);
    return bytes;
}

// Returns 0 on success, 2 when the manifest or the --only names are wrong, in which case no output
// is touched, and 1 when the folder, an asset or the cache fails. One failing asset does not stop
// the others.
int runGenerator(const Options& options) {
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::string> errors;
    Manifest manifest = loadManifest(options.manifestDir, errors);
    validateManifest(manifest, errors);
    std::set<std::string> names;
    for (const auto& a : manifest.assets) names.insert(a.name);
    for (const auto& n : options.only) {
        if (!names.count(n)) errors.push_back("--only: no asset named \"" + n + "\"");
    }
    // Past this point the list is empty again, so whatever it holds at the end is a failure of the
    // run itself.
    if (!errors.empty()) {
        for (const auto& e : errors) std::fprintf(stderr, "assetgen: %s\n", e.c_str());
        std::fprintf(stderr, "assetgen: the manifest has %zu problem(s)\n", errors.size());
        return 2;
    }

    std::error_code ec;
    fs::create_directories(options.outDir, ec);
    if (ec) {
        std::fprintf(stderr, "assetgen: cannot create %s\n", options.outDir.c_str());
        return 1;
    }
    Context ctx(options.outDir, options.npmDir);
    ctx.setSourceDir(options.sourceDir);
    CodeStamps stamps(options.sourceDir);
    Cache cache;
    cache.load(options.outDir);

    // Plan: the key of every selected asset; those whose outputs are in place are kept.
    std::map<std::string, const AssetSpec*> byName;
    for (const auto& a : manifest.assets) byName[a.name] = &a;
    const std::set<std::string> only(options.only.begin(), options.only.end());
    std::vector<Job> jobs;
    std::size_t unchanged = 0;
    for (const auto& a : manifest.assets) {
        if (!only.empty() && !only.count(a.name)) continue;
        Job job;
        job.spec = &a;
        try {
            job.key = assetKey(a, ctx, stamps);
        } catch (const std::exception& e) {
            // Without a key the asset is not planned; its earlier cache entry and files stay as
            // they are.
            errors.push_back(a.name + ": " + e.what());
            continue;
        }
        const CacheEntry* cached = cache.find(a.name);
        if (cached && cached->key == job.key) {
            bool present = true;
            for (const auto& o : cached->outputs) {
                // An equal key is not enough: if one of several outputs was deleted, the whole
                // asset is made again. Only existence is checked, not content.
                present = present && fs::exists(fs::path(options.outDir) / o);
            }
            if (present) {
                ++unchanged;
                continue;
            }
        }
        const FileRecipe* fr = findFileRecipe(a.recipe);
        job.cost = fr ? fr->cost : 1;
        jobs.push_back(std::move(job));
    }
    // Levels from "after": an entry runs in a later round than everything it reads.
    std::map<std::string, int> level;
    // The level is the longest chain of "after" links below an asset, remembered per name. If b
    // follows a, and c follows both, then a is 0, b is 1 and c is max(1, 2) = 2. The names listed
    // must be manifest assets, as their byName pointers are dereferenced. The depth limit ends the
    // recursion if links form a circle.
    std::function<int(const AssetSpec&, int)> levelOf = [&](const AssetSpec& a, int depth) {
        auto it = level.find(a.name);
        if (it != level.end()) return it->second;
        int l = 0;
        if (depth < 64 && a.params.contains("after")) {
            for (const auto& d : a.params["after"]) {
                l = std::max(l, 1 + levelOf(*byName[d.get<std::string>()], depth + 1));
            }
        }
        return level[a.name] = l;
    };
    for (auto& j : jobs) j.level = levelOf(*j.spec, 0);
    // Costly jobs start first within a level, so a long one is less likely to run alone at the
    // end: costs 1, 8, 3 run as 8, 3, 1. Equal costs keep manifest order.
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& x, const Job& y) {
        return x.level != y.level ? x.level < y.level : x.cost > y.cost;
    });

    unsigned threads = options.threads;
    if (threads == 0) {
        // The processors this process may run on (taskset and container limits included).
        cpu_set_t set;
        CPU_ZERO(&set);
        threads = sched_getaffinity(0, sizeof set, &set) == 0
                      ? static_cast<unsigned>(CPU_COUNT(&set))
                      : std::thread::hardware_concurrency();
    }
    // Both ways of counting processors can come up with zero, and at least one worker is needed.
    if (threads == 0) threads = 2;
    std::mutex mutex;
    std::size_t made = 0;
    // Which asset owns each output file: two assets may not write the same file.
    std::map<std::string, std::string> owner;
    // Manifest names are claimed first; emplace below does not replace an existing owner, so a
    // cached side output cannot take an asset's own name. Assets that left the manifest claim
    // nothing, which frees their file names for others.
    for (const auto& n : names) owner[n] = n;
    for (const auto& [name, e] : cache.entries()) {
        if (!names.count(name)) continue;
        for (const auto& o : e.outputs) owner.emplace(o, name);
    }
    std::size_t begin = 0;
    while (begin < jobs.size()) {
        // Takes the run of jobs with equal level. Levels may have gaps, because a dependency that
        // was unchanged has no job, and this grouping does not mind.
        std::size_t end = begin;
        while (end < jobs.size() && jobs[end].level == jobs[begin].level) ++end;
        std::atomic<std::size_t> next{begin};
        auto worker = [&] {
            for (;;) {
                // Each index goes to exactly one worker. The counter runs past the end as workers
                // finish, which does no harm since every round starts a new one.
                const std::size_t i = next.fetch_add(1);
                if (i >= end) return;
                const Job& job = jobs[i];
                try {
                    std::vector<OutputFile> outputs = runJob(*job.spec, ctx);
                    CacheEntry entry;
                    entry.key = job.key;
                    // Every output is checked before the first is written.
                    for (const auto& o : outputs) {
                        // Keeps outputs directly in the output folder, and away from the cache
                        // file and the temporary files, whose names start with a dot.
                        if (o.name.empty() || o.name.find('/') != std::string::npos ||
                            o.name.front() == '.') {
                            throw std::runtime_error("bad output name \"" + o.name + "\"");
                        }
                        if (o.name != job.spec->name && names.count(o.name)) {
                            throw std::runtime_error("its output \"" + o.name +
                                                     "\" is another asset of the manifest");
                        }
                    }
                    {
                        // Claims are made before writing, so of two assets producing the same new
                        // file the later one fails without overwriting the first one's bytes. Its
                        // own earlier claim is no conflict.
                        std::lock_guard<std::mutex> lock(mutex);
                        for (const auto& o : outputs) {
                            auto [it, fresh] = owner.emplace(o.name, job.spec->name);
                            if (!fresh && it->second != job.spec->name) {
                                throw std::runtime_error("its output \"" + o.name +
                                                         "\" is also written by \"" + it->second + "\"");
                            }
                        }
                    }
                    // Writing needs no lock, as the claims have already given these names to this
                    // job alone.
                    for (const auto& o : outputs) {
                        writeFileAtomic((fs::path(options.outDir) / o.name).string(), o.bytes);
                        entry.outputs.push_back(o.name);
                    }
                    std::lock_guard<std::mutex> lock(mutex);
                    // Deletes what the previous version wrote and this one does not: after "a.png"
                    // and "a.json", a result of only "a.png" removes "a.json". This must come
                    // before put, which overwrites the entry that old points to.
                    if (const CacheEntry* old = cache.find(job.spec->name)) {
                        for (const auto& stale : old->outputs) {
                            if (std::find(entry.outputs.begin(), entry.outputs.end(), stale) ==
                                    entry.outputs.end() &&
                                !names.count(stale)) {
                                fs::remove(fs::path(options.outDir) / stale, ec);
                            }
                        }
                    }
                    cache.put(job.spec->name, std::move(entry));
                    ++made;
                    if (options.verbose) {
                        std::fprintf(stderr, "assetgen: made %s\n", job.spec->name.c_str());
                    }
                } catch (const std::exception& e) {
                    // Unwinding has already released a lock taken inside the try block, so locking
                    // the same mutex here cannot deadlock.
                    std::lock_guard<std::mutex> lock(mutex);
                    errors.push_back(job.spec->name + " (" + job.spec->recipe + "): " + e.what());
                    // Forgetting the entry makes the next run try this asset again, even if its
                    // key is the same by then.
                    cache.erase(job.spec->name);
                }
            }
        };
        std::vector<std::thread> pool;
        // With 3 jobs and 8 threads allowed, only 3 are started.
        const std::size_t n = std::min<std::size_t>(threads, end - begin);
        for (std::size_t t = 0; t < n; ++t) pool.emplace_back(worker);
        // The join is the barrier between rounds: jobs of the next level may read files written in
        // this one.
        for (auto& t : pool) t.join();
        begin = end;
    }

    // Outputs of assets that left the manifest go too (not when only a few were asked for).
    std::size_t removed = 0;
    if (only.empty()) {
        std::set<std::string> produced;
        for (const auto& [name, e] : cache.entries()) {
            if (names.count(name)) produced.insert(e.outputs.begin(), e.outputs.end());
        }
        std::vector<std::string> gone;
        for (const auto& [name, e] : cache.entries()) {
            if (names.count(name)) continue;
            for (const auto& o : e.outputs) {
                // A file that a current asset now produces is kept, even though a departed asset
                // once wrote it.
                if (!produced.count(o)) fs::remove(fs::path(options.outDir) / o, ec);
            }
            // Names are gathered first, because erasing from the map inside this loop would
            // invalidate its iterator.
            gone.push_back(name);
        }
        for (const auto& g : gone) cache.erase(g);
        removed = gone.size();
    }
    try {
        // Saved even after failures, so the assets that did succeed are not made again next time.
        cache.save(options.outDir);
    } catch (const std::exception& e) {
        errors.push_back(std::string("cache: ") + e.what());
    }

    int sheets = 0;
    // Contact sheets are left out after an error, when outputs may be missing or old.
    if (!options.sheetsDir.empty() && errors.empty()) {
        sheets = writeContactSheets(manifest.assets, options.outDir, options.sheetsDir);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::fprintf(stderr, "assetgen: %zu made, %zu unchanged, %zu removed%s in %.1f s (%u threads)\n",
                 made, unchanged, removed,
                 sheets ? (", " + std::to_string(sheets) + " sheets").c_str() : "", seconds,
                 threads);
    if (!errors.empty()) {
        for (const auto& e : errors) std::fprintf(stderr, "assetgen: FAILED %s\n", e.c_str());
        std::fprintf(stderr, "assetgen: %zu asset(s) failed\n", errors.size());
        return 1;
    }
    return 0;
}

}  // namespace assetgen
