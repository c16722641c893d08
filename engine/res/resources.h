#pragma once
// Assets by extensionless content path ("View/MenuView", "Config/Prop",
// "VyrSetting"), loaded from files under the content root and cached.
//
// Kinds, tried in this order by untyped loads (later modules register more,
// such as textures and audio clips):
//   template  .template.json                Template (res/scene_file.h)
//   settings  .json                         SettingsAsset: a registered record
//                                           type named by the file's "type"
//   text      .csv, .txt, .bytes            TextAsset: the file's bytes
// A typed load looks only at the kinds of the requested type, so one stem
// can serve several kinds ("Config/Prop.csv" and "Config/Prop.json").
//
// A settings file names its record type and holds the record's fields:
//   {"type": "VyrGame.VyrSetting", "fields": {"designWidth": 1920, ...}}
// Missing fields keep their defaults and unknown ones are skipped.
// Load<VyrSetting>("VyrSetting") gives the record itself.
//
// A missing file, or a file of another kind than the one asked for, gives
// null without a log line: callers log their own texts. Refused paths (see
// content_path.h) and files that exist but cannot be read as their kind are
// logged at error level and give null.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

struct TypeInfo;
class ResourceRequest;

class Asset {
public:
    virtual ~Asset();
    // The content path it was loaded from ("Config/Prop").
    const std::string& path() const { return path_; }
    // The last segment of the path ("Prop").
    std::string name() const;
    // The file below the content root ("Config/Prop.csv").
    const std::string& file() const { return file_; }
    // Set by the loader (and by kinds that make assets without a file).
    void SetSource(std::string path, std::string file) {
        path_ = std::move(path);
        file_ = std::move(file);
    }

private:
    std::string path_;
    std::string file_;
};

// Text, CSV and binary files: the bytes exactly as stored (a byte-order
// mark, if any, is kept).
class TextAsset final : public Asset {
public:
    explicit TextAsset(std::string bytes) : bytes_(std::move(bytes)) {}
    const std::string& text() const { return bytes_; }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// A record of a registered type read from a settings file.
class SettingsAsset final : public Asset {
public:
    // Takes ownership of `record`, an object of `type` made by its factory.
    SettingsAsset(const TypeInfo& type, void* record);
    ~SettingsAsset() override;
    SettingsAsset(const SettingsAsset&) = delete;
    SettingsAsset& operator=(const SettingsAsset&) = delete;

    const TypeInfo& type() const { return type_; }
    // The record as the requested registered type (or one of its bases);
    // null when it is not one.
    void* As(std::type_index type) const;
    template <class T> T* As() const { return static_cast<T*>(As(typeid(T))); }

private:
    const TypeInfo& type_;
    void* record_;
};

// One kind of asset: the C++ type handed out and the file extensions tried
// in order. `read` turns a file's bytes into the asset, or logs a data error
// (naming `file`) and returns null.
struct AssetKind {
    std::string name;
    std::type_index assetType = typeid(void);
    std::vector<std::string> extensions;
    std::function<std::shared_ptr<Asset>(std::string_view path, std::string_view file, std::string bytes)> read;
};

class Resources {
public:
    // Synchronous, cached load. For an Asset type (TextAsset, Template,
    // SettingsAsset, kinds registered later) the asset itself; for any other
    // registered record type the record of a settings file of that type (or
    // of a type derived from it), kept alive by the pointer.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        if constexpr (std::is_base_of_v<Asset, T>) {
            return std::static_pointer_cast<T>(LoadOfType(path, typeid(T)));
        } else {
            auto settings = std::static_pointer_cast<SettingsAsset>(LoadOfType(path, typeid(SettingsAsset)));
            if (!settings) return nullptr;
            T* record = settings->template As<T>();
            if (record == nullptr) return nullptr;
            return std::shared_ptr<T>(settings, record);
        }
    }
    // Untyped: the first kind, in kind order, that has a file at this path.
    static std::shared_ptr<Asset> Load(std::string_view path);
    // By the asset type of a kind (Template, TextAsset, SettingsAsset, ...).
    static std::shared_ptr<Asset> LoadOfType(std::string_view path, std::type_index assetType);

    // Asynchronous load: the request's progress is 0 until it is read at
    // frame step 6 of the next frame; then it is done with progress 1 and its
    // asset (null when missing, with an error text).
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path);
    template <class T>
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path) {
        if constexpr (std::is_base_of_v<Asset, T>) {
            return LoadAsyncOfType(path, typeid(T));
        } else {
            return LoadAsyncOfType(path, typeid(SettingsAsset));
        }
    }
    static std::shared_ptr<ResourceRequest> LoadAsyncOfType(std::string_view path, std::type_index assetType);

    // Drops cached assets that nothing outside the cache holds any more.
    // Returns how many were dropped.
    static int UnloadUnused();
    // Drops the cached assets of one path (every kind), so the next load
    // reads its file again; holders of the old assets keep them.
    static void Forget(std::string_view path);
    // Empties the cache and forgets pending requests (tests, shutdown).
    static void Clear();
    // Number of cached assets.
    static int CachedCount();

    // Adds a kind after the built-in ones (or replaces the kind of the same
    // asset type).
    static void RegisterKind(AssetKind kind);
    static const AssetKind* FindKind(std::type_index assetType);

    // Completes the requests made before the current frame (frame step 6).
    static void PollRequests();
};

}  // namespace engine
