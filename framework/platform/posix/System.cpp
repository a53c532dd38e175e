/*
 * POSIX versions of the platform queries: microsecond timers from the monotonic and per-thread or
 * per-process CPU clocks, peak resident memory, a lock file that lets one instance of a program
 * run per folder and name, and the executable's base name. The OS name and DirectX queries return
 * empty strings, and setting process priority does nothing. The only state kept is the lock's
 * descriptor, which is left open.
 */
#include "platform/Platform.h"

#include "platform/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <ctime>
#include <string>

namespace platform {

// The steady clock counts from an unspecified epoch, so only differences between two readings mean
// anything.
uint64_t RealMicroseconds() {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

namespace {

uint64_t CpuMicroseconds(clockid_t clock) {
    struct timespec t {};
    if (::clock_gettime(clock, &t) != 0) return 0;
    // For example, 3 s plus 250000 ns gives 3000250 µs; a failed clock read gives 0.
    return static_cast<uint64_t>(t.tv_sec) * 1000000u + static_cast<uint64_t>(t.tv_nsec) / 1000u;
}

} // namespace

uint64_t ThreadCpuMicroseconds() {
    return CpuMicroseconds(CLOCK_THREAD_CPUTIME_ID);
}

uint64_t ProcessCpuMicroseconds() {
    return CpuMicroseconds(CLOCK_PROCESS_CPUTIME_ID);
}

long PeakResidentKilobytes() {
    struct rusage usage {};
    if (::getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    // Linux gives kilobytes.
    return usage.ru_maxrss;
}

InstanceLock AcquireInstanceLock(const std::string& folder, const std::string& name,
                                 std::string& why) {
    why.clear();
    const std::string path = folder + name + ".lock";
    // Never through a link (a dangling one would create its target
    // elsewhere), and without waiting on a named pipe put there.
    const int fd = ::open(path.c_str(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0) {
        const int error = errno;
        // A path that exists but is not a regular file is reported by its kind; any other failure
        // is reported by the errno text.
        const FileKind kind = KindOf(path, false);
        why = kind != FileKind::Missing && kind != FileKind::Regular
                  ? std::string("it is ") + KindName(kind) + ", not a file"
                  : std::string(std::strerror(error));
        return InstanceLock::Failed;
    }
    struct stat st {};
    // O_NONBLOCK lets open succeed on a FIFO or similar, so the descriptor's own type is checked
    // here.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = std::string("it is ") + KindName(KindOf(path, false)) + ", not a file";
        ::close(fd);
        return InstanceLock::Failed;
    }
    // The descriptor stays open for the life of the process: the lock goes
    // with it, even after a crash, so a stale file never locks anyone out.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        // Another holder is not an error, so why is left empty.
        if (error == EWOULDBLOCK) return InstanceLock::HeldElsewhere;
        why = std::strerror(error);
        return InstanceLock::Failed;
    }
    return InstanceLock::Taken;
}

std::string ProgramBaseName() {
    char buf[PATH_MAX];
    // readlink does not add a terminator, so only the n bytes it returns are used.
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "pelmora";
    std::string path(buf, static_cast<size_t>(n));
    const size_t slash = path.find_last_of('/');
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = base.find_last_of('.');
    // The check dot > 0 keeps a leading-dot name such as ".run" whole, while "game.bin" becomes
    // "game".
    if (dot != std::string::npos && dot > 0) base.resize(dot);
    return base;
}

std::string OSName() {
    return "";
}

std::string DirectXRegistryVersion() {
    return "";
}

// Both arguments are ignored on this platform.
void SetProcessPriority(int classCode, int threadPriority) {
    (void)classCode;
    (void)threadPriority;
}

} // namespace platform
