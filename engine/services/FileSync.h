#pragma once
// Syncs written files to the storage device on a thread of its own, so that whoever wrote them
// goes on at once. The writer hands over an open descriptor of a file it has written whole and
// renamed into place: from then on a crash or kill of the program leaves the new content, which
// the kernel holds; this syncs the file and its folder to the device, then closes the descriptor.
// A file handed over again before its sync began is synced once, in its latest form.
//
//   FileSync sync;
//   sync.hand(fd, "/data/settings.json");   // fd: the file now at that path

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/types.h>

namespace engine {

class FileSync {
public:
    FileSync() = default;
    // Finishes every sync handed over.
    ~FileSync();
    FileSync(const FileSync&) = delete;
    FileSync& operator=(const FileSync&) = delete;

    // Takes the descriptor over. In a child forked from the process that began syncing (its
    // thread stays with the parent) the sync is done here and now.
    void hand(int fd, const std::string& path);
    // Waits until every file handed over is synced.
    void waitIdle();

private:
    struct Pending {
        int fd;
        std::string path;
    };
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<Pending> pending_;
    bool busy_ = false;
    bool stopping_ = false;
    std::atomic<pid_t> owner_{0};  // the process whose thread syncs (0: none started)
    std::unique_ptr<std::thread> thread_;
};

// Syncs the file behind `fd` and the folder holding `path`, then closes `fd`; false (with a log
// line) when the device reports a failure.
bool syncAndClose(int fd, const std::string& path);

}  // namespace engine
