// assetgen: writes the game's assets folder from the manifest.
//
//   assetgen --manifest-dir assets/manifest --out build/assets [--npm build/npm]
//            [--only NAME]... [--sheets DIR] [--threads N] [--verbose]

#include "Generator.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The text goes to stderr, also when it was asked for with --help, so stdout carries none of it.
void usage() {
    std::fprintf(stderr,
                 "usage: assetgen --manifest-dir DIR --out DIR [--npm DIR] [--only NAME]...\n"
                 "                [--sheets DIR] [--threads N] [--source DIR] [--verbose]\n");
}

}  // namespace

// Returns 2 for an unknown argument or a missing value or folder, 1 when the generator throws, and
// otherwise the generator's own result.
int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    assetgen::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read it again as an
        // option. It is taken as it stands, even if it starts with dashes.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "assetgen: %s needs a value\n", arg.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--manifest-dir") options.manifestDir = value();
        else if (arg == "--out") options.outDir = value();
        else if (arg == "--npm") options.npmDir = value();
        else if (arg == "--only") options.only.push_back(value());
        else if (arg == "--sheets") options.sheetsDir = value();
        else if (arg == "--source") options.sourceDir = value();
        else if (arg == "--threads") options.threads = static_cast<unsigned>(std::stoul(value()));
        else if (arg == "--verbose" || arg == "-v") options.verbose = true;
        else if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        } else {
            std::fprintf(stderr, "assetgen: unknown argument %s\n", arg.c_str());
            usage();
            return 2;
        }
    }
    if (options.manifestDir.empty() || options.outDir.empty()) {
        usage();
        return 2;
    }
    std::error_code ec;
    // The path is made absolute because two steps up from a relative "assets/manifest" would leave
    // an empty path. From /w/assets/manifest they give /w.
    const fs::path manifest = fs::absolute(options.manifestDir, ec);
    // The manifest lives in <root>/assets/manifest; the recipes' sources are under <root>/tools.
    if (options.sourceDir.empty()) {
        options.sourceDir = manifest.parent_path().parent_path().string();
    }
    // This default is built on sourceDir, so it has to come after sourceDir has been settled.
    if (options.npmDir.empty()) {
        options.npmDir = (fs::path(options.sourceDir) / "build/npm").string();
    }
    try {
        return assetgen::runGenerator(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
}
