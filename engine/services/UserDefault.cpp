/*
 * Keeps booleans and numbers by key in memory, backed by one JSON file. The first access loads the
 * file, set changes memory and marks it dirty, and a flush writes the whole object to a temporary
 * file, renames it into place and hands the descriptor to sync_. After holdFlushes, flushes from
 * that thread only keep the text in heldData_, to be written later. ensureLoaded, writeFile,
 * writeData and writeHeld run with mutex_ already held by their caller.
 */
#include "engine/services/UserDefault.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/base/ShortestDecimal.h"
#include "engine/base/Trace.h"
#include "engine/services/FileUtils.h"

namespace engine {
namespace {

constexpr const char* kFileName = "UserDefault.json";

bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    // One write may take only part: of 10 bytes it may accept 6, and the next round sends the
    // other 4.
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

UserDefault& UserDefault::instance() {
    static UserDefault store;
    return store;
}

UserDefault::~UserDefault() { flushIfDirty(); }

std::string UserDefault::path() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Kept from then on, so a later change of the writable folder does not move the store;
    // setPath("") makes the next use work it out anew.
    if (path_.empty()) path_ = FileUtils::instance().getWritablePath() + kFileName;
    return path_;
}

void UserDefault::setPath(const std::string& file) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Must come while path_ still names the file this text was flushed for. Values set but not
    // flushed are dropped below.
    writeHeld();
    path_ = file;
    values_ = nlohmann::json::object();
    loaded_ = false;
    dirty_ = false;
}

void UserDefault::reload() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Without this the next load would miss a flush that was only held.
    writeHeld();
    values_ = nlohmann::json::object();
    loaded_ = false;
    dirty_ = false;
}

