#include "engine/platform/atomic_file.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace engine {

namespace {

struct Injection {
    int remaining = 0;
    AtomicFileFaults::Stage stage = AtomicFileFaults::Stage::Write;
};

Injection& Faults() {
    static Injection injection;
    return injection;
}

// Takes one injected failure if any is pending; the stage it applies to.
bool TakeInjected(AtomicFileFaults::Stage& stage) {
    auto& f = Faults();
    if (f.remaining <= 0) return false;
    --f.remaining;
    stage = f.stage;
    return true;
}

std::string ErrorText(const std::filesystem::path& path, std::string_view what, int err) {
    std::string text = path.string();
    text += ": ";
    text += what;
    text += ": ";
    text += std::strerror(err);
    return text;
}

// Writes all bytes, continuing after short writes and EINTR. Returns 0 or the
// errno of the failure; a write that stores nothing counts as ENOSPC.
int WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return ENOSPC;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

class FdCloser {
public:
    explicit FdCloser(int fd) : fd_(fd) {}
    ~FdCloser() {
        if (fd_ >= 0) ::close(fd_);
    }
    FdCloser(const FdCloser&) = delete;
    FdCloser& operator=(const FdCloser&) = delete;
    // Closes now and reports close's errno (0 on success).
    int Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// Syncs a folder so a rename inside it is durable. Filesystems that cannot
// sync folders (EINVAL, ENOTSUP) are not a failure.
int SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int err = 0;
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) err = errno;
    ::close(fd);
    return err;
}

// Follows symbolic links from `path` to the name that is finally written.
// Fails (with `error` set) when the chain is too long or ends at something
// other than a regular file or nothing.
bool ResolveWriteTarget(const std::filesystem::path& path, std::filesystem::path& target, std::string& error) {
    target = path;
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0) {
            if (errno == ENOENT) return true;
            error = ErrorText(path, "cannot check the target", errno);
            return false;
        }
        if (S_ISREG(st.st_mode)) return true;
        if (!S_ISLNK(st.st_mode)) {
            error = path.string() + ": not a regular file (" + FileKindName(st.st_mode) + "); not replaced";
            return false;
        }
        if (hops >= 40) {
            error = ErrorText(path, "cannot follow the link", ELOOP);
            return false;
        }
        std::error_code ec;
        std::filesystem::path next = std::filesystem::read_symlink(target, ec);
        if (ec) {
            error = ErrorText(path, "cannot follow the link", ec.value());
            return false;
        }
        if (next.is_relative()) next = target.parent_path() / next;
        if (!next.has_filename()) {
            error = path.string() + ": the link names no file; not replaced";
            return false;
        }
        target = next;
    }
}

}  // namespace

void AtomicFileFaults::FailNextWrites(int count, Stage stage) {
    Faults().remaining = count < 0 ? 0 : count;
    Faults().stage = stage;
}

int AtomicFileFaults::PendingFailures() { return Faults().remaining; }

void AtomicFileFaults::Reset() { Faults() = Injection{}; }

unsigned CurrentUmask() {
    // Read from the kernel's status file: setting and restoring the mask
    // to learn it would race with files other threads create meanwhile.
    FileReadResult status = ReadWholeFile("/proc/self/status");
    if (status.ok) {
        const std::size_t at = status.data.find("\nUmask:");
        if (at != std::string::npos) {
            const char* p = status.data.c_str() + at + 7;
            while (*p == ' ' || *p == '\t') ++p;
            unsigned mask = 0;
            const char* start = p;
            while (*p >= '0' && *p <= '7') mask = mask * 8 + static_cast<unsigned>(*p++ - '0');
            if (p != start) return mask & 0777u;
        }
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return static_cast<unsigned>(mask) & 0777u;
}

bool AtomicFileStream::Write(std::string_view bytes) {
    if (error_ != 0) return false;
    if (failHalfWay_) {
        // A disk that fills up half way: part of the bytes land, then ENOSPC.
        failHalfWay_ = false;
        WriteAll(fd_, bytes.data(), bytes.size() / 2);
        error_ = ENOSPC;
        return false;
    }
    error_ = WriteAll(fd_, bytes.data(), bytes.size());
    if (error_ != 0) return false;
    size_ += bytes.size();
    return true;
}

FileWriteResult WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, FileAccess access) {
    return WriteFileAtomicFrom(path, [bytes](AtomicFileStream& file) { file.Write(bytes); }, access);
}

