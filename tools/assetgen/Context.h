#pragma once
// The generator's RecipeContext: icon and SVG drawing, font lookup, the output and work folders
// and running the external encoders.

#include "Recipe.h"

#include <mutex>
#include <string>
#include <vector>

namespace assetgen {

class Context : public RecipeContext {
public:
    Context(std::string outDir, std::string npmDir);

    bool drawEmoji(cairo_t* cr, const std::string& icon, double x, double y, double w,
                   double h) override;
    bool drawSvg(cairo_t* cr, const std::string& svg, double x, double y, double w,
                 double h) override;
    std::string fontPath(const std::string& face) override;
    std::string outputDir() override { return outDir_; }

    const std::string& npmDir() const { return npmDir_; }
    // The repository root (for sources kept in the repository, such as the string table).
    const std::string& sourceDir() const { return sourceDir_; }
    void setSourceDir(std::string dir) { sourceDir_ = std::move(dir); }
    // A path inside the installed npm packages ("@fontsource/chewy/LICENSE").
    std::string npmPath(const std::string& relative) const;
    // A fresh private folder for one job's temporary files (removed by the caller's
    // TempDir guard).
    std::string makeTempDir();
    // Folder for derived files that outlive one job (decoded fonts).
    std::string workDir();

    // Runs a program with an argument vector (no shell), waits, throws on a non-zero exit
    // with the program's captured error output. Standard output is returned.
    std::string run(const std::vector<std::string>& argv);

private:
    std::string outDir_;
    std::string npmDir_;
    std::string sourceDir_;
    std::mutex mutex_;
    unsigned tempCounter_ = 0;
};

// Removes a folder and its files when it goes out of scope.
class TempDir {
public:
    explicit TempDir(std::string path) : path_(std::move(path)) {}
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace assetgen
