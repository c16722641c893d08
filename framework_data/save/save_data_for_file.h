#pragma once
// The file back end: one JSON file per store and slot under the save
// folder, written atomically (temporary file, fsync, rename, folder sync).
//
// Paths (joined with "/"; root is the persistent data folder):
//   FolderPath          root/savedatas
//   FileName            name, or name_<user id>
//   GetFilePath(slot)   FolderPath/FileName[_slot].sav
//   CaptureFolder       FolderPath/capture/
//   GetCapturePath(s)   CaptureFolder + s + ".png"
//   BackupFolderPath    root/savedatas_backup
//   BackupFilePath      BackupFolderPath/FileName_<year><month><day><hour><minute>.sav
//                       (local time, unpadded: 5 March 2024 07:09 gives 20243579;
//                       coinciding names replace each other)
//
// Load: a missing main file is an empty store; a slot without file fails
// its load (the main data stays and nothing is written). A file that reads cleanly (UTF-8
// JSON object of strings, a leading byte-order mark skipped, or the
// length-prefixed form) is, with autoBackup, first copied atomically to the
// backup name (a failed copy is logged and the load goes on) and then taken.
// A file that does not read cleanly (empty, truncated, not JSON, values not
// strings, larger than kMaxFileBytes) never replaces a backup and is never
// overwritten: it is moved into the backup folder as
// FileName[_slot]_<yyyyMMddHHmmss>_unreadable.sav and an error is logged;
// the main data is then restored from the newest backup of this store (by
// modification time) that reads cleanly, or starts empty. A slot's unreadable
// file fails that slot load instead (the main data stays). A file that cannot
// be read at all (permissions, I/O) fails the load with the reason
// "存档读取失败:" + message, and the store then refuses to write over it.
//
// Before a file is read, the temporary files that writes of this store
// interrupted by a crash left in its save, backup and picture folders are
// removed (those of the main file, slot files, backups and pictures).
//
// Slot names and user ids must be safe names (save_name.h); otherwise the
// operation fails with the reason and nothing is written.

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "engine/json/text_buffer.h"
#include "engine/platform/atomic_file.h"
#include "framework_data/save/base_file_save_data.h"

namespace VyrGame {

class SaveDataForFile : public BaseFileSaveData {
  public:
    static constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;

    SaveDataForFile(std::string userId, std::string savePath, std::string fileName,
                    std::shared_ptr<BaseSaveSetting> setting = nullptr);

    const std::string& BaseFolderPath() const { return _savePath; }
    const std::string& InitSavePath() const { return _savePath; }
    const std::string& InitFileName() const { return _fileName; }
    std::string FolderPath() const;
    std::string FileName() const;
    std::string GetFileName(const std::string& slotName) const;
    std::string GetFilePath(const std::string& slotName) const;
    std::string CaptureFolder() const;
    std::string GetCapturePath(const std::string& slotName) const;
    std::string BackupFolderPath() const;
    std::string BackupFilePath() const;

    // Writes JsonData() to the path (atomically); a failure logs
    // "存档保存失败：" + message at error level.
    bool SaveToFile(const std::string& filePath);
    // The slot's picture; null when there is none or it is not a PNG
    // (logged "截图读取失败：" + slot + "====" + message).
    std::shared_ptr<SlotPicture> LoadSlotCapture(const std::string& slotName);

  protected:
    void OnLoadDataHandle(const std::string& slotName) override;
    void OnSaveDataHandle(const std::string& slotName, const std::shared_ptr<SlotSaveParam>& saveParam) override;
    bool OnHasSlotHandle(const std::string& slotName) override;
    bool IsSupportSlot() override { return true; }
    void OnDeleteSlotHandle(const std::string& slotName) override;
    void OnDeleteSaveFileHandle() override;
    std::shared_ptr<SlotSaveParam> OnLoadSlotSaveParamHandle(const std::string& slotName) override;

  private:
    // "" when the slot name, user id and store name make a safe file name.
    std::string NameProblem(const std::string& slotName) const;
    // Keeps an unreadable file: moved (or, failing that, copied) into the
    // backup folder. Returns the new path, or "" with `error` set.
    std::string KeepUnreadable(const std::string& path, const std::string& bytes, bool haveBytes,
                               std::string& error);
    // The newest backup of this store that reads cleanly: its path and text.
    bool FindCleanBackup(std::string& path, std::string& text);
    void MakeBackup(const std::string& bytes);
    // Removes the temporary files that interrupted writes of this store left
    // in its folders (save, backup and picture folders): a crash between
    // creating one and the rename.
    void RemoveLeftoverTemporaries();
    // Writes the store's text to `path` in the save folder, making the
    // folder first unless this store already made it (a folder removed
    // since is made again and the write tried once more).
    engine::FileWriteResult WriteInFolder(const std::string& path, std::string& error);

    std::string _savePath;
    std::string _fileName;
    // Files whose last read failed without being kept elsewhere: never
    // written over until a later load of them succeeds.
    std::set<std::string> protectedPaths_;
    // The save folder as last made by this store ("" before the first save).
    std::string madeFolder_;
    // The buffer the commits' text passes through: kept so a commit writes
    // into memory it already has.
    engine::json::TextBuffer saveText_;
};

}  // namespace VyrGame