FileWriteResult WriteFileAtomicFrom(const std::filesystem::path& requested,
                                    const std::function<void(AtomicFileStream&)>& produce, FileAccess access) {
    FileWriteResult result;
    if (requested.empty() || !requested.has_filename()) {
        result.error = requested.string() + ": not a file path";
        return result;
    }
    std::filesystem::path path;
    if (!ResolveWriteTarget(requested, path, result.error)) return result;
    AtomicFileFaults::Stage injected{};
    const bool inject = TakeInjected(injected);

    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    std::string pattern = (folder / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');

    if (inject && injected == AtomicFileFaults::Stage::Create) {
        result.error = ErrorText(path, "cannot create temporary file", EACCES);
        return result;
    }
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        result.error = ErrorText(path, "cannot create temporary file", errno);
        return result;
    }
    const std::string tempPath(name.data());
    FdCloser closer(fd);
    const auto fail = [&](std::string_view what, int err) {
        closer.Close();
        ::unlink(tempPath.c_str());
        result.error = ErrorText(path, what, err);
        return result;
    };

    AtomicFileStream stream(fd, inject && injected == AtomicFileFaults::Stage::Write);
    try {
        produce(stream);
    } catch (...) {
        closer.Close();
        ::unlink(tempPath.c_str());
        throw;
    }
    // An injected failure fails the write even when nothing was written.
    if (stream.failHalfWay_) stream.error_ = ENOSPC;
    if (stream.error_ != 0) return fail("cannot write", stream.error_);
    if (access == FileAccess::UserUmask && ::fchmod(fd, static_cast<mode_t>(0666u & ~CurrentUmask())) != 0)
        return fail("cannot set the file mode", errno);
    if (inject && injected == AtomicFileFaults::Stage::Sync) return fail("cannot sync", EIO);
    if (::fsync(fd) != 0) return fail("cannot sync", errno);
    if (const int err = closer.Close(); err != 0) {
        ::unlink(tempPath.c_str());
        result.error = ErrorText(path, "cannot close", err);
        return result;
    }
    if (inject && injected == AtomicFileFaults::Stage::Rename) {
        ::unlink(tempPath.c_str());
        result.error = ErrorText(path, "cannot replace", EIO);
        return result;
    }
    if (::rename(tempPath.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(tempPath.c_str());
        result.error = ErrorText(path, "cannot replace", err);
        return result;
    }
    // The new content is in place; without the folder sync a crash could
    // still bring back the old name entry, so report that as a failure.
    if (const int err = SyncFolder(folder); err != 0) {
        result.error = ErrorText(path, "cannot sync folder", err);
        return result;
    }
    result.ok = true;
    return result;
}

FileReadResult ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
    FileReadResult result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int err = errno;
        result.notFound = err == ENOENT;
        result.error = ErrorText(path, "cannot open", err);
        return result;
    }
    FdCloser closer(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        result.error = ErrorText(path, "cannot read", errno);
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.error = path.string() + ": not a regular file (" + FileKindName(st.st_mode) + ")";
        return result;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        result.error = path.string() + ": too large (" + std::to_string(st.st_size) + " bytes, at most " +
                       std::to_string(maxBytes) + ")";
        return result;
    }
    // A regular file never blocks; reads go on in blocking mode all the same.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (st.st_size > 0) result.data.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.data.clear();
            result.error = ErrorText(path, "cannot read", errno);
            return result;
        }
        if (n == 0) break;
        result.data.append(buf, static_cast<std::size_t>(n));
        // The file grew while it was read.
        if (result.data.size() > maxBytes) {
            result.data.clear();
            result.error = path.string() + ": too large (more than " + std::to_string(maxBytes) + " bytes)";
            return result;
        }
    }
    result.ok = true;
    return result;
}

std::string FileKindName(unsigned mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISREG(mode)) return "a regular file";
    return "not a file";
}

}  // namespace engine
