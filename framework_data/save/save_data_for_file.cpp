/*
 * Keeps a store's main data and slots as .sav files, with timed backups and slot pictures in
 * folders of their own. A load checks the names and cipher settings, clears leftovers, reads and
 * decodes the file, then ends in LoadSaveData or LoadDataFail; damaged main data is first put
 * aside and replaced from a backup or by nothing. A save writes through the atomic writer and ends
 * in SaveSuccess or SaveFail. The two share protectedPaths_: a load that finds a file it cannot
 * use but must not lose enters the path there, and saves refuse it until a later load or a delete
 * takes it out.
 */
#include "framework_data/save/save_data_for_file.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/json/number_text.h"
#include "engine/log/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/data_path.h"
#include "engine/platform/local_clock.h"
#include "framework_data/save/save_name.h"

namespace VyrGame {

namespace fs = std::filesystem;

namespace {

constexpr const char* kReadFailed = "存档读取失败:";
constexpr const char* kSaveFailed = "存档保存失败：";
// Counted in bytes; it also limits how much of a refused name is quoted in the message.
constexpr std::size_t kMaxStoreNameLength = 128;

// Length of a UTF-8 text in UTF-16 units (the size the log reports).
std::size_t Utf16Length(std::string_view text) {
    // Counts lead bytes only: "a第😀" is 1 + 3 + 4 bytes and gives 1 + 1 + 2 = 4 units.
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        // Lead bytes from F0 start four-byte sequences, code points above U+FFFF, which UTF-16
        // writes as a surrogate pair.
        units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

// With ok set, text and data hold the same content, text without byte-order mark or length prefix;
// otherwise error tells why.
struct Decoded {
    bool ok = false;
    bool viaBytes = false;  // read in the length-prefixed form
    std::string text;
    BaseFileSaveData::StoreData data;
    std::string error;
};

// A store file's content: UTF-8 JSON object of strings (a leading byte-order
// mark skipped), else the length-prefixed form of such a text.
Decoded Decode(const std::string& bytes) {
    Decoded d;
    std::string_view view(bytes);
    if (view.size() >= 3 && view.substr(0, 3) == "\xEF\xBB\xBF") view.remove_prefix(3);
    // A file of no bytes, or of the mark alone, counts as damaged and not as an empty store.
    if (view.empty()) {
        d.error = "the file is empty";
        return d;
    }
    std::string jsonError;
    if (auto data = BaseFileSaveData::ParseStoreText(view, &jsonError)) {
        d.ok = true;
        d.text = std::string(view);
        d.data = std::move(*data);
        return d;
    }
    // The second attempt gets the untouched bytes, not the view with the mark removed. If it fails
    // too, the error of the JSON attempt is the one reported.
    if (auto text = BaseFileSaveData::FromLengthPrefixed(bytes); text && !text->empty()) {
        if (auto data = BaseFileSaveData::ParseStoreText(*text)) {
            d.ok = true;
            d.viaBytes = true;
            d.text = std::move(*text);
            d.data = std::move(*data);
            return d;
        }
    }
    d.error = std::move(jsonError);
    return d;
}

// Fixed-width local time to the second: 5 March 2024, 07:08:09 gives "20240305070809".
std::string Stamp() {
    const engine::LocalDateTime now = engine::LocalClock::Now();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d", now.year, now.month, now.day, now.hour, now.minute,
                  now.second);
    return buf;
}

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Trailing slashes are dropped so that the joined paths have no doubled one: "/data/" leads to
// "/data/savedatas".
SaveDataForFile::SaveDataForFile(std::string userId, std::string savePath, std::string fileName,
                                 std::shared_ptr<BaseSaveSetting> setting)
    : BaseFileSaveData(std::move(userId), std::move(setting)), _savePath(std::move(savePath)),
      _fileName(std::move(fileName)) {
    while (_savePath.size() > 1 && _savePath.back() == '/') _savePath.pop_back();
}

// --- paths ---

std::string SaveDataForFile::FolderPath() const { return _savePath + "/savedatas"; }

// Store "savedata" of user "u7" is "savedata_u7", and GetFileName makes its slot "a" into
// "savedata_u7_a". Backups and kept files start with this name as well.
std::string SaveDataForFile::FileName() const {
    if (UserId().empty()) return _fileName;
    return _fileName + "_" + UserId();
}

std::string SaveDataForFile::GetFileName(const std::string& slotName) const {
    if (slotName.empty()) return FileName();
    return FileName() + "_" + slotName;
}

// The resulting text is also the key in protectedPaths_, so load, save and delete must all take it
// from here to mean the same file.
std::string SaveDataForFile::GetFilePath(const std::string& slotName) const {
    return FolderPath() + "/" + GetFileName(slotName) + ".sav";
}

std::string SaveDataForFile::CaptureFolder() const { return FolderPath() + "/capture/"; }

// Named by the slot alone, without store or user, which is why RemoveLeftoverTemporaries accepts
// any .png target in this folder.
std::string SaveDataForFile::GetCapturePath(const std::string& slotName) const {
    return CaptureFolder() + slotName + ".png";
}

std::string SaveDataForFile::BackupFolderPath() const { return _savePath + "/savedatas_backup"; }

// The parts are joined without zero padding: 5 March 2024, 07:08 gives "savedata_20243578.sav".
// Such names do not sort by time, so FindCleanBackup goes by the write time first; it does rely on
// the part after the prefix being digits only.
std::string SaveDataForFile::BackupFilePath() const {
    const engine::LocalDateTime now = engine::LocalClock::Now();
    std::string name = FileName() + "_";
    for (int part : {now.year, now.month, now.day, now.hour, now.minute}) name += engine::json::IntToText(part);
    return BackupFolderPath() + "/" + name + ".sav";
}

// Gives the first problem found, or empty text when all three names may be used. The names become
// parts of paths, so callers ask here before they touch the disk.
std::string SaveDataForFile::NameProblem(const std::string& slotName) const {
    if (std::string problem = SaveName::Check(slotName, "slot name"); !problem.empty()) return problem;
    if (std::string problem = SaveName::Check(UserId(), "user id"); !problem.empty()) return problem;
    // The store name must have 1 to 128 bytes, each of them accepted by SaveName::IsSafe on its
    // own.
    const bool nameOk = !_fileName.empty() && _fileName.size() <= kMaxStoreNameLength &&
                        std::all_of(_fileName.begin(), _fileName.end(), [](char c) {
                            return SaveName::IsSafe(std::string_view(&c, 1));
                        });
    if (!nameOk) return "store name \"" + _fileName.substr(0, kMaxStoreNameLength) + "\" is not allowed";
    return {};
}

// --- load ---

void SaveDataForFile::OnLoadDataHandle(const std::string& slotName) {
    // Logs and reports in one step; returning its void result ends the load at that point.
    const auto failLoad = [&](const std::string& message) {
        engine::Log::Error(kReadFailed + message);
        LoadDataFail(kReadFailed + message, slotName);
    };
    if (std::string problem = NameProblem(slotName); !problem.empty()) return failLoad(problem);
    // Up to here nothing on disk has been touched, so a failure over names or settings leaves
    // protectedPaths_ as it was.
    if (std::string problem = CipherProblem(); !problem.empty()) return failLoad(problem);

    const std::string path = GetFilePath(slotName);
    RemoveLeftoverTemporaries();
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // A missing file can set the error code too, so an error counts only when the type is
    // something other than not_found.
    if (ec && status.type() != fs::file_type::not_found) {
        // The folder cannot be searched: whether a file is there is unknown.
        protectedPaths_.insert(path);
        return failLoad(path + ": " + ec.message());
    }
    if (!fs::exists(status)) {
        // A slot that was never saved holds no data: loading it would empty
        // the main data and the next save would write that over the main file.
        if (!slotName.empty()) return failLoad(path + ": the slot \"" + slotName + "\" has no save file");
        LogInfo("未找到存档文件：" + path);
        // With no file left there is nothing to protect, so saves may create it again.
        protectedPaths_.erase(path);
        LoadSaveData("", slotName);
        return;
    }
    LogInfo("发现存档：" + path);
    // A directory is let through on purpose: it goes on to ReadWholeFile below, and an error from
    // there protects the path.
    if (!fs::is_regular_file(status) && !fs::is_directory(status)) {
        // A pipe, socket or device would block the read or never end: such
        // a thing is not a save, and it is left as it is.
        protectedPaths_.insert(path);
        return failLoad(path + ": not a regular file");
    }

    std::string bytes;
    // Tells a file that was read and is empty from one that was never read; KeepUnreadable may
    // write a copy only in the first case.
    bool bytesRead = false;
    Decoded decoded;
    // If the size cannot be had, the limit is not applied and the read decides. A file over the
    // limit is not brought into memory; it takes the path of damaged files below.
    const std::uintmax_t size = fs::is_regular_file(status) ? fs::file_size(path, ec) : 0;
    if (fs::is_regular_file(status) && !ec && size > kMaxFileBytes) {
        decoded.error = "the file is too large (" + engine::json::UIntToText(size) + " bytes, at most " +
                        engine::json::UIntToText(kMaxFileBytes) + ")";
    } else {
        engine::FileReadResult read = engine::ReadWholeFile(path);
        if (!read.ok) {
            // Not damage but a failing disk or permissions: keep the file as
            // it is and never write over it.
            protectedPaths_.insert(path);
            return failLoad(read.error);
        }
        bytes = std::move(read.data);
        bytesRead = true;
        decoded = Decode(bytes);
    }

    if (decoded.ok) {
        // A file that parses but cannot be deciphered is not damaged, since the right key may
        // still open it. It is therefore protected instead of put aside, and this check comes
        // before the backup so that such data makes none.
        if (std::string problem = CheckDecipherable(decoded.data); !problem.empty()) {
            protectedPaths_.insert(path);
            return failLoad(path + ": " + problem);
        }
        // The backup takes the bytes as they were read, before the store gets the data. No
        // setting, or one of another type, means no backup.
        if (const auto* file = dynamic_cast<const SaveSettingForFile*>(SettingPtr().get()); file && file->autoBackup) {
            MakeBackup(bytes);
        }
        // A usable file lifts the protection that an earlier failed load may have set.
        protectedPaths_.erase(path);
        if (decoded.viaBytes) {
            LogInfo("读取byte存档成功：" + path + "===数据量:" + engine::json::UIntToText(bytes.size()));
        } else {
            LogInfo("读取txt存档成功：" + path + "===数据量:" + engine::json::UIntToText(Utf16Length(decoded.text)));
        }
        // Moving the data out leaves decoded.text whole, as it is a separate member.
        LoadSaveData(std::move(decoded.data), decoded.text, slotName);
        return;
    }

    // The file is damaged. A slot load fails (the main data stays as it is);
    // the main data keeps the damaged file aside and goes on from the newest
    // clean backup, or empty, so the game never stays stuck.
    if (!slotName.empty()) {
        return failLoad(path + ": " + decoded.error + "; the slot file is left unchanged");
    }
    std::string keepError;
    // From here on the slot name is empty. An oversized file was not read, so it can be moved
    // aside but not copied.
    const std::string kept = KeepUnreadable(path, bytesRead ? bytes : std::string(), bytesRead, keepError);
    // Without a kept file the next save would destroy the only copy, so the load fails and the
    // path is protected.
    if (kept.empty()) {
        protectedPaths_.insert(path);
        return failLoad(path + ": " + decoded.error + "; it cannot be kept aside (" + keepError +
                        ") and is left unchanged");
    }
    // The damaged content now lies in the backup folder, so saves may write to this path again.
    protectedPaths_.erase(path);
    std::string backupPath;
    std::string backupText;
    // The backup's text is handed to the store as if it had been read from the main file; the
    // backup itself stays where it is.
    if (FindCleanBackup(backupPath, backupText)) {
        engine::Log::Error(kReadFailed + path + ": " + decoded.error + "; the file is kept as " + kept +
                           " and the data is restored from the backup " + backupPath);
        LoadSaveData(backupText, slotName);
    } else {
        engine::Log::Error(kReadFailed + path + ": " + decoded.error + "; the file is kept as " + kept +
                           " and the store starts empty");
        LoadSaveData("", slotName);
    }
}

std::string SaveDataForFile::KeepUnreadable(const std::string& path, const std::string& bytes, bool haveBytes,
                                            std::string& error) {
    // Returns the path where the file is now kept, or empty text with the reason in error. A name
    // such as "savedata_20240305070809_unreadable.sav" is not digits only after the prefix, so
    // FindCleanBackup does not take it for a backup.
    const std::string folder = BackupFolderPath();
    if (!engine::DataPath::EnsureFolder(folder, &error)) return {};
    const std::string base = folder + "/" + FileName() + "_" + Stamp();
    std::string target = base + "_unreadable.sav";
    std::error_code ec;
    // Two files put aside in the same second get "-2", "-3" and so on, up to "-999".
    for (int n = 2; fs::exists(target, ec) && n < 1000; ++n) {
        target = base + "-" + engine::json::IntToText(n) + "_unreadable.sav";
    }
    // The loop also ends when its last name is taken, and a rename onto an existing file would
    // replace it, so this is checked once more.
    if (fs::exists(target, ec)) {
        error = "no free name in " + folder;
        return {};
    }
    fs::rename(path, target, ec);
    if (!ec) return target;
    // Nothing to copy from: the file was too large to be read.
    if (!haveBytes) {
        error = ec.message();
        return {};
    }
    // Moving failed (another file system, say): keep a copy instead; the
    // original is written over by the next save, so the copy must be whole.
    engine::FileWriteResult copy = engine::WriteFileAtomic(target, bytes);
    if (!copy.ok) {
        error = copy.error;
        return {};
    }
    return target;
}

// Gives the path and text of the newest backup that both decodes and can be deciphered; on false
// the two outputs are left as they were.
bool SaveDataForFile::FindCleanBackup(std::string& path, std::string& text) {
    const std::string folder = BackupFolderPath();
    const std::string prefix = FileName() + "_";
    struct Candidate {
        fs::file_time_type time;
        std::string name;
    };
    std::vector<Candidate> candidates;
    std::error_code ec;
    // The error-code forms keep a missing or unreadable folder from throwing; it just yields no
    // more candidates.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The 4 stands for ".sav", so at least one character must remain between prefix and
        // ending.
        if (name.size() <= prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0) continue;
        if (name.compare(name.size() - 4, 4, ".sav") != 0) continue;
        // Keeps out names that merely share the prefix: for "savedata_", "20243578" passes, while
        // "u7_20243578" of user "u7" and a tail ending in "_unreadable" do not.
        if (!AllDigits(std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - 4))) continue;
        std::error_code timeEc;
        const auto time = fs::last_write_time(it->path(), timeEc);
        if (timeEc) continue;
        candidates.push_back({time, name});
    }
    // Newest first; the name only settles equal times, so that the order is definite.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.time != b.time) return a.time > b.time;
        return a.name > b.name;
    });
    for (const Candidate& c : candidates) {
        const std::string candidatePath = folder + "/" + c.name;
        std::error_code sizeEc;
        // A failed size query returns the largest possible value, so such a file is skipped as
        // well.
        if (fs::file_size(candidatePath, sizeEc) > kMaxFileBytes || sizeEc) continue;
        engine::FileReadResult read = engine::ReadWholeFile(candidatePath);
        if (!read.ok) continue;
        Decoded decoded = Decode(read.data);
        if (!decoded.ok) continue;
        // A backup made under other cipher settings is passed over in favour of an older one that
        // can be used.
        if (!CheckDecipherable(decoded.data).empty()) continue;
        path = candidatePath;
        text = std::move(decoded.text);
        return true;
    }
    return false;
}

