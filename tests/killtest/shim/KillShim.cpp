// Loaded with LD_PRELOAD into a program under test: counts the write, pwrite and fsync calls on
// files whose path holds QZ_KILL_PATH (only the fsync calls when QZ_KILL_ON is "sync") and kills
// the process with SIGKILL at the QZ_KILL_AT-th, before the call happens. With QZ_KILL_COUNT
// naming a file, the count is written there when the process ends normally.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using WriteFn = ssize_t (*)(int, const void*, size_t);
using PwriteFn = ssize_t (*)(int, const void*, size_t, off_t);
using Pwrite64Fn = ssize_t (*)(int, const void*, size_t, off64_t);
using SyncFn = int (*)(int);

// Plain values, set before any static initializer of another library may write.
const char* g_pattern = nullptr;
long g_limit = 0;
const char* g_countFile = nullptr;
bool g_syncOnly = false;
std::atomic<long> g_count{0};

template <typename F>
F Real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

bool Watched(int fd) {
    if (g_pattern == nullptr || *g_pattern == '\0' || fd < 0) return false;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[4096];
    const ssize_t length = readlink(link, path, sizeof path - 1);
    if (length <= 0) return false;
    path[length] = '\0';
    return std::strstr(path, g_pattern) != nullptr;
}

void Count(int fd, bool sync) {
    if (g_syncOnly && !sync) return;
    if (!Watched(fd)) return;
    const long count = ++g_count;
    if (g_limit > 0 && count >= g_limit) raise(SIGKILL);
}

__attribute__((constructor)) void Start() {
    g_pattern = std::getenv("QZ_KILL_PATH");
    if (const char* limit = std::getenv("QZ_KILL_AT")) g_limit = std::atol(limit);
    g_countFile = std::getenv("QZ_KILL_COUNT");
    if (const char* on = std::getenv("QZ_KILL_ON")) g_syncOnly = std::strcmp(on, "sync") == 0;
}

__attribute__((destructor)) void Stop() {
    if (g_countFile == nullptr || *g_countFile == '\0') return;
    const int fd = open(g_countFile, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%ld\n", g_count.load());
    Real<WriteFn>("write")(fd, text, static_cast<size_t>(length));
    close(fd);
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* data, size_t size) {
    static const auto real = Real<WriteFn>("write");
    Count(fd, false);
    return real(fd, data, size);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
    static const auto real = Real<PwriteFn>("pwrite");
    Count(fd, false);
    return real(fd, data, size, offset);
}

ssize_t pwrite64(int fd, const void* data, size_t size, off64_t offset) {
    static const auto real = Real<Pwrite64Fn>("pwrite64");
    Count(fd, false);
    return real(fd, data, size, offset);
}

int fsync(int fd) {
    static const auto real = Real<SyncFn>("fsync");
    Count(fd, true);
    return real(fd);
}

int fdatasync(int fd) {
    static const auto real = Real<SyncFn>("fdatasync");
    Count(fd, true);
    return real(fd);
}

}  // extern "C"
