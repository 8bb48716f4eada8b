#pragma once
// The stored settings: typed values by key, kept in one file in the writable folder.
//
// Reads never fail: an absent key yields the caller's default. Writes change the store in memory
// and are persisted by flush(), which writes a temporary file whole and renames it over the old
// one, so a crash or kill at any moment leaves either the old or the new content; the file and
// its folder are synced to the device in the background (see FileSync), and before
// flushIfDirty() returns. A file that
// cannot be read as a store is moved aside (".corrupt") and the store starts empty.
//
// Every method may be called from any thread (the host calls in from its own).
//
// Within a frame of the game (between holdFlushes() and writeHeldFlush() on one thread, as the
// director does around each frame), a flush on that thread takes a copy of the store as it is
// then and the file is written once, at the frame's end, with the last such copy: a frame that
// flushes six times writes once, the same content. A crash in the frame loses at most what the
// frame flushed. Anything that reads the file or replaces the store (reload, setPath,
// flushIfDirty, a flush from another thread) writes the held copy first.

#include <mutex>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/services/FileSync.h"

namespace engine {

class UserDefault {
public:
    static UserDefault& instance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.f);
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    bool hasKey(const std::string& key);
    // Persists the store; false (with a log line) when the file could not be written. Held
    // within a frame: true, and a failure at the frame's end is logged.
    bool flush();
    // Flushes on this thread are held until writeHeldFlush(), which writes the last one held.
    void holdFlushes();
    void writeHeldFlush();
    // Persists writes that were not flushed yet (the app leaving or the program ending) and waits
    // until every flushed file is synced to the device.
    void flushIfDirty();

    // The backing file (default: "UserDefault.json" in the writable folder).
    std::string path();
    // Uses another backing file; the store is read again from it on next use.
    void setPath(const std::string& file);
    // Forgets the values in memory (unflushed writes are lost) and reads the file again on next use.
    void reload();

    ~UserDefault();

private:
    UserDefault() = default;
    void ensureLoaded();  // with mutex_ held
    void set(const std::string& key, nlohmann::json value);
    bool writeFile();  // with mutex_ held
    bool writeData(const std::string& data);  // with mutex_ held
    void writeHeld();  // with mutex_ held: the held copy, if any

    std::mutex mutex_;
    std::string path_;
    nlohmann::json values_ = nlohmann::json::object();
    bool loaded_ = false;
    bool dirty_ = false;
    std::thread::id holding_;  // the thread whose flushes are held (none: written at once)
    std::string heldData_;  // the held flush waiting to be written (never empty: ends in a newline)
    FileSync sync_;  // last: its thread finishes before the rest goes
};

}  // namespace engine