void SaveDataForFile::RemoveLeftoverTemporaries() {
    // The atomic writer's temporary name: "." + file name + ".tmp-" + six
    // characters. Every write is finished before a load begins, so any such
    // file of this store's is what an interrupted write left behind: of the
    // main file, a slot file or its description, a backup, an unreadable
    // copy kept aside, or a slot picture.
    const std::string own = FileName();
    // For "savedata" this accepts "savedata.sav" and "savedata_a.sav" but not "savedata2.sav",
    // which belongs to a store with another name.
    const auto isOwnTarget = [&](std::string_view target, bool pictures) {
        if (pictures) return target.size() > 4 && target.substr(target.size() - 4) == ".png";
        if (target.size() < 4 || target.substr(target.size() - 4) != ".sav") return false;
        const std::string_view stem = target.substr(0, target.size() - 4);
        return stem == own || (stem.size() > own.size() + 1 && stem.substr(0, own.size()) == own &&
                               stem[own.size()] == '_');
    };
    constexpr std::string_view kTemporary = ".tmp-";
    constexpr std::size_t kRandomPart = 6;
    const std::pair<std::string, bool> folders[] = {
        {FolderPath(), false}, {BackupFolderPath(), false}, {CaptureFolder(), true}};
    for (const auto& [folder, pictures] : folders) {
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            const std::size_t minimum = 1 + kTemporary.size() + kRandomPart;
            if (name.size() <= minimum || name[0] != '.') continue;
            // Position of ".tmp-" counted from the end: ".savedata.sav.tmp-a1B2c3" has 24
            // characters, so mark is 24 - 6 - 5 = 13, and the 12 characters after the leading dot
            // are the target "savedata.sav".
            const std::size_t mark = name.size() - kRandomPart - kTemporary.size();
            if (std::string_view(name).substr(mark, kTemporary.size()) != kTemporary) continue;
            if (!isOwnTarget(std::string_view(name).substr(1, mark - 1), pictures)) continue;
            std::error_code typeEc;
            if (!it->is_regular_file(typeEc)) continue;
            std::error_code removeEc;
            // A file that cannot be removed is passed over without a message; cleaning up must not
            // stop the load.
            if (fs::remove(it->path(), removeEc)) {
                engine::Log::Info("Removed the leftover temporary file " + it->path().string() +
                                  " of an interrupted save");
            }
        }
    }
}

