#pragma once
// GameUtils::IO: camera captures, capture files and texture conversions,
// a folder check against a list of expected files, and text files.
//
// Capture file: the PNG of the picture, one line feed byte (0x0A) and the
// caller's extended data as UTF-8 text, with no terminator. Image decoders
// ignore the bytes after the PNG data; the extended data comes back as the
// file's last text line: the text after its last line feed or carriage
// return (so data of several lines comes back as its last line, and data
// ending in a line end as "").
//
// Threads: SaveCaptureImageAsyn, LoadCaptureImageAsyn and
// LoadCaptureAllImageAsyn do their file work on threads of their own (one
// per file) and call their callbacks there, never on the main thread; the
// callbacks receive only strings and bytes. Their log lines, errors
// included, are handed to the main thread (MainThreadManager::Post) and
// appear at its next walk; a failure never ends the process. Writes are
// atomic (engine/platform/atomic_file.h): a failed save leaves any earlier
// file whole and calls no callback.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework_data/util/game_utils.h"

namespace engine {
class Camera;
class Texture2D;
}  // namespace engine

namespace VyrGame {

class GameUtils::IO {
  public:
    IO() = delete;

    struct ImageIOEventData {
        std::string path;                // the file
        std::string data;                // the extended data
        std::vector<std::uint8_t> bytes;  // the whole file, as written or read
    };
    using ImageIOEventDataAct = std::function<void(const ImageIOEventData&)>;
    using FileCheckCallback = std::function<void(const std::string& path)>;

    // The camera's picture at the screen's size times `size` (each side
    // truncated, at least 1), as an RGB24 texture. A side above
    // Texture2D::kMaxSide logs an error and gives null.
    static std::shared_ptr<engine::Texture2D> CaptureImage(const engine::Camera& camera, float size);

    // On the calling thread: makes the folder of `path` (up to its last
    // "/"), captures and encodes the picture. Then, on a new thread: writes
    // PNG + "\n" + extendedData to `path`, calls OnSaveEnd there with (path,
    // extendedData, the bytes) and logs "照片已放至:" + path. A failed write
    // logs "照片保存失败:" + path + ": " + the reason and calls nothing.
    // Returns the captured texture at once (null when the capture was
    // refused; nothing is written then).
    static std::shared_ptr<engine::Texture2D> SaveCaptureImageAsyn(const engine::Camera& camera,
                                                                   const std::string& path,
                                                                   const std::string& extendedData,
                                                                   ImageIOEventDataAct OnSaveEnd, float size);

    // On a new thread: reads the file; a missing or empty file logs
    // "图片不存在" and ends; otherwise onLoadEnd runs there with (path, the
    // last line, all bytes).
    static void LoadCaptureImageAsyn(const std::string& path, ImageIOEventDataAct onLoadEnd);
    // Logs "<number of files>;<directory>", then for each file of the folder
    // (in name order) "LoadImage:<file>" and LoadCaptureImageAsyn for it;
    // the callbacks come in any order. A missing folder logs "图片不存在".
    static void LoadCaptureAllImageAsyn(const std::string& directory, ImageIOEventDataAct onLoadEnd);

    // Compares the folder's files (their paths as the listing gives them:
    // the folder, "/" unless it ends in a separator, the name; in name
    // order) with `paths` by exact text: each file the list lacks goes to
    // onLack, then each listed path without a file to onSurplus (list
    // order). A listed path matches one file only.
    static void FileCheck(const std::string& directory, const std::vector<std::string>& paths,
                          const FileCheckCallback& onLack, const FileCheckCallback& onSurplus);

    // PNG encoding.
    static std::vector<std::uint8_t> Texture2DToBytes(const engine::Texture2D& texture);
    // A texture of the image's own size (PNG or JPEG; width and height are
    // only the size before loading). Undecodable data logs
    // "图片解码失败" and gives null.
    static std::shared_ptr<engine::Texture2D> BytesToTexture2D(std::span<const std::uint8_t> data, int width,
                                                               int height);
    // A new RGBA32 copy of the texture at its own size, or drawn (bilinear)
    // into the given size.
    static std::shared_ptr<engine::Texture2D> TextureToTexture2D(const engine::Texture2D& texture);
    static std::shared_ptr<engine::Texture2D> TextureToTexture2D(const engine::Texture2D& texture, int width,
                                                                 int height);

    // Deletes the file (a missing file is not an error).
    static void Delete(const std::string& path);
    // Creates the folder `path`, writes `saveData` as UTF-8 to path + "/" +
    // name (to `path` itself when name is empty, creating its folder),
    // replacing the file atomically, and
    // logs "保存文本：" + file. On failure logs "保存文本失败：" + file and
    // then the reason, and returns false.
    static bool SaveText(std::string_view saveData, const std::string& path, const std::string& name);

    // The capture file's extended data: the text after the last line feed or
    // carriage return of the bytes (all of them when there is none).
    static std::string LastLine(std::span<const std::uint8_t> bytes);
};

}  // namespace VyrGame
