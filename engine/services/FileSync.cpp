#include "engine/services/FileSync.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/base/Log.h"

namespace engine {

bool syncAndClose(int fd, const std::string& path) {
    bool ok = ::fsync(fd) == 0;
    const int savedErrno = errno;
    ::close(fd);
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    const std::filesystem::path dir = parent.empty() ? std::filesystem::path(".") : parent;
    if (int folder = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    if (!ok) log("sync: cannot sync %s: %s", path.c_str(), std::strerror(savedErrno));
    return ok;
}

FileSync::~FileSync() {
    if (!thread_) return;
    if (owner_.load() != ::getpid()) {
        // A forked child: the thread is the parent's; nothing here to join.
        (void)thread_.release();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_->join();
}

void FileSync::hand(int fd, const std::string& path) {
    // Checked without the lock: in a forked child it may be held for good by a thread that
    // stayed with the parent.
    if (const pid_t owner = owner_.load(); owner != 0 && owner != ::getpid()) {
        syncAndClose(fd, path);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        bool replaced = false;
        for (Pending& p : pending_) {
            if (p.path != path) continue;
            // The older file was renamed over: only the latest needs the device.
            ::close(p.fd);
            p.fd = fd;
            replaced = true;
        }
        if (!replaced) pending_.push_back({fd, path});
        if (!thread_) {
            owner_.store(::getpid());
            thread_ = std::make_unique<std::thread>([this] { run(); });
        }
    }
    wake_.notify_one();
}

void FileSync::waitIdle() {
    if (const pid_t owner = owner_.load(); owner == 0 || owner != ::getpid()) return;
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return pending_.empty() && !busy_; });
}

void FileSync::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
        if (pending_.empty()) return;  // stopping, with nothing left
        std::vector<Pending> work;
        work.swap(pending_);
        busy_ = true;
        lock.unlock();
        for (const Pending& p : work) syncAndClose(p.fd, p.path);
        lock.lock();
        busy_ = false;
        if (pending_.empty()) idle_.notify_all();
    }
}

}  // namespace engine
