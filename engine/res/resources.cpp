/*
 * Loads assets by resource path through a list of kinds, each with a type, file extensions and a
 * reader, and keeps the results in a shared cache. Load() asks the kinds in order, LoadOfType()
 * asks one, and both go through LoadKind(), which checks the cache, the disk and the record of
 * failed files. Asynchronous requests wait in a queue that PollRequests() empties from a frame
 * hook, using the same two loaders. All of it shares the single State returned by S().
 */
#include "engine/res/resources.h"

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>
#include <utility>

#include "engine/core/guarded.h"
#include "engine/core/world.h"
#include "engine/json/json_writer.h"
#include "engine/log/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/reflect/type_registry.h"
#include "engine/res/async_operation.h"
#include "engine/res/content_path.h"
#include "engine/res/scene_file.h"
#include "engine/res/settings_hooks.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"

namespace engine {
namespace {

bool EndsWith(std::string_view s, std::string_view suffix) {
    // The size test comes first because the subtraction would wrap around for a string shorter
    // than the suffix.
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

std::shared_ptr<Asset> ReadTemplate(std::string_view, std::string_view file, std::string bytes) {
    auto doc = SceneFile::Parse(bytes, std::string(file));
    if (!doc) return nullptr;
    if (doc->Roots().size() != 1) {
        Log::Error(std::string(file) + ": a template must have exactly one root object, not " +
                   std::to_string(doc->Roots().size()));
        return nullptr;
    }
    return std::make_shared<Template>(std::move(*doc));
}

// Creates a record of the type named in the file, fills its fields, then runs its hooks.
// Structural errors give null, but a bad field is only logged and the asset is still returned with
// whatever could be read.
std::shared_ptr<Asset> ReadSettings(std::string_view path, std::string_view file, std::string bytes) {
    // "X.template" and "X.scene" would name the files of other kinds.
    if (EndsWith(path, ".template") || EndsWith(path, ".scene")) return nullptr;
    const std::string where(file);
    auto parsed = json::Parse(bytes);
    if (!parsed) {
        Log::Error(where + ": malformed JSON: " + parsed.error);
        return nullptr;
    }
    const auto& root = parsed.value;
    if (!root.is_object()) {
        Log::Error(where + ": a settings file must be an object");
        return nullptr;
    }
    auto typeIt = root.find("type");
    if (typeIt == root.end() || !typeIt->is_string()) {
        Log::Error(where + ": a settings file must name its record type in \"type\"");
        return nullptr;
    }
    const std::string typeName = typeIt->get<std::string>();
    const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
    // Components and enums are registered types too, but neither can serve as a settings record.
    if (type == nullptr || type->category == TypeCategory::Component || type->category == TypeCategory::Enum ||
        !type->canCreate()) {
        Log::Error(where + ": unknown settings type \"" + typeName + "\"");
        return nullptr;
    }
    // The asset owns the new record from here on and destroys it in its destructor, including on a
    // later early exit.
    auto asset = std::make_shared<SettingsAsset>(*type, type->create());
    if (auto fields = root.find("fields"); fields != root.end()) {
        if (!fields->is_object()) {
            Log::Error(where + ": \"fields\" must be an object");
        } else {
            JsonReadContext ctx;
            FieldsFromJson(*type, asset->As(type->cppType), *fields, ctx);
            for (const auto& problem : ctx.errors) Log::Error(where + ": " + problem);
        }
    }
    // Hooks run after the fields are filled, so they see the loaded values. Create comes before
    // enable, and each is guarded separately, so a failing create does not stop enable.
    if (auto* hooks = asset->As<SettingsHooks>()) {
        RunGuarded(where + ": create", [&] { hooks->OnSettingsCreate(); });
        RunGuarded(where + ": enable", [&] { hooks->OnSettingsEnable(); });
    }
    return asset;
}

std::shared_ptr<Asset> ReadText(std::string_view, std::string_view, std::string bytes) {
    return std::make_shared<TextAsset>(std::move(bytes));
}

struct Pending {
    std::shared_ptr<ResourceRequest> request;
    // Lets PollRequests() hold a request back until a later frame.
    std::int64_t frame;  // frame count when requested
    bool pathValid;
};

struct State {
    // The order matters: Load() stops at the first kind that has a file for the path.
    std::vector<AssetKind> kinds;
    // Keyed by kind name and path.
    std::map<std::pair<std::string, std::string>, std::shared_ptr<Asset>> cache;
    // Files that failed to read or parse, by kind name and path, with the
    // size and time the file had then: the same file is not read (nor its
    // error logged) again until it changes.
    std::map<std::pair<std::string, std::string>, std::pair<std::uintmax_t, std::filesystem::file_time_type>> failed;
    std::vector<Pending> pending;
    // The world whose frame loop polls the requests; the token expires with
    // that loop's hooks, so a later world installs its own.
    World* world = nullptr;
    // Weak on purpose: the hook's lambda holds the only lasting strong reference, so expiry means
    // that the hook is gone.
    std::weak_ptr<void> installed;

    State() {
        kinds.push_back({"template", typeid(Template), {".template.json"}, &ReadTemplate});
        kinds.push_back({"settings", typeid(SettingsAsset), {".json"}, &ReadSettings});
        // Extensions are tried in this order, so "Config/Prop.csv" hides "Config/Prop.txt".
        kinds.push_back({"text", typeid(TextAsset), {".csv", ".txt", ".bytes"}, &ReadText});
    }
};

State& S() {
    static State state;
    return state;
}

std::int64_t CurrentFrame() {
    World* world = World::Current();
    return world == nullptr ? 0 : world->clock().frameCount();
}

// Installs the polling hook once per world. Without a current world it does nothing, and requests
// stay queued with nobody polling them.
void EnsurePolled() {
    World* world = World::Current();
    if (world == nullptr) return;
    State& s = S();
    // The pointer alone is not enough, since a new world may be allocated at the address of an
    // ended one; the token tells them apart.
    if (s.world == world && !s.installed.expired()) return;
    s.pending.clear();  // requests made under a world that has ended
    auto token = std::make_shared<int>(0);
    s.world = world;
    s.installed = token;
    world->loop().AddHook(FrameStage::AsyncPoll, "Resources.PollRequests", [token] { Resources::PollRequests(); });
}

bool ReadBytes(const std::filesystem::path& file, std::string& out, std::string& error) {
    FileReadResult read = ReadWholeFile(file);
    if (!read) {
        error = read.error;
        return false;
    }
    out = std::move(read.data);
    return true;
}

// Loads one kind from the cache or its file (the path is already checked).
// `found` tells whether a file of the kind exists, readable or not.
std::shared_ptr<Asset> LoadKind(const AssetKind& kind, std::string_view path, bool* found = nullptr) {
    State& s = S();
    // A cached asset is returned without looking at the disk, so edits to its file show only after
    // the entry is dropped.
    if (auto it = s.cache.find(std::make_pair(kind.name, std::string(path))); it != s.cache.end()) {
        if (found != nullptr) *found = true;
        return it->second;
    }
    for (const auto& ext : kind.extensions) {
        std::string relative = std::string(path) + ext;
        std::filesystem::path file = ContentPath::Root() / relative;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        if (found != nullptr) *found = true;
        const auto key = std::make_pair(kind.name, std::string(path));
        // Taken before the read, so a file that changes while it is being read gets a different
        // stamp and is tried again next time.
        const auto stamp = std::make_pair(std::filesystem::file_size(file, ec), std::filesystem::last_write_time(file, ec));
        // Null without a log entry, because the error was reported when this same version of the
        // file first failed.
        if (auto it = s.failed.find(key); it != s.failed.end() && !ec && it->second == stamp) return nullptr;
        std::string bytes;
        std::string error;
        if (!ReadBytes(file, bytes, error)) {
            Log::Error(relative + ": cannot be read: " + error);
            if (!ec) s.failed[key] = stamp;
            return nullptr;
        }
        auto asset = kind.read(path, relative, std::move(bytes));
        if (!asset) {
            if (!ec) s.failed[key] = stamp;
            return nullptr;
        }
        // The file was repaired, so its old failure record no longer applies.
        s.failed.erase(key);
        asset->SetSource(std::string(path), relative);
        s.cache.emplace(std::make_pair(kind.name, std::string(path)), asset);
        return asset;
    }
    return nullptr;
}

std::shared_ptr<ResourceRequest> MakeRequest(std::string_view path, std::type_index type) {
    auto request = std::make_shared<ResourceRequest>(std::string(path), type);
    // A refused path is logged now but still queued, so the caller learns of it through the
    // request like any other failure.
    bool valid = ContentPath::Check(path);
    // Must come before the push: for a new world this call clears the queue and would drop the
    // request just added.
    EnsurePolled();
    S().pending.push_back({request, CurrentFrame(), valid});
    return request;
}

}  // namespace

Asset::~Asset() = default;

std::string Asset::name() const {
    // "View/MenuView" gives "MenuView"; a path without a slash is returned whole.
    auto slash = path_.rfind('/');
    return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

SettingsAsset::SettingsAsset(const TypeInfo& type, void* record) : type_(type), record_(record) {}

SettingsAsset::~SettingsAsset() {
    // The hooks live in the record, so they run before it is destroyed: disable first, then
    // destroy, mirroring create and enable.
    if (auto* hooks = As<SettingsHooks>()) {
        const std::string where = "settings " + type_.fullName;
        RunGuarded(where + " disable", [&] { hooks->OnSettingsDisable(); });
        RunGuarded(where + " destroy", [&] { hooks->OnSettingsDestroy(); });
    }
    if (record_ != nullptr && type_.destroy != nullptr) type_.destroy(record_);
}

void* SettingsAsset::As(std::type_index type) const { return type_.CastTo(record_, type); }

std::shared_ptr<Asset> Resources::Load(std::string_view path) {
    if (!ContentPath::Check(path)) return nullptr;
    // The first kind with a file decides, even when that file is broken.
    for (const auto& kind : S().kinds) {
        bool found = false;
        auto asset = LoadKind(kind, path, &found);
        if (found) return asset;
    }
    return nullptr;
}

// Looks only at the kind registered for this type, so a file of another kind with the same path is
// not considered. An unregistered type gives null without a log entry.
std::shared_ptr<Asset> Resources::LoadOfType(std::string_view path, std::type_index assetType) {
    const AssetKind* kind = FindKind(assetType);
    if (kind == nullptr) return nullptr;
    if (!ContentPath::Check(path)) return nullptr;
    return LoadKind(*kind, path);
}

// The void type marks the request as untyped, which makes PollRequests() use Load() instead of
// LoadOfType().
std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view path) { return MakeRequest(path, typeid(void)); }

std::shared_ptr<ResourceRequest> Resources::LoadAsyncOfType(std::string_view path, std::type_index assetType) {
    return MakeRequest(path, assetType);
}

void Resources::PollRequests() {
    State& s = S();
    const std::int64_t frame = CurrentFrame();
    std::vector<Pending> due;
    std::vector<Pending> later;
    for (auto& p : s.pending) {
        // A request made in frame 10 is finished in frame 11 at the earliest, which leaves the
        // caller time to attach callbacks.
        if (p.frame < frame) due.push_back(std::move(p));
        else later.push_back(std::move(p));
    }
    // The queue is settled before any request completes, because callbacks may call LoadAsync()
    // and add to it. Those additions wait for a later poll.
    s.pending = std::move(later);
    for (auto& [request, requestFrame, pathValid] : due) {
        std::shared_ptr<Asset> asset;
        std::string error;
        if (!pathValid) {
            error = "resource path refused: " + request->path();
        } else {
            asset = request->assetType() == typeid(void) ? Load(request->path())
                                                         : LoadOfType(request->path(), request->assetType());
            // Covers missing files, unreadable ones and unregistered types alike; the details are
            // in the log, where there are any.
            if (!asset) error = "resource not found: " + request->path();
        }
        // Set before Complete(), whose callbacks expect to find the asset in the request.
        request->SetAsset(std::move(asset));
        request->Complete(std::move(error));
    }
}

int Resources::UnloadUnused() {
    int dropped = 0;
    auto& cache = S().cache;
    for (auto it = cache.begin(); it != cache.end();) {
        // A count of 1 means that only the cache still holds the asset. Erasing it then destroys
        // it, which for settings also runs their disable and destroy hooks.
        if (it->second.use_count() == 1) {
            it = cache.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

// Drops the path for every kind, while current holders keep their asset. Failure records stay, so
// a broken file that has not changed is still not read again.
void Resources::Forget(std::string_view path) {
    auto& cache = S().cache;
    for (auto it = cache.begin(); it != cache.end();) {
        if (it->first.second == path) it = cache.erase(it);
        else ++it;
    }
}

// Queued requests are dropped without completing, so their callbacks do not run. The registered
// kinds and the polling hook stay in place.
void Resources::Clear() {
    S().cache.clear();
    S().failed.clear();
    S().pending.clear();
}

int Resources::CachedCount() { return static_cast<int>(S().cache.size()); }

void Resources::RegisterKind(AssetKind kind) {
    auto& kinds = S().kinds;
    for (auto& k : kinds) {
        if (k.assetType == kind.assetType) {
            // Replacing in place keeps the kind's position in the search order; a new type goes
            // last, so Load() tries it after the existing ones.
            k = std::move(kind);
            return;
        }
    }
    kinds.push_back(std::move(kind));
}

const AssetKind* Resources::FindKind(std::type_index assetType) {
    for (const auto& k : S().kinds) {
        // Points into the vector, so the result holds only until the next RegisterKind(), which
        // may move or replace the entries.
        if (k.assetType == assetType) return &k;
    }
    return nullptr;
}

}  // namespace engine
