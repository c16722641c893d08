/*
 * Forks a child and carries its records to the parent over a one-way pipe. A record is a kind
 * byte, a field count and then each field as a length and its bytes, with numbers as four bytes,
 * lowest first. Send and Receive must agree on this layout. Fork comes first; then the child calls
 * Send and Exit, while the parent calls Receive until it returns false and then Wait.
 */
#include "devtools/walkthrough/launch_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace Brinmor4::walk {
namespace {

// Loops because a write may take only part of the data or be interrupted by a signal.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool ReadAll(int fd, char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::read(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        // Zero means the write end is closed, so a record cut short also gives false.
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// 300 is sent as the bytes 44, 1, 0, 0.
void PutLength(std::string& out, std::size_t n) {
    const auto v = static_cast<std::uint32_t>(n);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

bool GetLength(int fd, std::uint32_t& n) {
    unsigned char b[4];
    if (!ReadAll(fd, reinterpret_cast<char*>(b), 4)) return false;
    n = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
        static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    return true;
}

// A record larger than this is a broken stream, not a message.
constexpr std::uint32_t kMaxField = 64u << 20;

}  // namespace

LaunchProcess::~LaunchProcess() {
    if (readFd_ >= 0) ::close(readFd_);
    if (writeFd_ >= 0) ::close(writeFd_);
    if (pid_ > 0) Wait();
}

LaunchProcess::Side LaunchProcess::Fork(std::string& error) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        error = std::string("no pipe: ") + std::strerror(errno);
        return Side::Failed;
    }
    // Buffered output would otherwise be written twice, once by each side.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    // Taken before the fork so that the child can notice a parent that died before the death
    // signal was set up.
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        error = std::string("no process: ") + std::strerror(errno);
        ::close(fds[0]);
        ::close(fds[1]);
        return Side::Failed;
    }
    if (pid == 0) {
        ::close(fds[0]);
        // pid_ is left alone in the child, so its copy of the object has no process to reap.
        writeFd_ = fds[1];
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(1);  // the parent is already gone
        // A parent gone later ends a write with EPIPE, not the process.
        ::signal(SIGPIPE, SIG_IGN);
        return Side::Child;
    }
    ::close(fds[1]);
    // The parent's copy of the write end must be closed by now, or Receive would never see the end
    // of the stream.
    readFd_ = fds[0];
    pid_ = pid;
    return Side::Parent;
}

void LaunchProcess::Send(char kind, const std::vector<std::string_view>& fields) {
    std::string out(1, kind);
    PutLength(out, fields.size());
    for (std::string_view f : fields) {
        PutLength(out, f.size());
        out.append(f);
    }
    // The whole record goes out under one lock, so records from several threads cannot mix.
    std::lock_guard lock(sendMutex_);
    if (writeFd_ >= 0) WriteAll(writeFd_, out.data(), out.size());
}

void LaunchProcess::Exit(int code) {
    // _exit does not flush buffered output, so it has to be done first.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    if (writeFd_ >= 0) ::close(writeFd_);
    ::_exit(code);
}

// Also returns false for more than 16 fields or a field above kMaxField. The stream may then stand
// in the middle of a record and out may be partly filled, so stop reading.
bool LaunchProcess::Receive(Record& out) {
    out = Record{};
    if (readFd_ < 0 || !ReadAll(readFd_, &out.kind, 1)) return false;
    std::uint32_t count = 0;
    if (!GetLength(readFd_, count) || count > 16) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t n = 0;
        if (!GetLength(readFd_, n) || n > kMaxField) return false;
        std::string field(n, '\0');
        if (!ReadAll(readFd_, field.data(), n)) return false;
        out.fields.push_back(std::move(field));
    }
    return true;
}

std::string LaunchProcess::Wait() {
    // Closing the read end before waiting keeps a child blocked on a full pipe from hanging both
    // sides: its write fails instead.
    if (readFd_ >= 0) {
        ::close(readFd_);
        readFd_ = -1;
    }
    if (pid_ <= 0) return "no process";
    int status = 0;
    pid_t r;
    while ((r = ::waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {
    }
    // Forgetting the pid makes a second call return "no process" rather than wait again.
    pid_ = -1;
    if (r < 0) return std::string("not reaped: ") + std::strerror(errno);
    if (WIFEXITED(status)) return WEXITSTATUS(status) == 0 ? "" : "exit code " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
    return "status " + std::to_string(status);
}

}  // namespace Brinmor4::walk