// Returns nothing, since a failed backup is only logged and the load continues with the data it
// has.
void SaveDataForFile::MakeBackup(const std::string& bytes) {
    std::string error;
    if (engine::DataPath::EnsureFolder(BackupFolderPath(), &error)) {
        // Backups are named to the minute: the first one of a minute stays,
        // so a later load in the same minute (after a broken section started
        // empty, say) never replaces the only copy of the older data.
        const std::string target = BackupFilePath();
        std::error_code ec;
        // Looks at the name itself without following links, so even a link that leads nowhere
        // counts as taken.
        if (fs::exists(fs::symlink_status(target, ec))) return;
        engine::FileWriteResult written = engine::WriteFileAtomic(target, bytes);
        if (written.ok) return;
        error = written.error;
    }
    engine::Log::Error("Save backup failed: " + error + "; the load goes on");
}

// --- save ---

void SaveDataForFile::OnSaveDataHandle(const std::string& slotName, const std::shared_ptr<SlotSaveParam>& saveParam) {
    // Each step runs only while error is empty, so the first problem is the one reported, and the
    // call ends in exactly one of SaveSuccess and SaveFail.
    std::string error = NameProblem(slotName);
    if (error.empty()) error = CipherProblem();
    const std::string path = GetFilePath(slotName);
    // Keeps a save from replacing a file that a load could not use; the store's data then stays in
    // memory only.
    if (error.empty() && protectedPaths_.count(path) != 0) {
        error = path + ": not written: the file there could not be read and is kept unchanged";
    }
    if (error.empty()) {
        engine::FileWriteResult written = WriteInFolder(path, error);
        // Folder trouble arrives in error, trouble with the write in the result; both are brought
        // together here.
        if (error.empty() && !written.ok) error = written.error;
    }
    // The picture comes after the data file, so it is not written for a save whose data failed.
    if (error.empty() && saveParam && saveParam->icon) {
        if (saveParam->icon->Png().empty()) {
            error = "the slot picture has no PNG data";
        } else if (engine::DataPath::EnsureFolder(CaptureFolder(), &error)) {
            const std::string capture = GetCapturePath(slotName);
            engine::FileWriteResult written = engine::WriteFileAtomic(capture, saveParam->icon->Png());
            // Only logged: the data is already on disk, so the save still counts as done.
            if (!written.ok) engine::Log::Error("文件写入失败" + capture + ":" + written.error);
        }
    }
    if (error.empty()) {
        SaveSuccess(slotName);
        if (Setting().debugMode) LogInfo("存档保存成功：" + JsonData());
    } else {
        SaveFail(error, slotName);
        engine::Log::Error(kSaveFailed + error);
    }
}

