// Files handed over for syncing are synced and closed by the background thread, a file handed
// over again is synced in its latest form without leaking the older descriptor, and a forked
// child syncs in place.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/services/FileSync.h"
#include "engine_services/ServiceTestSupport.h"

namespace {

size_t openDescriptors() {
    return size_t(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}));
}

bool isOpen(int fd) { return fcntl(fd, F_GETFD) != -1 || errno != EBADF; }

// A file written whole, its descriptor still open, as a writer hands it over.
int written(const std::string& path, const std::string& content) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0 && write(fd, content.data(), content.size()) != ssize_t(content.size())) return -1;
    return fd;
}

std::string contentOf(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(FileSync, EveryFileHandedOverIsClosedOnceSynced) {
    servicetest::ScratchDir dir;
    const size_t before = openDescriptors();
    const std::string a = dir.file("a.json"), b = dir.file("b.json");
    {
        engine::FileSync sync;
        const int first = written(a, "1");
        const int other = written(b, "2");
        std::filesystem::remove(a);  // renamed over by a newer file, as the store does
        const int latest = written(a, "3");
        ASSERT_GE(first, 0);
        ASSERT_GE(other, 0);
        ASSERT_GE(latest, 0);
        sync.hand(first, a);
        sync.hand(other, b);
        sync.hand(latest, a);
        sync.waitIdle();
        EXPECT_FALSE(isOpen(first));
        EXPECT_FALSE(isOpen(other));
        EXPECT_FALSE(isOpen(latest));
        EXPECT_EQ(openDescriptors(), before) << "no descriptor is left open, the replaced one included";
        // More after it has been idle: the thread takes them too.
        const int again = written(b, "4");
        ASSERT_GE(again, 0);
        sync.hand(again, b);
    }  // the destructor finishes what is pending
    EXPECT_EQ(openDescriptors(), before);
    EXPECT_EQ(contentOf(a), "3");
    EXPECT_EQ(contentOf(b), "4");
}

TEST(FileSync, AChildForkedAfterTheThreadStartedSyncsInPlace) {
    servicetest::ScratchDir dir;
    engine::FileSync sync;
    const int parentFile = written(dir.file("parent.json"), "p");
    ASSERT_GE(parentFile, 0);
    sync.hand(parentFile, dir.file("parent.json"));
    sync.waitIdle();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int fd = written(dir.file("child.json"), "c");
        if (fd < 0) _exit(2);
        sync.hand(fd, dir.file("child.json"));
        // Done before hand() returned: the parent's thread is not here to do it.
        _exit(isOpen(fd) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the descriptor was still open after hand() returned";
    EXPECT_EQ(contentOf(dir.file("child.json")), "c");
}

}  // namespace
