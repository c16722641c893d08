#pragma once
// Whole-file reads and atomic whole-file writes.
//
// WriteFileAtomic writes the bytes to a new temporary file in the target's
// folder (created owner-only, 0600), writes every byte (short writes are
// continued; a write that makes no progress, ENOSPC included, is a failure),
// flushes it to disk, renames it over the target and then syncs the folder,
// so after a crash the target holds either the old or the new content, never
// a part. On any failure the temporary file is removed and the target is left
// as it was; the one exception is a failed folder sync, reported after the
// rename: the new content is then in place but might not survive a crash, so
// the caller treats it as unsaved and writes again. Only a regular file (or
// nothing) is replaced: a folder, FIFO, device or socket at the target is
// refused; a symbolic link is followed and the file it names is written, the
// link itself stays. Nothing is logged here: callers log the returned error text at
// the level they need.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

struct FileWriteResult {
    bool ok = false;
    std::string error;  // "<path>: <reason>" when !ok

    explicit operator bool() const { return ok; }
};

struct FileReadResult {
    bool ok = false;
    bool notFound = false;  // the file does not exist (ok is false)
    std::string data;
    std::string error;  // "<path>: <reason>" when !ok

    explicit operator bool() const { return ok; }
};

// Who may read what WriteFileAtomic writes: the owner alone (0600: saves,
// preferences, everything holding the player's data), or whoever the user's
// umask lets (0666 less the umask, as other programs write: screenshots).
enum class FileAccess { OwnerOnly, UserUmask };

// The largest file ReadWholeFile takes unless told otherwise (64 MiB).
inline constexpr std::size_t kReadSizeCap = std::size_t{64} << 20;

FileWriteResult WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                                FileAccess access = FileAccess::OwnerOnly);
// The new file of a WriteFileAtomicFrom, open for its bytes in order.
class AtomicFileStream {
public:
    AtomicFileStream(const AtomicFileStream&) = delete;
    AtomicFileStream& operator=(const AtomicFileStream&) = delete;

    // Appends the bytes to the new file. False once a write has failed:
    // later bytes are dropped and the whole write fails.
    bool Write(std::string_view bytes);
    // The bytes written so far.
    std::size_t Size() const { return size_; }

private:
    friend FileWriteResult WriteFileAtomicFrom(const std::filesystem::path&,
                                               const std::function<void(AtomicFileStream&)>&, FileAccess);
    AtomicFileStream(int fd, bool failHalfWay) : fd_(fd), failHalfWay_(failHalfWay) {}

    int fd_;
    bool failHalfWay_;  // the injected disk-full failure, at the first write
    std::size_t size_ = 0;
    int error_ = 0;
};

// WriteFileAtomic for bytes made while they are written (a large text never
// held whole): `produce` writes them through the stream, in order, and the
// file is then flushed, renamed over the target and its folder synced, as
// WriteFileAtomic does; a failed write fails the whole, the target unchanged.
FileWriteResult WriteFileAtomicFrom(const std::filesystem::path& path,
                                    const std::function<void(AtomicFileStream&)>& produce,
                                    FileAccess access = FileAccess::OwnerOnly);
// The process's file mode creation mask.
unsigned CurrentUmask();
// Reads a regular file whole. Anything else at the path (a folder, a FIFO, a
// device, a socket) is refused without blocking: the file is opened with
// O_NONBLOCK and checked with fstat before a byte is read. A file larger than
// `maxBytes` is refused too. Errors are "<path>: <reason>".
FileReadResult ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes = kReadSizeCap);
// "a folder", "a FIFO", "a device", ... for a stat mode (error texts).
std::string FileKindName(unsigned mode);

// Test hook: makes the next `count` atomic writes fail at the given stage as
// a real failure there would (the temporary file is made and, for Write,
// part of the bytes are written before the failure is reported). The
// failures are counted across all callers; Reset clears them.
class AtomicFileFaults {
public:
    enum class Stage {
        Create,  // the temporary file cannot be made (EACCES)
        Write,   // the disk fills up half way (ENOSPC)
        Sync,    // fsync fails (EIO)
        Rename,  // the rename fails (EIO)
    };
    static void FailNextWrites(int count, Stage stage = Stage::Write);
    static int PendingFailures();
    static void Reset();
};

}  // namespace engine
