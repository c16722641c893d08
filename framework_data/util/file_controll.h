#pragma once
// FileControll: file-system operations for tools and editor-side work.
//
// Paths are plain strings; MakePathPerfect turns every "\" into "/".
// Listings (GetSubFolders, GetFolderFiles) are in name order, so results are
// the same on every run and file system. Listed paths are the folder, "/"
// unless the folder already ends in a separator, and the name.
//
// Every whole-file write (WriteFile in the modes that replace the file,
// WriteTxtFile, CopyFile, CheckAndCollectCSVFormat) goes through the atomic
// writer: a crash or a full disk leaves the old file whole. Only the modes
// that change a file in place (Open, OpenOrCreate, Append) write into it
// directly. Failures are logged and returned, never thrown.
//
// MoveFile deletes its source only after every copy succeeded, and within
// one file system a move is a rename.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework_data/util/text_encoding.h"

namespace VyrGame {

class FileControll {
  public:
    FileControll() = delete;

    enum class FileMode { CreateNew = 1, Create = 2, Open = 3, OpenOrCreate = 4, Truncate = 5, Append = 6 };

    // False when the file exists; otherwise creates it empty (and its
    // folder) and returns whether it exists now.
    static bool CreateFile(const std::string& filePath);
    static bool FileExist(const std::string& filePath);
    // False when the folder exists; otherwise creates it with missing
    // parents and returns whether it exists now.
    static bool CreateFolder(const std::string& folderPath);
    static bool FolderExist(const std::string& folderPath);
    // Deletes the file when it exists.
    static void DeleteFile(const std::string& filePath);
    // Deletes the folder with all its contents when it exists.
    static void DeleteFolder(const std::string& folderPath);
    // Without `recursive` only an empty folder is deleted (a folder with
    // contents logs an error and stays).
    static void DeleteFolder(const std::string& folderPath, bool recursive);

    // The absolute path of the folder holding the file.
    static std::string GetFileFolder(const std::string& filePath);
    // folderPath itself, then depth first every folder below it, each
    // written as its path followed by "/". A missing folder gives only
    // folderPath.
    static std::vector<std::string> GetSubFolders(const std::string& folderPath);
    // The absolute form of absolutePath with "\" turned into "/", with every
    // occurrence of the absolute form of relativeTo removed.
    static std::string GetRelativePath(const std::string& absolutePath, const std::string& relativeTo);
    static std::string MakePathPerfect(std::string_view path);
    // The files directly in the folder whose path, lower-cased, ends with
    // endWith lower-cased (every file for an empty endWith); empty for a
    // missing folder.
    static std::vector<std::string> GetFolderFiles(const std::string& folderPath, const std::string& endWith);
    // With recursive: the form above for every folder of GetSubFolders, in
    // its order.
    static std::vector<std::string> GetFolderFiles(const std::string& folderPath, bool recursive,
                                                   const std::string& endWith);

    // WriteFile(path, bytes, Create).
    static bool WriteFile(const std::string& path, std::string_view bytes);
    // Create replaces the file; CreateNew refuses an existing file; Truncate
    // refuses a missing one and replaces it; Open (existing file) and
    // OpenOrCreate overwrite from the start and keep any longer tail; Append
    // adds at the end. A failure logs "文件写入失败" + path + ":" + reason.
    static bool WriteFile(const std::string& path, std::string_view bytes, FileMode fileMode);
    // Each text as one UTF-8 line ending in "\n", appended or replacing the
    // file. A null list writes nothing but still creates or empties the
    // file. Failures are logged as above.
    static bool WriteFile(const std::string& path, bool append, const std::vector<std::string>* infos);
    // Replaces the file's content by the text: UTF-8 without byte-order mark,
    // or the given encoding with its mark. Failures are logged as above.
    static bool WriteTxtFile(const std::string& path, std::string_view content);
    static bool WriteTxtFile(const std::string& path, std::string_view content, const TextEncoding& encoding);

    // Copies one file (refusing an existing target unless overwrite); a
    // failure logs "拷贝文件失败：" + reason.
    static bool CopyFile(const std::string& path, const std::string& toPath, bool overwrite);
    // Creates `to` when missing, copies every subfolder of `from` (as
    // to + its name + "/") and then every file, overwriting. A file that
    // fails logs the warning "拷贝失败:" + reason and the copy goes on; the
    // result is true only when everything was copied. `to` gets a "/" when
    // it lacks one.
    static bool CopyFolder(const std::string& from, const std::string& to);

    // None when the file is missing or unreadable; else all of its bytes.
    static std::optional<std::string> ReadFile(const std::string& path);
    // None when the file is missing or unreadable; else its whole text
    // (UTF-8 with byte-order-mark detection, or the given encoding, a mark
    // overriding it).
    static std::optional<std::string> ReadTxtFile(const std::string& path);
    static std::optional<std::string> ReadTxtFile(const std::string& path, const TextEncoding& encoding);
    // None when the file is missing; else its lines without line ends ("\n",
    // "\r\n" or "\r"; a final line end starts no empty line). A failure
    // while reading logs "文件未能读取" + reason at information level and
    // gives none.
    static std::optional<std::vector<std::string>> ReadTxtFileLine(const std::string& path);

    // Converts a text file to UTF-8 with byte-order mark. Without an
    // encoding the file's is guessed (TextUtil): Unknown is taken as
    // GB2312. An encoding that is UTF-8 already returns false and leaves
    // the file untouched; otherwise the file is read with it (a byte-order
    // mark overriding), rewritten atomically and true is returned. Failures
    // are logged and return false.
    static bool CheckAndCollectCSVFormat(const std::string& path,
                                         const std::optional<TextEncoding>& fileEncoding = std::nullopt);

    // "" for an empty folder path; when the folder exists, its absolute path,
    // "/" and fileName; otherwise logs "目录不存在：" + folderPath and gives "".
    static std::string CombineFilePath(const std::string& folderPath, const std::string& fileName);

    // Moves a file or folder ("\" read as "/" in both paths):
    //   to an existing folder: a folder's contents are merged into it
    //     (overwriting), a file goes into it; logs "覆盖文件夹:"
    //   over an existing file: the file replaces it; logs "覆盖文件:"
    //   anywhere else: to's folder is created and from takes the path to;
    //     logs "移动文件:"
    // each log line (information) followed by from + " ===> " + to. A rename
    // is used where possible; a copy is used across file systems and for
    // merges, and the source is deleted only when all of it was copied. A
    // move that cannot be made logs "移动失败:" + from + " ===> " + to + ": " +
    // reason, keeps the source and returns false.
    static bool MoveFile(const std::string& from, const std::string& to);
};

}  // namespace VyrGame