// Writes the whole text to the given path and answers only through the return value and the log;
// SaveSuccess and SaveFail are not called from here.
bool SaveDataForFile::SaveToFile(const std::string& filePath) {
    engine::FileWriteResult written = engine::WriteFileAtomic(filePath, JsonData());
    if (!written.ok) engine::Log::Error(kSaveFailed + written.error);
    return written.ok;
}

// Problems with the folder go into error with a default result returned; problems with the write
// are in the result, and error stays for the caller to fill.
engine::FileWriteResult SaveDataForFile::WriteInFolder(const std::string& path, std::string& error) {
    const std::string folder = FolderPath();
    // The folder is ensured once and then remembered, so later saves skip that step.
    if (madeFolder_ != folder) {
        if (!engine::DataPath::EnsureFolder(folder, &error)) return {};
        madeFolder_ = folder;
    }
    // The text goes to the file in parts, long unchanged stretches of the
    // store straight from its kept text (StoreText).
    std::size_t size = 0;
    // Kept as a function because it may run twice; each run starts a fresh file and produces the
    // text again.
    const auto write = [&] {
        return engine::WriteFileAtomicFrom(path, [&](engine::AtomicFileStream& file) {
            WriteJsonData(saveText_, [&](std::string_view part) { return file.Write(part); });
            size = file.Size();
        });
    };
    engine::FileWriteResult written = write();
    std::error_code ec;
    // Only a vanished folder earns a second attempt, and only one. Other failures, such as a full
    // disk, go straight back to the caller.
    if (!written.ok && !fs::is_directory(folder, ec)) {
        // Removed since this store made it.
        madeFolder_.clear();
        if (!engine::DataPath::EnsureFolder(folder, &error)) return {};
        madeFolder_ = folder;
        written = write();
    }
    if (written.ok)
        engine::Log::Info("Written " + fs::path(path).filename().string() + " (" + std::to_string(size) + " bytes)");
    return written;
}

