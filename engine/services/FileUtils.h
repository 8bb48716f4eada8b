#pragma once
// Where files are: the assets root (every asset under its plain name) and the writable folder.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils& instance();

    void setAssetsRoot(const std::string& dir);
    const std::string& assetsRoot() const { return assetsRoot_; }
    // A plain name resolves against the assets root; an absolute path stays as it is.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& nameOrPath) const;
    std::optional<std::vector<uint8_t>> getFileData(const std::string& nameOrPath) const;
    std::optional<std::string> getStringFromFile(const std::string& nameOrPath) const;
    // The folder part of a path, with its separator ("" for a plain name).
    static std::string directoryOf(const std::string& path);
    // A file another file names (a font's page, a particle texture): in `dir` (that file's
    // folder, may be empty) when there, else under its own name. Empty when neither exists.
    std::string findBeside(const std::string& dir, const std::string& name) const;

    // Ends with a separator; created when missing.
    void setWritablePath(const std::string& dir);
    std::string getWritablePath() const;

private:
    FileUtils();
    std::string assetsRoot_;
    std::string writable_;
};

}  // namespace engine
