#include "shell/KivMultiLanguageString.h"

#include <mutex>
#include <optional>

#include "engine/base/Log.h"
#include "engine/particles/PlistReader.h"
#include "engine/services/FileUtils.h"
#include "shell/Globals.h"
#include "shell/Languages.h"

namespace {

constexpr char kTableFile[] = "MultiLanguage.plist";

// The table, parsed once and read again only when the file (or the assets folder) changes. A
// missing or unreadable file is not kept, so every lookup reports it as before.
class TableCache {
public:
    // A copy of the table, or nothing when it cannot be read.
    std::optional<engine::PlistValue> table() {
        // The file's path with its time and size on disk; a packaged table never changes.
        const std::optional<std::string> stamp = engine::FileUtils::instance().fileVersion(kTableFile);
        std::lock_guard<std::mutex> lock(mutex_);
        if (!stamp || stamp != stamp_ || !table_) {
            table_ = engine::PlistReader::readFile(kTableFile);
            stamp_ = table_ ? stamp : std::nullopt;
        }
        return table_;
    }

private:
    std::mutex mutex_;
    std::optional<std::string> stamp_;
    std::optional<engine::PlistValue> table_;
};

TableCache& tableCache() {
    static TableCache cache;
    return cache;
}

}  // namespace

std::string KivMultiLanguageString(const std::string& key) {
    const std::optional<engine::PlistValue> table = tableCache().table();
    const engine::PlistValue* entries = table && table->isDict() ? table->find(key) : nullptr;
    if (!entries || !entries->isArray() || entries->size() == 0) {
        engine::log("MultiLanguage: no text for \"%s\"", key.c_str());
        return key;
    }
    size_t index = static_cast<size_t>(languages::normalized(LanguageID));
    if (index >= entries->size()) index = entries->size() - 1;
    const std::string text = (*entries)[index].asString();
    engine::log("String %s", text.c_str());

    int position = -1;
    for (size_t i = 0; i < entries->size(); ++i) {
        if ((*entries)[i].isString() && (*entries)[i].asString() == text) {
            position = static_cast<int>(i);
            break;
        }
    }
    engine::log("LanguageID %d", position);
    return text;
}
