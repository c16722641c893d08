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
// the caller treats it as unsaved and writes again. Nothing is logged here: callers log the returned error text at
// the level they need.

#include <filesystem>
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

FileWriteResult WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                                FileAccess access = FileAccess::OwnerOnly);
// The process's file mode creation mask.
unsigned CurrentUmask();
FileReadResult ReadWholeFile(const std::filesystem::path& path);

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