void UserDefault::ensureLoaded() {
    if (loaded_) return;
    // Set first, so a missing or rejected file is not tried again at each access, only after
    // setPath or reload.
    loaded_ = true;
    values_ = nlohmann::json::object();
    if (path_.empty()) path_ = FileUtils::instance().getWritablePath() + kFileName;

    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return;
    auto text = FileUtils::instance().getStringFromFile(path_);
    // With exceptions off, malformed text gives a discarded value, which is not an object.
    nlohmann::json parsed = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    bool valid = parsed.is_object();
    if (valid) {
        for (auto& [key, value] : parsed.items()) {
            // One value of another type rejects the whole file. The getters rely on this:
            // get<double> would throw on a string.
            if (!value.is_boolean() && !value.is_number()) {
                valid = false;
                break;
            }
        }
    }
    if (valid) {
        values_ = std::move(parsed);
        return;
    }
    std::string aside = path_ + ".corrupt";
    // Replaces a file set aside earlier under the same name.
    std::filesystem::rename(path_, aside, ec);
    if (ec) {
        log("UserDefault: %s is not a settings file and could not be moved aside (%s); starting empty",
            path_.c_str(), ec.message().c_str());
    } else {
        log("UserDefault: %s is not a settings file; moved it to %s and starting empty", path_.c_str(),
            aside.c_str());
    }
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (it->is_boolean()) return it->get<bool>();
    // 0.5 is true here, though getIntegerForKey cuts it to 0.
    return it->get<double>() != 0.0;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (it->is_boolean()) return it->get<bool>() ? 1 : 0;
    // Non-negative integers are parsed as unsigned, and is_number_integer holds for them too, so
    // this test comes first. 3000000000 gives 2147483647.
    if (it->is_number_unsigned()) {
        // Read as unsigned: a value past the signed 64-bit range would wrap to a negative one.
        uint64_t v = it->get<uint64_t>();
        return v > uint64_t(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : static_cast<int>(v);
    }
    if (it->is_number_integer()) {
        int64_t v = it->get<int64_t>();
        if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
        return static_cast<int>(v);
    }
    double d = it->get<double>();
    // Converting a double outside the int range is undefined, so the limits are checked first. 3.9
    // gives 3; NaN fails every comparison and gives the minimum.
    if (!(d > std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (!(d < std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(d);
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (it->is_boolean()) return it->get<bool>() ? 1.f : 0.f;
    return static_cast<float>(it->get<double>());
}

bool UserDefault::hasKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    ensureLoaded();
    return values_.contains(key);
}

void UserDefault::set(const std::string& key, nlohmann::json value) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ensureLoaded();
        // Copied rather than moved, as the trace below still needs the value.
        values_[key] = value;
        dirty_ = true;
    }
    trace::emit({{"ev", "store"}, {"key", key}, {"value", value}});
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { set(key, value); }
void UserDefault::setIntegerForKey(const std::string& key, int value) { set(key, value); }
// Widened to double directly, 0.1f would be written as 0.10000000149011612.
void UserDefault::setFloatForKey(const std::string& key, float value) { set(key, shortestDecimal(value)); }

namespace {

std::string serialise(const nlohmann::json& values) {
    // Invalid UTF-8 in a key is replaced instead of throwing. The newline added below means the
    // text is never empty, so an empty heldData_ can stand for nothing held.
    std::string data = values.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
    data.push_back('\n');
    return data;
}

}  // namespace

bool UserDefault::writeFile() {
    // After a failure dirty_ stays as it was, so unsaved changes are still known to flushIfDirty.
    if (!writeData(serialise(values_))) return false;
    dirty_ = false;
    return true;
}

bool UserDefault::writeData(const std::string& data) {
    heldData_.clear();  // what was held is older than this
    // In the target's own folder, because rename works only within one file system.
    std::string tmp = path_ + ".tmp";
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path_).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);

    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("UserDefault: cannot write %s: %s", tmp.c_str(), std::strerror(errno));
        return false;
    }
    // Whole in the kernel's hands before it takes the old file's place, so that a crash or kill
    // at any moment leaves the old content or the new; the device is synced in the background
    // (a frame does not wait for the disk), and at once when the app leaves (flushIfDirty).
    const bool ok = writeAll(fd, data) && ::rename(tmp.c_str(), path_.c_str()) == 0;
    if (!ok) {
        // close and unlink may change errno before it is logged.
        const int savedErrno = errno;
        ::close(fd);
        log("UserDefault: cannot save %s: %s", path_.c_str(), std::strerror(savedErrno));
        ::unlink(tmp.c_str());
        return false;
    }
    // sync_ owns the descriptor from here on, so it is not closed here.
    sync_.hand(fd, path_);
    return true;
}

void UserDefault::writeHeld() {
    if (heldData_.empty()) return;
    // Moved out first: writeData clears heldData_ and would empty its own argument.
    const std::string data = std::move(heldData_);
    if (!writeData(data)) dirty_ = true;  // tried again when the app leaves, as a failed flush is
}

bool UserDefault::flush() {
    bool ok = true;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ensureLoaded();
        if (holding_ == std::this_thread::get_id()) {
            // If a=1 is flushed here and a=2 is set afterwards, writeHeldFlush writes 1 and the 2
            // stays dirty. Another held flush replaces this text. The result is true, as no write
            // has been tried yet.
            heldData_ = serialise(values_);
            dirty_ = false;
        } else {
            ok = writeFile();
        }
    }
    trace::emit({{"ev", "flush"}});
    return ok;
}

void UserDefault::holdFlushes() {
    std::lock_guard<std::mutex> lock(mutex_);
    holding_ = std::this_thread::get_id();
}

void UserDefault::writeHeldFlush() {
    std::lock_guard<std::mutex> lock(mutex_);
    // An empty id matches no running thread, so flushes write at once again.
    holding_ = std::thread::id();
    writeHeld();
}

void UserDefault::flushIfDirty() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        writeHeld();
        // Also covers held text whose write has just failed, since that sets dirty_.
        if (loaded_ && dirty_) writeFile();
    }
    // Waits outside the lock, so other threads can use the store meanwhile.
    sync_.waitIdle();
}

}  // namespace engine
