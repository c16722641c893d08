/*
 * Wraps file and folder operations so that failures are logged and returned as false, an empty
 * optional or an empty result instead of thrown. Whole-file writes go through an atomic write
 * helper, while appending and partial overwriting write into the existing file directly. Reads
 * load the full file into memory and decode it if text is wanted. Folder copying, recursive
 * listing and moving are built from these parts, with names sorted so that results come in a
 * repeatable order.
 */
#include "framework_data/util/file_controll.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/log/log.h"
#include "engine/platform/atomic_file.h"
#include "framework_data/util/string_ex.h"
#include "framework_data/util/text_util.h"

namespace VyrGame {

namespace fs = std::filesystem;

namespace {

bool EndsWithSeparator(std::string_view path) {
    return !path.empty() && (path.back() == '/' || path.back() == '\\');
}

// Adds a slash only where one is needed: "a" and "a/" both give "a/b" for the name "b". An empty
// folder adds none, so the name stays relative instead of turning into a path at the root.
std::string Join(const std::string& folder, const std::string& name) {
    return folder + (EndsWithSeparator(folder) || folder.empty() ? "" : "/") + name;
}

// Changes ASCII letters alone, so the bytes of UTF-8 characters in a path stay intact.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Names of the entries of a folder of one kind, in name order.
std::vector<std::string> ListNames(const std::string& folder, bool directories) {
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code forms are used because the plain iterator throws. A folder that is missing or
    // unreadable gives an empty list, and an error midway gives the names found until then.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        const bool isDir = it->is_directory(typeEc);
        const bool isFile = it->is_regular_file(typeEc);
        // Entries that are neither a folder nor a regular file, such as sockets, appear in neither
        // listing. Links count as what they point to.
        if (directories ? isDir : isFile) names.push_back(it->path().filename().string());
    }
    // The file system returns entries in no fixed order.
    std::sort(names.begin(), names.end());
    return names;
}

// Works on the text of the path, so it need not exist: "/a/b/../c" becomes "/a/c" without looking
// at b or at links. If the current folder cannot be found, the path is normalized as given.
std::string Absolute(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::absolute(path, ec);
    if (ec) p = path;
    return p.lexically_normal().string();
}

void WriteFailed(const std::string& path, const std::string& reason) {
    engine::Log::Error("文件写入失败" + path + ":" + reason);
}

// Writes into an existing or new file in place, at the start or the end.
bool WriteInPlace(const std::string& path, std::string_view bytes, int flags, std::string& reason) {
    // O_TRUNC is not among the flags, so old bytes past the written range remain: 3 bytes over a
    // 10-byte file leave the last 7. The mode 0644 matters when O_CREAT makes a new file.
    const int fd = ::open(path.c_str(), flags | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    std::size_t done = 0;
    // A single write may take just part of the bytes, so the loop goes on from the count done so
    // far.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal interrupted the call before anything was written; trying again is correct.
        if (n < 0 && errno == EINTR) continue;
        // Zero is treated as a failure as well, since retrying it could loop forever.
        if (n <= 0) {
            // The reason is taken before close, which may overwrite errno.
            reason = n < 0 ? std::strerror(errno) : "no progress";
            ::close(fd);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // Some file systems report a failed write as late as close, so its result counts too.
    if (::close(fd) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    return true;
}

// Logs its own failure, so callers return the result without logging again.
bool Replace(const std::string& path, std::string_view bytes) {
    engine::FileWriteResult written = engine::WriteFileAtomic(path, bytes);
    if (!written.ok) WriteFailed(path, written.error);
    return written.ok;
}

}  // namespace

// The result tells whether this call made the file: a path that already exists, even as a folder,
// gives false.
bool FileControll::CreateFile(const std::string& filePath) {
    std::error_code ec;
    if (fs::exists(filePath, ec)) return false;
    const fs::path parent = fs::path(filePath).parent_path();
    // An error here is not reported on its own; the open below then fails and gives the reason.
    if (!parent.empty()) fs::create_directories(parent, ec);
    std::string reason;
    if (!WriteInPlace(filePath, {}, O_CREAT, reason)) engine::Log::Error("FileControll.CreateFile: " + filePath + ": " + reason);
    return fs::is_regular_file(filePath, ec);
}

bool FileControll::FileExist(const std::string& filePath) {
    std::error_code ec;
    return fs::is_regular_file(filePath, ec);
}

bool FileControll::CreateFolder(const std::string& folderPath) {
    std::error_code ec;
    // As with CreateFile, false also covers a folder that was there before, so use FolderExist to
    // ask whether it is present.
    if (fs::is_directory(folderPath, ec)) return false;
    fs::create_directories(folderPath, ec);
    if (ec) engine::Log::Error("FileControll.CreateFolder: " + folderPath + ": " + ec.message());
    return fs::is_directory(folderPath, ec);
}

bool FileControll::FolderExist(const std::string& folderPath) {
    std::error_code ec;
    return fs::is_directory(folderPath, ec);
}

void FileControll::DeleteFile(const std::string& filePath) {
    std::error_code ec;
    // A missing path or a folder is left alone without a log line.
    if (!fs::is_regular_file(filePath, ec)) return;
    fs::remove(filePath, ec);
    if (ec) engine::Log::Error("FileControll.DeleteFile: " + filePath + ": " + ec.message());
}

void FileControll::DeleteFolder(const std::string& folderPath) {
    DeleteFolder(folderPath, true);
}

void FileControll::DeleteFolder(const std::string& folderPath, bool recursive) {
    std::error_code ec;
    if (!fs::is_directory(folderPath, ec)) return;
    // Without recursive, a folder that still has entries is not removed and the failure is logged.
    if (recursive)
        fs::remove_all(folderPath, ec);
    else
        fs::remove(folderPath, ec);
    if (ec) engine::Log::Error("FileControll.DeleteFolder: " + folderPath + ": " + ec.message());
}

std::string FileControll::GetFileFolder(const std::string& filePath) {
    // The path is made absolute first, so a bare "c.txt" gives the current folder rather than an
    // empty text.
    return fs::path(Absolute(filePath)).parent_path().string();
}

std::vector<std::string> FileControll::GetSubFolders(const std::string& folderPath) {
    // The starting folder comes first, exactly as passed. For "r" holding a, which holds b, the
    // list is "r", "r/a/", "r/a/b/".
    std::vector<std::string> out{folderPath};
    // Depth first, each folder before the folders below it.
    auto walk = [&](auto& self, const std::string& folder) -> void {
        // The lambda receives itself as an argument because it has no name to call inside its own
        // body.
        for (const std::string& name : ListNames(folder, true)) {
            const std::string sub = Join(folder, name) + "/";
            out.push_back(sub);
            self(self, sub);
        }
    };
    walk(walk, folderPath);
    return out;
}

std::string FileControll::GetRelativePath(const std::string& absolutePath, const std::string& relativeTo) {
    std::string path = MakePathPerfect(Absolute(absolutePath));
    const std::string base = MakePathPerfect(Absolute(relativeTo));
    if (base.empty()) return path;
    for (std::size_t at = path.find(base); at != std::string::npos; at = path.find(base, at)) path.erase(at, base.size());
    return path;
}

std::string FileControll::MakePathPerfect(std::string_view path) {
    std::string out(path);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

std::vector<std::string> FileControll::GetFolderFiles(const std::string& folderPath, const std::string& endWith) {
    std::vector<std::string> out;
    // Both sides are lower-cased for the comparison, so ".TXT" matches "a.txt", while the returned
    // path keeps its original case. An empty ending accepts every file.
    const std::string ending = Lower(endWith);
    for (const std::string& name : ListNames(folderPath, false)) {
        const std::string path = Join(folderPath, name);
        const std::string lower = Lower(path);
        if (ending.empty() ||
            (lower.size() >= ending.size() && lower.compare(lower.size() - ending.size(), ending.size(), ending) == 0))
            out.push_back(path);
    }
    return out;
}

std::vector<std::string> FileControll::GetFolderFiles(const std::string& folderPath, bool recursive,
                                                      const std::string& endWith) {
    if (!recursive) return GetFolderFiles(folderPath, endWith);
    std::vector<std::string> out;
    // GetSubFolders includes the starting folder, so its own files lead the list.
    for (const std::string& folder : GetSubFolders(folderPath)) {
        std::vector<std::string> files = GetFolderFiles(folder, endWith);
        out.insert(out.end(), files.begin(), files.end());
    }
    return out;
}

bool FileControll::WriteFile(const std::string& path, std::string_view bytes) {
    return WriteFile(path, bytes, FileMode::Create);
}

bool FileControll::WriteFile(const std::string& path, std::string_view bytes, FileMode fileMode) {
    std::error_code ec;
    const bool exists = fs::exists(path, ec);
    std::string reason;
    bool ok = false;
    // The modes that replace all content return straight from Replace, which logs for itself. The
    // others break out with a reason, to be logged once below the switch.
    switch (fileMode) {
        case FileMode::Create:
            return Replace(path, bytes);
        case FileMode::CreateNew:
            if (exists) {
                reason = "the file exists";
                break;
            }
            return Replace(path, bytes);
        case FileMode::Truncate:
            if (!exists) {
                reason = "the file does not exist";
                break;
            }
            return Replace(path, bytes);
        case FileMode::Open:
            if (!exists) {
                reason = "the file does not exist";
                break;
            }
            // Overwrites from the first byte and keeps whatever lies beyond the new bytes.
            ok = WriteInPlace(path, bytes, 0, reason);
            break;
        case FileMode::OpenOrCreate:
            ok = WriteInPlace(path, bytes, O_CREAT, reason);
            break;
        case FileMode::Append:
            // O_APPEND makes the system place each write at the current end of the file.
            ok = WriteInPlace(path, bytes, O_CREAT | O_APPEND, reason);
            break;
    }
    if (!ok) WriteFailed(path, reason);
    return ok;
}

bool FileControll::WriteFile(const std::string& path, bool append, const std::vector<std::string>* infos) {
    // A null list gives an empty text: replacing then empties the file, and appending creates it
    // if absent but adds nothing. Every line gets a break, so a later append starts on a new line.
    std::string text;
    if (infos != nullptr)
        for (const std::string& line : *infos) text += line + "\n";
    if (!append) return Replace(path, text);
    std::string reason;
    if (WriteInPlace(path, text, O_CREAT | O_APPEND, reason)) return true;
    WriteFailed(path, reason);
    return false;
}

bool FileControll::WriteTxtFile(const std::string& path, std::string_view content) {
    return Replace(path, content);
}

bool FileControll::WriteTxtFile(const std::string& path, std::string_view content, const TextEncoding& encoding) {
    // The preamble goes in front of the encoded text; the overload without an encoding writes the
    // bytes as they are, with none.
    return Replace(path, encoding.Preamble() + encoding.Encode(content));
}

bool FileControll::CopyFile(const std::string& path, const std::string& toPath, bool overwrite) {
    std::error_code ec;
    if (!overwrite && fs::exists(toPath, ec)) {
        engine::Log::Error("拷贝文件失败：" + toPath + ": the target exists");
        return false;
    }
    // The source is read completely before the target is written, so an unreadable source leaves
    // the target as it was.
    engine::FileReadResult read = engine::ReadWholeFile(path);
    if (!read.ok) {
        engine::Log::Error("拷贝文件失败：" + read.error);
        return false;
    }
    engine::FileWriteResult written = engine::WriteFileAtomic(toPath, read.data);
    if (!written.ok) {
        engine::Log::Error("拷贝文件失败：" + written.error);
        return false;
    }
    return true;
}

bool FileControll::CopyFolder(const std::string& from, const std::string& to) {
    // Names are appended directly to the target below, which therefore has to end in a separator.
    const std::string target = EndsWithSeparator(to) ? to : to + "/";
    std::error_code ec;
    if (!fs::is_directory(from, ec)) {
        engine::Log::Warning("拷贝失败:" + from + ": not a folder");
        return false;
    }
    fs::create_directories(target, ec);
    if (ec) {
        engine::Log::Warning("拷贝失败:" + target + ": " + ec.message());
        return false;
    }
    // One failure does not stop the copy: the rest is still tried and the result turns false.
    // Files already in the target under other names stay, so this merges rather than mirrors.
    bool all = true;
    for (const std::string& name : ListNames(from, true))
        if (!CopyFolder(Join(from, name) + "/", target + name + "/")) all = false;
    for (const std::string& name : ListNames(from, false)) {
        engine::FileReadResult read = engine::ReadWholeFile(Join(from, name));
        std::string reason = read.error;
        if (read.ok) {
            engine::FileWriteResult written = engine::WriteFileAtomic(target + name, read.data);
            if (written.ok) continue;
            reason = written.error;
        }
        engine::Log::Warning("拷贝失败:" + reason);
        all = false;
    }
    return all;
}

std::optional<std::string> FileControll::ReadFile(const std::string& path) {
    engine::FileReadResult read = engine::ReadWholeFile(path);
    if (!read.ok) {
        // A missing file is an ordinary outcome and returns none quietly; other read errors are
        // logged.
        if (!read.notFound) engine::Log::Error(read.error);
        return std::nullopt;
    }
    // The move is spelled out because a member of a local object is not moved automatically on
    // return.
    return std::move(read.data);
}

std::optional<std::string> FileControll::ReadTxtFile(const std::string& path) {
    return ReadTxtFile(path, TextEncoding::Utf8());
}

std::optional<std::string> FileControll::ReadTxtFile(const std::string& path, const TextEncoding& encoding) {
    engine::FileReadResult read = engine::ReadWholeFile(path);
    if (!read.ok) {
        if (!read.notFound) engine::Log::Error(read.error);
        return std::nullopt;
    }
    return TextUtil::Decode(read.data, encoding);
}

std::optional<std::vector<std::string>> FileControll::ReadTxtFileLine(const std::string& path) {
    engine::FileReadResult read = engine::ReadWholeFile(path);
    if (!read.ok) {
        if (!read.notFound) engine::Log::Info("文件未能读取" + read.error);
        return std::nullopt;
    }
    const std::string text = TextUtil::Decode(read.data, TextEncoding::Utf8());
    std::vector<std::string> lines;
    // Splits at "\n", "\r" or "\r\n": "a\r\nb\n\nc" gives "a", "b", "" and "c". An empty file
    // gives an empty list, which differs from the none of a failed read.
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.push_back(text.substr(start, i - start));
        // Skips the second half of a "\r\n" pair, which would otherwise add an empty line.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Keeps a last line without a break; a break at the very end adds no empty line after it.
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

bool FileControll::CheckAndCollectCSVFormat(const std::string& path, const std::optional<TextEncoding>& fileEncoding) {
    // An encoding passed in is taken as given, and the guess runs when there is none. An undecided
    // guess on an existing file falls back to the Chinese code page.
    std::optional<TextEncoding> encoding = fileEncoding;
    if (!encoding) {
        const TextUtil::EncodingType guess = TextUtil::GuessFileEncoding(path);
        if (guess == TextUtil::EncodingType::Unknown) {
            if (!FileExist(path)) return false;  // the guess has logged it
            encoding = TextUtil::ANSI_CHINESE();
            if (!encoding) {
                engine::Log::Error("FileControll.CheckAndCollectCSVFormat: no GB2312 encoding for " + path);
                return false;
            }
        } else {
            encoding = TextUtil::GetEncoding(guess);
        }
    }
    // False also means that nothing had to be converted, so true stands for a file that was
    // rewritten.
    if (encoding->codePage() == TextEncoding::kUtf8CodePage) return false;
    engine::FileReadResult read = engine::ReadWholeFile(path);
    if (!read.ok) {
        engine::Log::Error(read.error);
        return false;
    }
    const TextEncoding utf8 = TextEncoding::Utf8();
    // The new text starts with the UTF-8 preamble, which lets later readers recognise the
    // encoding.
    return Replace(path, utf8.Preamble() + TextUtil::Decode(read.data, *encoding));
}

std::string FileControll::CombineFilePath(const std::string& folderPath, const std::string& fileName) {
    if (folderPath.empty()) return "";
    if (!FolderExist(folderPath)) {
        engine::Log::Error("目录不存在：" + folderPath);
        return "";
    }
    // Normalizing keeps a trailing slash, so it is cut before one is added: "/data/x/" and "f.csv"
    // give "/data/x/f.csv". The file itself need not exist.
    std::string folder = Absolute(folderPath);
    while (folder.size() > 1 && EndsWithSeparator(folder)) folder.pop_back();
    return folder + "/" + fileName;
}

bool FileControll::MoveFile(const std::string& fromPath, const std::string& toPath) {
    const std::string from = MakePathPerfect(fromPath);
    const std::string to = MakePathPerfect(toPath);
    // Logs and returns false, so a failing step can end with a single return.
    auto fail = [&](const std::string& reason) {
        engine::Log::Error("移动失败:" + from + " ===> " + to + ": " + reason);
        return false;
    };
    std::error_code ec;
    const bool fromIsDir = fs::is_directory(from, ec);
    if (!fromIsDir && !fs::is_regular_file(from, ec)) return fail("the source does not exist");

    // Moves by rename, or across file systems by copy then delete.
    auto moveTo = [&](const std::string& target) -> bool {
        std::error_code renameEc;
        fs::rename(from, target, renameEc);
        if (!renameEc) return true;
        // Other rename errors, such as missing permission, end the move; copying is tried just for
        // a different file system.
        if (renameEc != std::errc::cross_device_link) return fail(renameEc.message());
        const bool copied = fromIsDir ? CopyFolder(from, target) : CopyFile(from, target, true);
        if (!copied) return fail("the copy did not complete; the source is kept");
        std::error_code removeEc;
        // The source goes after a complete copy. If removing it fails, that is logged but the move
        // still counts as done, because the target is whole.
        fs::remove_all(from, removeEc);
        if (removeEc) engine::Log::Error("移动失败:" + from + ": " + removeEc.message());
        return true;
    };

    if (fs::is_directory(to, ec)) {
        const std::string folder = EndsWithSeparator(to) ? to : to + "/";
        bool moved = false;
        if (fromIsDir) {
            // The contents are merged into the existing folder without a level for the source's
            // own name: moving "a" with x.txt onto "b" gives "b/x.txt". A rename could not do
            // this, as it does not replace a folder that has entries.
            if (!CopyFolder(from, folder)) return fail("the copy did not complete; the source is kept");
            fs::remove_all(from, ec);
            if (ec) engine::Log::Error("移动失败:" + from + ": " + ec.message());
            moved = true;
        } else {
            // A file keeps its name inside the target folder, replacing a file of that name.
            moved = moveTo(folder + StringEx::GetFileName(from));
        }
        if (moved) engine::Log::Info("覆盖文件夹:" + from + " ===> " + to);
        return moved;
    }
    if (fs::is_regular_file(to, ec)) {
        if (fromIsDir) return fail("a folder cannot replace a file");
        if (!moveTo(to)) return false;
        engine::Log::Info("覆盖文件:" + from + " ===> " + to);
        return true;
    }
    const std::string folder = StringEx::GetFileLastPath(to);
    // Rename does not create missing parents, so they are made first. An empty folder part means a
    // bare name in the current folder, which needs none.
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec) return fail(ec.message());
    }
    if (!moveTo(to)) return false;
    engine::Log::Info("移动文件:" + from + " ===> " + to);
    return true;
}

}  // namespace VyrGame
