/*
 * Moves pictures and text between textures, bytes and files. Capture work is split: whatever
 * touches the camera or a texture runs on the calling thread, while a detached worker handles file
 * bytes and calls back from there. Workers share no data with each other beyond what the callbacks
 * capture, and they report through the main thread's queue, which is why the queue's instance is
 * fetched before a worker starts. Text saving, deleting and the folder check run wholly on the
 * caller's thread.
 */
#include "framework_data/util/game_utils_io.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/log/log.h"
#include "engine/math/color.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/camera_capture.h"
#include "engine/render/texture2d.h"
#include "engine/text/utf.h"
#include "framework_data/util/file_controll.h"
#include "framework_data/util/main_thread_manager.h"

namespace VyrGame {

namespace fs = std::filesystem;

namespace {

// The text is moved into the posted closure, so it outlives the worker that produced it.
void LogInfoOnMain(std::string text) {
    MainThreadManager::Post([text = std::move(text)] { engine::Log::Info(text); });
}

void LogErrorOnMain(std::string text) {
    MainThreadManager::Post([text = std::move(text)] { engine::Log::Error(text); });
}

// The folder's files as FileControll lists them; false for a missing folder.
bool ListFiles(const std::string& directory, std::vector<std::string>& out) {
    if (!FileControll::FolderExist(directory)) return false;
    out = FileControll::GetFolderFiles(directory, "");
    return true;
}

// Only a view: the bytes must stay alive and unresized while the text is in use.
std::string_view AsText(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// An exception leaving a thread's function would terminate the process, so each worker body runs
// inside this, callbacks included. The name in where leads the logged message.
void RunCaught(const char* where, const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        LogErrorOnMain(std::string(where) + ": " + e.what());
    } catch (...) {
        LogErrorOnMain(std::string(where) + ": unknown exception");
    }
}

void LoadOne(const std::string& path, const GameUtils::IO::ImageIOEventDataAct& onLoadEnd) {
    engine::FileReadResult read = engine::ReadWholeFile(path);
    // A real read error is logged with its own reason; only a missing or empty file falls through
    // to the general message below.
    if (!read.ok && !read.notFound) {
        LogErrorOnMain(read.error);
        return;
    }
    if (!read.ok || read.data.empty()) {
        LogErrorOnMain("图片不存在");
        return;
    }
    GameUtils::IO::ImageIOEventData event;
    event.path = path;
    event.bytes.assign(read.data.begin(), read.data.end());
    event.data = GameUtils::IO::LastLine(event.bytes);
    if (onLoadEnd) onLoadEnd(event);
}

}  // namespace

// Scans back from the end and stops just after the nearest line end: for "AB", a line feed and
// "id=7", start falls from 7 to 3 and "id=7" remains. Without a line end the tail may be picture
// bytes rather than text, so it goes through Sanitize.
std::string GameUtils::IO::LastLine(std::span<const std::uint8_t> bytes) {
    std::size_t start = bytes.size();
    while (start > 0 && bytes[start - 1] != '\n' && bytes[start - 1] != '\r') --start;
    return engine::utf::Sanitize(
        std::string_view(reinterpret_cast<const char*>(bytes.data()) + start, bytes.size() - start));
}

std::shared_ptr<engine::Texture2D> GameUtils::IO::CaptureImage(const engine::Camera& camera, float size) {
    const float w = static_cast<float>(engine::Screen::width()) * size;
    const float h = static_cast<float>(engine::Screen::height()) * size;
    // The limit is tested on the floats, before the casts, because converting an out-of-range
    // float to int is undefined. Comparing with kMaxSide + 1 still admits fractions that truncate
    // to kMaxSide, and the negated form also refuses NaN. A 1920 x 1080 screen at size 0.5 gives
    // 960 x 540.
    if (!(w < static_cast<float>(engine::Texture2D::kMaxSide + 1)) ||
        !(h < static_cast<float>(engine::Texture2D::kMaxSide + 1))) {
        engine::Log::Error("GameUtils.IO.CaptureImage: size " + std::to_string(size) + " makes a picture too large");
        return nullptr;
    }
    const int width = static_cast<int>(w);
    const int height = static_cast<int>(h);
    auto texture = std::make_shared<engine::Texture2D>(width, height, engine::TextureFormat::RGB24, false);
    engine::CameraCapture::Render(camera, *texture);
    texture->Apply();
    return texture;
}

std::shared_ptr<engine::Texture2D> GameUtils::IO::SaveCaptureImageAsyn(const engine::Camera& camera,
                                                                       const std::string& path,
                                                                       const std::string& extendedData,
                                                                       ImageIOEventDataAct OnSaveEnd, float size) {
    const std::size_t slash = path.rfind('/');
    // A slash at position 0 means the file sits in the root, so there is no folder to make. The
    // error code is not read; the outcome rests on the write's own result.
    if (slash != std::string::npos && slash > 0) {
        std::error_code ec;
        fs::create_directories(path.substr(0, slash), ec);
    }
    MainThreadManager::Instance();  // so the worker's log lines find the queue
    std::shared_ptr<engine::Texture2D> texture = CaptureImage(camera, size);
    if (!texture) return nullptr;
    // Encoding happens before the thread starts, so the worker owns plain bytes and never touches
    // the texture, which the caller receives and may change meanwhile.
    std::vector<std::uint8_t> png = texture->EncodePng();
    // Path, data and callback are held by value because the detached thread can outlive this call;
    // mutable lets the PNG be moved out instead of copied.
    std::thread([path, extendedData, png = std::move(png), OnSaveEnd = std::move(OnSaveEnd)]() mutable {
        RunCaught("GameUtils.IO.SaveCaptureImageAsyn", [&] {
            std::vector<std::uint8_t> bytes = std::move(png);
            bytes.push_back('\n');
            bytes.insert(bytes.end(), extendedData.begin(), extendedData.end());
            engine::FileWriteResult written = engine::WriteFileAtomic(path, AsText(bytes));
            if (!written.ok) {
                LogErrorOnMain("照片保存失败:" + path + ": " + written.error);
                return;
            }
            // The callback runs before the success line. If it throws, the file is already
            // written, but the exception is logged in place of that line.
            if (OnSaveEnd) OnSaveEnd(ImageIOEventData{path, extendedData, bytes});
            LogInfoOnMain("照片已放至:" + path);
        });
    }).detach();
    return texture;
}

void GameUtils::IO::LoadCaptureImageAsyn(const std::string& path, ImageIOEventDataAct onLoadEnd) {
    MainThreadManager::Instance();
    std::thread([path, onLoadEnd = std::move(onLoadEnd)] {
        RunCaught("GameUtils.IO.LoadCaptureImageAsyn", [&] { LoadOne(path, onLoadEnd); });
    }).detach();
}

void GameUtils::IO::LoadCaptureAllImageAsyn(const std::string& directory, ImageIOEventDataAct onLoadEnd) {
    std::vector<std::string> files;
    if (!ListFiles(directory, files)) {
        engine::Log::Error("图片不存在");
        return;
    }
    engine::Log::Info(std::to_string(files.size()) + ";" + directory);
    for (const std::string& file : files) {
        engine::Log::Info("LoadImage:" + file);
        // Each file gets its own thread and its own copy of the callback. Copies can run at the
        // same time, so anything they share through captured pointers or references needs its own
        // locking.
        LoadCaptureImageAsyn(file, onLoadEnd);
    }
}

void GameUtils::IO::FileCheck(const std::string& directory, const std::vector<std::string>& paths,
                              const FileCheckCallback& onLack, const FileCheckCallback& onSurplus) {
    std::vector<std::string> files;
    ListFiles(directory, files);
    // A working copy, since each match is removed from it. Files a and b against the list b, c
    // send a to onLack and c to onSurplus; a missing folder sends the whole list to onSurplus.
    std::vector<std::string> expected = paths;
    for (const std::string& file : files) {
        auto it = std::find(expected.begin(), expected.end(), file);
        if (it != expected.end())
            expected.erase(it);
        else if (onLack)
            onLack(file);
    }
    if (onSurplus)
        for (const std::string& entry : expected) onSurplus(entry);
}

std::vector<std::uint8_t> GameUtils::IO::Texture2DToBytes(const engine::Texture2D& texture) {
    return texture.EncodePng();
}

std::shared_ptr<engine::Texture2D> GameUtils::IO::BytesToTexture2D(std::span<const std::uint8_t> data, int width,
                                                                   int height) {
    auto texture = std::make_shared<engine::Texture2D>(width, height);
    if (!texture->LoadImage(data)) {
        engine::Log::Error("图片解码失败");
        return nullptr;
    }
    return texture;
}

std::shared_ptr<engine::Texture2D> GameUtils::IO::TextureToTexture2D(const engine::Texture2D& texture) {
    return TextureToTexture2D(texture, texture.width(), texture.height());
}

std::shared_ptr<engine::Texture2D> GameUtils::IO::TextureToTexture2D(const engine::Texture2D& texture, int width,
                                                                     int height) {
    auto out = std::make_shared<engine::Texture2D>(width, height, engine::TextureFormat::RGBA32, false);
    const int sw = texture.width();
    const int sh = texture.height();
    // Equal sizes need no sampling, so the pixels are copied exactly.
    if (out->width() == sw && out->height() == sh) {
        out->SetPixels32(texture.GetPixels32());
        out->Apply();
        return out;
    }
    // Bilinear sampling at the centres of the target's pixels.
    for (int y = 0; y < out->height(); ++y) {
        // Maps the centre of a target row to source rows. From 2 rows to 4, row 0 gives -0.25,
        // which clamps to source row 0 with weight 0, and row 1 gives 0.25, a quarter of the way
        // to source row 1.
        const float fy = (static_cast<float>(y) + 0.5f) * static_cast<float>(sh) / static_cast<float>(out->height()) - 0.5f;
        const int y0 = std::clamp(static_cast<int>(std::floor(fy)), 0, sh - 1);
        const int y1 = std::min(y0 + 1, sh - 1);
        const float ty = std::clamp(fy - static_cast<float>(y0), 0.0f, 1.0f);
        for (int x = 0; x < out->width(); ++x) {
            const float fx =
                (static_cast<float>(x) + 0.5f) * static_cast<float>(sw) / static_cast<float>(out->width()) - 0.5f;
            const int x0 = std::clamp(static_cast<int>(std::floor(fx)), 0, sw - 1);
            // At the last column both samples are the same pixel, so the edge colour repeats
            // instead of reading outside the picture.
            const int x1 = std::min(x0 + 1, sw - 1);
            const float tx = std::clamp(fx - static_cast<float>(x0), 0.0f, 1.0f);
            const engine::Color c00 = texture.GetPixel(x0, y0).ToColor();
            const engine::Color c10 = texture.GetPixel(x1, y0).ToColor();
            const engine::Color c01 = texture.GetPixel(x0, y1).ToColor();
            const engine::Color c11 = texture.GetPixel(x1, y1).ToColor();
            const engine::Color bottom = engine::Color::LerpUnclamped(c00, c10, tx);
            const engine::Color top = engine::Color::LerpUnclamped(c01, c11, tx);
            out->SetPixel(x, y, engine::Color8(engine::Color::LerpUnclamped(bottom, top, ty)));
        }
    }
    out->Apply();
    return out;
}

void GameUtils::IO::Delete(const std::string& path) {
    std::error_code ec;
    // The error-code form does not throw, and it reports a missing file as no error. It also
    // removes an empty directory.
    fs::remove(path, ec);
    if (ec) engine::Log::Error("GameUtils.IO.Delete: " + path + ": " + ec.message());
}

bool GameUtils::IO::SaveText(std::string_view saveData, const std::string& path, const std::string& name) {
    const std::string file = name.empty() ? path : path + "/" + name;
    std::error_code ec;
    // The folder of the file: `path` itself, or its parent when `path` names
    // the file.
    const fs::path folder = name.empty() ? fs::path(path).parent_path() : fs::path(path);
    // A bare file name has no parent folder, so there is nothing to create. An existing folder is
    // no error either.
    if (!folder.empty()) fs::create_directories(folder, ec);
    std::string reason;
    // A folder failure skips the write, and both kinds of failure meet at the two error lines
    // below.
    if (ec) {
        reason = path + ": " + ec.message();
    } else {
        engine::FileWriteResult written = engine::WriteFileAtomic(file, saveData);
        if (written.ok) {
            engine::Log::Info("保存文本：" + file);
            return true;
        }
        reason = written.error;
    }
    engine::Log::Error("保存文本失败：" + file);
    engine::Log::Error(reason);
    return false;
}

}  // namespace VyrGame