// --- slots and delete ---

bool SaveDataForFile::OnHasSlotHandle(const std::string& slotName) {
    // A name that is not allowed and a failed look at the disk both count as no slot.
    if (!NameProblem(slotName).empty()) return false;
    std::error_code ec;
    return fs::exists(GetFilePath(slotName), ec);
}

void SaveDataForFile::OnDeleteSlotHandle(const std::string& slotName) {
    if (std::string problem = NameProblem(slotName); !problem.empty()) {
        engine::Log::Error("Save delete failed: " + problem);
        DeleteFail(problem, slotName);
        return;
    }
    const std::string path = GetFilePath(slotName);
    std::error_code ec;
    // Removing a file that is not there sets no error, so deleting a slot without a save file
    // succeeds.
    fs::remove(path, ec);
    if (ec) {
        const std::string reason = path + ": cannot delete: " + ec.message();
        engine::Log::Error("Save delete failed: " + reason);
        DeleteFail(reason, slotName);
        return;
    }
    // The file that was to be kept is gone, so the path is open to saves again.
    protectedPaths_.erase(path);
    DeleteSuccess(slotName);
}

// The empty slot name stands for the main data.
void SaveDataForFile::OnDeleteSaveFileHandle() { DeleteSlot(std::string(), nullptr, nullptr); }

// The result itself is never null; its icon is null when the slot has no picture or the picture
// cannot be read.
std::shared_ptr<SlotSaveParam> SaveDataForFile::OnLoadSlotSaveParamHandle(const std::string& slotName) {
    auto param = std::make_shared<SlotSaveParam>();
    param->icon = LoadSlotCapture(slotName);
    return param;
}

std::shared_ptr<SlotPicture> SaveDataForFile::LoadSlotCapture(const std::string& slotName) {
    if (std::string problem = NameProblem(slotName); !problem.empty()) {
        engine::Log::Error("截图读取失败：" + slotName + "====" + problem);
        return nullptr;
    }
    const std::string path = GetCapturePath(slotName);
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Having no picture is normal and stays silent; the other ways to get null here write to the
    // log.
    if (!fs::exists(status)) return nullptr;
    engine::FileReadResult read;
    // As in the load of a store, a pipe or device is refused before the read, which could block on
    // it.
    if (fs::is_regular_file(status)) {
        read = engine::ReadWholeFile(path);
    } else {
        read.error = path + ": not a regular file";
    }
    std::string error;
    std::shared_ptr<SlotPicture> picture;
    if (read.ok) {
        picture = SlotPicture::FromPng(std::move(read.data), &error);
    } else {
        error = read.error;
    }
    // Covers both a failed read and bytes that FromPng does not accept.
    if (!picture) engine::Log::Error("截图读取失败：" + slotName + "====" + error);
    return picture;
}

}  // namespace VyrGame
