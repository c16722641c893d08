/*
 * Checks a content tree and gathers its inconsistencies as lines of text instead of stopping at
 * the first. The files are listed and sorted, the project's settings are installed, and then each
 * file is loaded by its kind while the ids, types, trees and object paths it mentions are noted.
 * Later passes read the settings and tables and compare those notes with them, so they depend on
 * maps that earlier passes fill. The entry points aim the engine's global content root at the tree
 * for the run and put the former state back afterwards.
 */
#include "devtools/content_check/content_check.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/bt/behavior_tree_asset.h"
#include "engine/bt/shared_variable.h"
#include "engine/core/project_settings.h"
#include "engine/log/log_capture.h"
#include "engine/platform/atomic_file.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/sprite.h"
#include "engine/res/content_path.h"
#include "engine/res/resources.h"
#include "engine/res/scene_file.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/text/font_asset.h"
#include "engine/text/utf.h"
#include "framework/audio/audio_system_setting.h"
#include "framework/core/vyr_setting.h"
#include "framework_data/config/achievement_cfg.h"
#include "framework_data/config/dialogue_cfg.h"
#include "framework_data/config/prop_cfg.h"
#include "framework_data/localization/language_cfg.h"
#include "framework_data/localization/localization_cfg.h"
#include "framework_data/localization/rich_tag_settings.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace Brinmor4 {
namespace {

// What the code and the trees name, so the content must hold it.
const std::vector<std::string> kRequiredAudioIds = {
    "BGM_01_Piano_Cello_Voice", "BGM_03_Vibe_Progressive", "BGM_05_Wide_Sad_ViolinSolo",
    "BGM_07_Sad_Piano_GuitarSolo", "BGM_09_Vibe_Loose", "Ambience_Ocean", "Normal_ui_Click", "Normal_Prop_Pickup",
    "Normal_Prop_Select", "Normal_Prop_Use", "Normal_Button_Electronic", "Normal_Button_Mechanical",
    "Normal_GainThing", "Audio_btn_exit", "Audio_paper01", "Audio_gain_thing02", "Audio_talk_fast_1",
    "Audio_talk_fast_2", "Audio_talk_fast_3", "Audio_talk_fast_4", "Audio_talk_fast_5", "Audio_talk_fast_6",
    "Audio_talk_fast_7", "Audio_talk_fast_8", "Audio_talk_fast_9", "Audio_talk_fast_10",
    "Audio_SwitchScene_Random2", "Audio_SwitchScene_Random3", "Audio_SwitchScene_Random4", "Audio_wood",
    "Audio_Click1", "Audio_Switch1", "Audio_box_open", "L_P17_Box_Fall", "L_P4_Bird_Fly", "Audio_PickStickers",
    "Audio_RotateBezel"};

// Looked up in the first language's table only; the other languages are compared with that table
// key by key, so a gap in them shows there.
const std::vector<std::string> kRequiredTextKeys = {
    "1010", "1012", "1014", "1016", "1017", "1018", "1101", "1102", "1103", "1104", "1105", "1106",
    "1107", "1108", "1201", "1202", "1203", "1301", "1302"};

// Names without extension, as the resource loader takes them; the checks add the ending.
const std::vector<std::string> kRequiredSettings = {"VyrSetting", "AudioSystemSetting", "RichTagSettings"};
const std::vector<std::string> kRequiredFonts = {"Fonts/Default", "Fonts/Chinese", "Fonts/Arabic"};

// Empty lists ask for nothing by name, but the skeleton must still exist and hold at least one
// animation.
struct SkeletonNeeds {
    std::string path;
    std::vector<std::string> animations;
    std::vector<std::string> skins;
    // Animation -> event it must key.
    std::vector<std::pair<std::string, std::string>> events;
};

// For example, Robot must have an animation walk that keys an event named arrive, while Gull only
// needs its file and some animation.
const std::vector<SkeletonNeeds> kRequiredSkeletons = {
    {"Skeletons/Logo", {"2340"}, {}, {}},
    {"Skeletons/OldManBird",
     {"normal2_man", "talk_man", "talk_man2", "talk_man3", "talk_man4", "normal3_bird", "fly_bird", "fly_bird2"},
     {},
     {{"talk_man", "talk"}, {"talk_man2", "talk"}, {"talk_man3", "talk"}, {"talk_man4", "talk"}}},
    {"Skeletons/MusicBox", {"idle3_1", "open_idle", "open_fast", "close_fast", "close_idle"}, {}, {}},
    {"Skeletons/GetOrUseProp", {"click", "click2"}, {}, {}},
    {"Skeletons/Gas", {"gas1", "gas2"}, {}, {}},
    {"Skeletons/LanguageSign", {}, {"Chinese", "English", "French", "Arabic"}, {}},
    {"Skeletons/Keeper", {"idle", "talk", "talk2"}, {}, {{"talk", "talk"}}},
    {"Skeletons/Lamp", {"off", "shine", "lit"}, {}, {}},
    {"Skeletons/Robot", {"idle", "idle_on", "lazy1", "lazy2", "walk"}, {}, {{"walk", "arrive"}}},
    {"Skeletons/Gull", {}, {}, {}},
    {"Skeletons/Bird", {"fly"}, {}, {}},
    {"Skeletons/Octopus", {"release"}, {}, {}},
    {"Skeletons/Flag", {}, {}, {}},
    {"Skeletons/Tree", {"shake", "bloom"}, {}, {}},
    {"Skeletons/Mailbox", {}, {}, {}},
    {"Skeletons/Waves", {}, {}, {}},
};

// An unset count or last puts no limit on the list. The entries of first are tied to their
// positions, those of members are not.
struct IdListRule {
    std::string file;
    std::optional<std::size_t> count;
    std::vector<std::string> first;  // the list starts with these, in order
    std::optional<std::string> last;
    std::vector<std::string> members;  // anywhere
};

const std::vector<IdListRule> kIdLists = {
    {"ids/ELevel.txt", 62,
     {"None", "Empty", "AntiAddictionScene", "LogoScene", "TitleScene", "MenuScene", "Level_0"},
     "Level_p17_2",
     {"Level_3", "Level_19", "Level_20"}},
    {"ids/EMiniGame.txt", std::nullopt, {"None"}, std::nullopt,
     {"ClearGameOne", "ClearGameTwo", "FindFourOfBirds", "TheLiveOfMan", "TalkToTheMan", "L_11_Autumn",
      "L_Title_Use_Light", "L_1_Use_Light", "L_3_Game", "L_p6_Use_Tower", "L_p11_Use_Octopus", "L_p15_1_Game",
      "L_p17_1_Game"}},
    {"ids/EDoor.txt", 6, {"None", "L_1_wRight", "L_p5_Door", "L_p7_Light", "L_p11_Rocket", "L_p16_Door"},
     std::nullopt, {}},
    {"ids/EAnim.txt", 87, {"None", "L_Title_Use_Light", "L_1_Use_Light"}, "L_p17_2_Game", {}},
    {"ids/Talker.txt", std::nullopt, {}, std::nullopt, {"TheOldMan"}},
};

// Markup the text labels understand themselves; any other tag in a text must
// be a rich tag of RichTagSettings.
const std::set<std::string> kPlainMarkup = {"b", "i", "u", "s", "color", "size", "sup", "sub", "align", "font",
                                            "mark", "material", "br", "nobr", "lowercase", "uppercase"};

// Extensions of the kinds an extensionless content path may name.
const std::vector<std::string> kAssetExtensions = {".template.json", ".scene.json", ".skel.json", ".font.json",
                                                   ".bt.json",       ".tree.json",  ".json",      ".csv",
                                                   ".txt",           ".bytes",      ".png",       ".svg",
                                                   ".wav",           ".video.json"};

// The size test comes first because the subtraction is unsigned and would wrap for a text shorter
// than the ending.
bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}
// substr stops at the end of the text, so a text shorter than the prefix simply compares unequal.
bool StartsWith(std::string_view s, std::string_view start) { return s.substr(0, start.size()) == start; }

// Readers of untrusted JSON that never throw: a missing member or one of
// another shape reads as empty.
const Json& Member(const Json& j, const char* key) {
    // Static because a reference to it is returned and must outlive the call.
    static const Json null;
    if (!j.is_object()) return null;
    auto it = j.find(key);
    return it == j.end() ? null : *it;
}
const Json& Array(const Json& j, const char* key) {
    // A shared empty array lets callers loop over the result without asking whether the member was
    // there.
    static const Json empty = Json::array();
    const Json& v = Member(j, key);
    return v.is_array() ? v : empty;
}
// A missing member, a number and an empty string all come back as an empty string, so callers test
// only for that.
std::string Text(const Json& j, const char* key) {
    const Json& v = Member(j, key);
    return v.is_string() ? v.get<std::string>() : std::string();
}
// The fallback also stands in for a value of another type, such as a number written as a string.
double Number(const Json& j, const char* key, double fallback) {
    const Json& v = Member(j, key);
    return v.is_number() ? v.get<double>() : fallback;
}

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Fields that name a row of a table or catalogue by its id, and the table.
// A type may hold a field of the same name with another meaning.
struct IdField {
    std::string field;
    // A key of idTables_, so it must be spelled as the passes that fill that map spell it.
    std::string table;                   // "prop", "audio", "dialogue", "achievement"
    std::vector<std::string> notOnTypes;  // simple names whose field means something else
};

// Names are compared exactly, which is why audioID and audioId each have an entry.
const std::vector<IdField> kIdFields = {
    {"propID", "prop", {}},
    {"requirePropID", "prop", {}},
    {"originPropID", "prop", {}},
    {"audioID", "audio", {}},
    {"audioId", "audio", {}},
    {"soundId", "audio", {"StopSound"}},  // StopSound names a track
    {"dialogueID", "dialogue", {}},
    {"achievementID", "achievement", {}},
};

// CheckPlacement calls this only for nodes and components, so whatever is not a node is a
// component.
std::string CategoryName(engine::TypeCategory c) {
    return c == engine::TypeCategory::Node ? "tree node" : "component";
}

// Made for one run: the maps only grow and Run moves the fault list out at its end.
class Checker {
  public:
    Checker(fs::path root, std::optional<fs::path> typeList) : root_(std::move(root)), typeList_(std::move(typeList)) {}

    // The order carries data from pass to pass. CheckProject installs the project's settings
    // before scenes are loaded, the CheckFile loop notes ids, types and trees, CheckSettings and
    // CheckTables fill idTables_, and only then can CheckIdReferences and CheckTreePaths compare.
    // CheckPlacement needs the types noted from all the files.
    std::vector<std::string> Run() {
        // A wrong root gives this one line instead of a long list of missing content.
        if (!fs::is_directory(root_)) return {root_.string() + ": not a folder"};
        CollectFiles();
        CheckProject();
        for (const auto& file : files_) CheckFile(file);
        CheckSettings();
        CheckTables();
        CheckFonts();
        CheckTemplates();
        CheckSkeletons();
        CheckIdLists();
        CheckManifest();
        CheckIdReferences();
        CheckTreePaths();
        if (typeList_) CheckPlacement();
        return std::move(faults_);
    }

  private:
    void Fault(std::string_view file, std::string what) { faults_.push_back(std::string(file) + ": " + what); }

    // Runs a load and turns every warning and error it logs into a fault.
    template <class F>
    auto Logged(std::string_view file, F&& load) {
        // The capture must exist before the load starts, and its entries are read while it is
        // still alive. The load's result is passed on unchanged, so callers still test it
        // themselves: a load may fail without logging a warning or an error.
        engine::LogCapture capture(true);
        auto result = load();
        const std::string prefix = std::string(file) + ": ";
        for (const auto& e : capture.Entries()) {
            if (e.level == engine::LogLevel::Info) continue;
            // Loaders name the file themselves; say it once.
            if (StartsWith(e.text, prefix)) faults_.push_back(e.text);
            else Fault(file, e.text);
        }
        return result;
    }

    // A folder is no regular file, so an empty path, which names the root itself, counts as not
    // existing.
    bool Exists(std::string_view relative) const { return fs::is_regular_file(root_ / std::string(relative)); }
    // Content names assets without extension, so "Skeletons/Logo" is tried with one ending after
    // another until "Skeletons/Logo.skel.json" is found.
    bool AssetExists(std::string_view path) const {
        for (const auto& ext : kAssetExtensions)
            if (Exists(std::string(path) + ext)) return true;
        return false;
    }

    // Reports nothing when the read fails; the caller decides whether that is a fault.
    std::optional<std::string> ReadText(std::string_view relative) {
        engine::FileReadResult read = engine::ReadWholeFile(root_ / std::string(relative));
        if (!read) return std::nullopt;
        return std::move(read.data);
    }
    std::optional<Json> ReadJson(std::string_view relative) {
        auto text = ReadText(relative);
        if (!text) return std::nullopt;
        // The last argument turns exceptions off, so bad text gives a discarded value that is
        // tested next.
        Json j = Json::parse(*text, nullptr, false);
        if (j.is_discarded()) {
            Fault(relative, "not valid JSON");
            return std::nullopt;
        }
        return j;
    }

    void CollectFiles() {
        // With the error code, a folder that cannot be opened ends the walk instead of throwing.
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(root_, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            // Stored relative to the root and with forward slashes on each platform, which the
            // prefix tests such as "Trees/" rely on.
            if (it->is_regular_file()) files_.push_back(fs::relative(it->path(), root_).generic_string());
        }
        // Directory order is unspecified; sorting gives the same fault order on each run and
        // settles which file counts as the first to place a type.
        std::sort(files_.begin(), files_.end());
    }

    // ---- project.json and scenes ----
    void CheckProject() {
        if (!Exists("project.json")) {
            Fault("project.json", "missing");
            return;
        }
        engine::ProjectSettings project;
        const bool ok = Logged("project.json", [&] { return project.LoadFile(root_ / "project.json"); });
        if (!ok) return;
        // Scene files name their layers and tags by this project's names.
        engine::ProjectSettings::Current() = project;
        // The first set finds names listed twice, the second is used below to find scene files
        // that the build list does not name.
        std::set<std::string> listed;
        std::set<std::string> sceneFiles;
        for (const auto& scene : project.BuildScenes()) {
            if (!listed.insert(scene).second) Fault("project.json", "scene " + Quote(scene) + " is listed twice");
            const std::string file = engine::ProjectSettings::ScenePath(scene) + ".scene.json";
            sceneFiles.insert(file);
            if (!Exists(file)) Fault("project.json", "scene " + Quote(scene) + " has no file " + file);
        }
        if (project.BuildScenes().empty()) Fault("project.json", "the scene list is empty");
        for (const auto& file : files_) {
            if (!EndsWith(file, ".scene.json") || sceneFiles.count(file)) continue;
            const auto slash = file.rfind('/');
            // 11 is the length of ".scene.json". "Scenes/Level_3.scene.json" has 25 characters and
            // its slash at 6, so 25 - 7 - 11 = 7 characters are taken, "Level_3". Without a slash,
            // rfind gives npos and slash + 1 wraps to 0, which takes the name from the start.
            std::string name = file.substr(slash + 1, file.size() - (slash + 1) - 11);
            Fault(file, "scene " + Quote(name) + " is not in the build list of project.json");
        }
    }

    // ---- every file by its kind ----
    void CheckFile(const std::string& file) {
        // The loaders take paths without extension, so each branch cuts off the ending it has just
        // matched.
        auto stem = [&](std::string_view ext) { return file.substr(0, file.size() - ext.size()); };
        // These two have checks of their own and are not settings assets, which the plain ".json"
        // branch would take them for.
        if (file == "project.json" || file == "manifest.json") return;
        if (EndsWith(file, ".scene.json")) {
            auto doc = Logged(file, [&] { return engine::SceneFile::ReadFile(stem(".scene.json"), ".scene.json"); });
            if (!doc) Fault(file, "does not load");
            CheckAssetRefs(file);
            CheckPersistentCalls(file);
            CheckSceneName(file);
            // Passing the scene's path makes the walk record its object paths and the trees it
            // names.
            CollectSceneUse(file, stem(".scene.json"));
        } else if (EndsWith(file, ".template.json")) {
            auto t = Logged(file, [&] { return engine::Resources::Load<engine::Template>(stem(".template.json")); });
            if (!t) Fault(file, "does not load");
            CheckAssetRefs(file);
            CheckPersistentCalls(file);
            // The empty scene name keeps a template out of the object paths and tree users; its
            // types and ids are still noted.
            CollectSceneUse(file, std::string());
        } else if (EndsWith(file, ".tree.json") || EndsWith(file, ".bt.json")) {
            const std::string ext = EndsWith(file, ".tree.json") ? ".tree.json" : ".bt.json";
            auto t = Logged(file, [&] { return engine::Resources::Load<engine::bt::BehaviorTreeAsset>(stem(ext)); });
            // Only a tree that loads is entered in trees_, so CheckTreePaths leaves out those
            // already reported here.
            if (!t) Fault(file, "does not load");
            else trees_[stem(ext)] = file;
            CheckAssetRefs(file);
            CollectTreeUse(file);
            // Trees/<scene>/<name>.tree.json belongs to a scene.
            if (StartsWith(file, "Trees/")) {
                // The search starts behind "Trees/". In "Trees/Level_3/Door.tree.json" it finds
                // the slash at 13, so the scene is the 7 characters from 6 on, "Level_3". A tree
                // lying directly in Trees has no second slash and belongs to no scene by its
                // folder.
                const auto slash = file.find('/', 6);
                if (slash != std::string::npos) {
                    const std::string scene = file.substr(6, slash - 6);
                    if (!Exists("Scenes/" + scene + ".scene.json"))
                        Fault(file, "its folder names no scene: Scenes/" + scene + ".scene.json is missing");
                }
            }
        } else if (EndsWith(file, ".skel.json")) {
            auto s = Logged(file, [&] { return engine::Resources::Load<engine::SkeletonData>(stem(".skel.json")); });
            if (!s) {
                Fault(file, "does not load");
                return;
            }
            // Image paths have no extension and may be met by a PNG or an SVG file.
            for (const auto& skin : s->skins)
                for (const auto& [slot, image] : skin.images)
                    if (!Exists(image + ".png") && !Exists(image + ".svg"))
                        Fault(file, "skin " + Quote(skin.name) + " slot " + Quote(slot) + " names a missing image " +
                                        Quote(image));
            for (const auto& anim : s->animations)
                for (const auto& image : anim.frameImages)
                    if (!Exists(image + ".png") && !Exists(image + ".svg"))
                        Fault(file, "animation " + Quote(anim.name) + " names a missing frame image " + Quote(image));
        } else if (EndsWith(file, ".font.json")) {
            auto f = Logged(file, [&] { return engine::Resources::Load<engine::FontAsset>(stem(".font.json")); });
            if (!f) {
                Fault(file, "does not load");
                return;
            }
            for (const auto& fallback : f->fallbacks())
                if (!Exists(fallback + ".font.json")) Fault(file, "fallback " + Quote(fallback) + " is no font asset");
        } else if (EndsWith(file, ".wav")) {
            auto c = Logged(file, [&] { return engine::Resources::Load<engine::AudioClip>(stem(".wav")); });
            if (!c) Fault(file, "does not load");
            else if (c->length() <= 0) Fault(file, "holds no sound");
        } else if (EndsWith(file, ".png") || EndsWith(file, ".svg")) {
            // Both endings have four characters, so one cut serves for either.
            const std::string ext = file.substr(file.size() - 4);
            auto s = Logged(file, [&] { return engine::Resources::Load<engine::Sprite>(stem(ext)); });
            if (!s) Fault(file, "does not load");
        } else if (EndsWith(file, ".json") && InnerExtension(file) == ".json") {
            // The whole inner extension was compared, so "X.video.json" does not come here
            // although it ends in ".json".
            auto settings = Logged(file, [&] { return engine::Resources::Load<engine::SettingsAsset>(stem(".json")); });
            if (!settings) Fault(file, "is no settings asset of a registered type");
            else CheckSettingsFields(file);
        } else if (EndsWith(file, ".csv") || EndsWith(file, ".txt")) {
            // Cleaning leaves valid UTF-8 as it is, so a text that changes under Sanitize held
            // bytes that are not UTF-8.
            auto text = ReadText(file);
            if (!text) Fault(file, "cannot be read");
            else if (engine::utf::Sanitize(*text) != *text) Fault(file, "is not UTF-8 text");
        } else {
            // A kind registered by a later module ("Videos/L13.video.json"):
            // an untyped load by the extensionless path finds it.
            const std::string path = file.substr(0, file.size() - InnerExtension(file).size());
            auto asset = Logged(file, [&] { return engine::Resources::Load(path); });
            if (!asset) Fault(file, "is of no content kind");
        }
    }

    // The file name's extension from its first dot (".skel.json", ".png").
    static std::string InnerExtension(const std::string& file) {
        // The slash is found first so that a dot in a folder name is not taken for the extension:
        // "a.b/c.png" gives ".png".
        const auto slash = file.rfind('/');
        const auto dot = file.find('.', slash == std::string::npos ? 0 : slash + 1);
        return dot == std::string::npos ? std::string() : file.substr(dot);
    }

    void CheckSceneName(const std::string& file) {
        // Other scenes, such as TitleScene, are not looked up in the list here.
        if (!StartsWith(file, "Scenes/Level_")) return;
        // 7 is the length of "Scenes/" and 11 that of ".scene.json".
        const std::string name = file.substr(7, file.size() - 7 - 11);
        // When the list cannot be read the level is passed over, as CheckIdLists reports the list
        // itself.
        auto levels = IdList("ids/ELevel.txt");
        if (levels && std::find(levels->begin(), levels->end(), name) == levels->end())
            Fault(file, "level " + Quote(name) + " is no member of ids/ELevel.txt");
    }

    // Every {"asset": path} in the file names an existing asset.
    void CheckAssetRefs(const std::string& file) {
        auto j = ReadJson(file);
        if (!j) return;
        // A set, so a path used many times in one file is reported once.
        std::set<std::string> missing;
        // Held in a std::function because the walk has to call itself by name.
        std::function<void(const Json&)> walk = [&](const Json& v) {
            if (v.is_object()) {
                // Only an object whose single member is "asset" is a reference; one with more
                // members is ordinary data and is walked into.
                if (v.size() == 1 && v.contains("asset") && v["asset"].is_string()) {
                    const std::string path = v["asset"].get<std::string>();
                    // An empty path means that no asset was chosen.
                    if (!path.empty() && !AssetExists(path)) missing.insert(path);
                    return;
                }
                for (const auto& [k, child] : v.items()) walk(child);
            } else if (v.is_array()) {
                for (const auto& child : v) walk(child);
            }
        };
        walk(*j);
        for (const auto& path : missing) Fault(file, "asset " + Quote(path) + " does not exist");
    }

    // Every call a callback list of a scene or template makes from the data
    // ({"target": {"ref": id}, "component"?: type, "method": name}) must reach
    // a registered method of its target as the callback list resolves it: the
    // target component, the named component of the target object, or any
    // component of the target object ("SetActive" is the object's own).
    // Otherwise the tap that should work logs an error at run time instead.
    void CheckPersistentCalls(const std::string& file) {
        auto j = ReadJson(file);
        if (!j) return;
        const engine::TypeRegistry& types = engine::TypeRegistry::Instance();
        // Local ids of the file: component id -> type; object id -> its component types.
        std::map<long long, std::string> componentType;
        // These maps are filled for the whole file before a call is checked, because a call may
        // target an object that stands later in the list.
        std::map<long long, std::vector<std::string>> objectTypes;
        std::map<long long, std::string> objectName;
        std::map<long long, long long> componentOwner;
        for (const Json& o : Array(*j, "objects")) {
            const Json& oid = Member(o, "id");
            std::vector<std::string> list;
            for (const Json& c : Array(o, "components")) {
                const std::string type = Text(c, "type");
                list.push_back(type);
                const Json& cid = Member(c, "id");
                if (cid.is_number_integer()) {
                    componentType[cid.get<long long>()] = type;
                    // An owner is known only when the object has an integer id; a call that needs
                    // it otherwise finds no candidates.
                    if (oid.is_number_integer()) componentOwner[cid.get<long long>()] = oid.get<long long>();
                }
            }
            if (oid.is_number_integer()) {
                objectTypes[oid.get<long long>()] = std::move(list);
                objectName[oid.get<long long>()] = Text(o, "name");
            }
        }
        auto hasMethod = [&](const std::string& type, const std::string& method) {
            // An unregistered type counts as having no method, so a call to it is reported.
            const engine::TypeInfo* t = types.Find(type);
            return t != nullptr && t->FindMethod(method) != nullptr;
        };
        // Equal messages collapse into one, and the set also fixes their order.
        std::set<std::string> faults;
        auto checkCall = [&](const Json& call, const std::string& owner) {
            const std::string method = Text(call, "method");
            const Json& ref = Member(Member(call, "target"), "ref");
            // A call without a method name or a target id is an unfilled entry and is not judged.
            if (method.empty() || !ref.is_number_integer()) return;
            const long long id = ref.get<long long>();
            const std::string component = Text(call, "component");
            const std::string where = owner + " calls " + method + " on " + std::to_string(id);
            // The target is itself a component and no other type is named, so only its own type
            // can answer. If id 12 is a component whose type lacks Play, a call of Play on 12 is a
            // fault whatever its neighbours offer.
            if (auto c = componentType.find(id); c != componentType.end() && component.empty()) {
                if (!hasMethod(c->second, method)) faults.insert(where + ": " + c->second + " has no method " + method);
                return;
            }
            std::vector<std::string> candidates;
            // The target may be a component while the call names another type; the candidates are
            // then the components on the same object.
            if (componentType.count(id)) {
                // A named component of the target component's object.
                if (auto owner = componentOwner.find(id); owner != componentOwner.end())
                    candidates = objectTypes[owner->second];
            } else if (auto o = objectTypes.find(id); o != objectTypes.end()) {
                candidates = o->second;
            } else {
                return;  // the scene file reader reports unknown ids
            }
            // A named type has to be on the object and has to have the method; the other
            // candidates do not help.
            if (!component.empty()) {
                const bool present = std::find(candidates.begin(), candidates.end(), component) != candidates.end();
                if (!present) faults.insert(where + ": the object holds no " + component);
                else if (!hasMethod(component, method)) faults.insert(where + ": " + component + " has no method " + method);
                return;
            }
            // Reached only when no component is named, so the call is meant for the object itself.
            if (method == "SetActive") return;
            // One component with the method is enough, since no particular one was asked for.
            const bool any = std::any_of(candidates.begin(), candidates.end(),
                                         [&](const std::string& type) { return hasMethod(type, method); });
            if (!any) faults.insert(where + ": no component of " + Quote(objectName[id]) + " has the method");
        };
        std::function<void(const Json&, const std::string&)> walk = [&](const Json& v, const std::string& owner) {
            if (v.is_object()) {
                // Both members together mark a call entry. It is checked as a whole and its
                // contents are not searched for further calls.
                if (v.contains("method") && v.contains("target")) {
                    checkCall(v, owner);
                    return;
                }
                for (const auto& [k, child] : v.items()) walk(child, owner);
            } else if (v.is_array()) {
                for (const auto& child : v) walk(child, owner);
            }
        };
        for (const Json& o : Array(*j, "objects"))
            for (const Json& c : Array(o, "components")) {
                const Json& cid = Member(c, "id");
                // Gives texts such as "component 12 (engine.Image)", with a question mark in place
                // of an id that is not an integer.
                const std::string owner =
                    "component " + (cid.is_number_integer() ? std::to_string(cid.get<long long>()) : std::string("?")) +
                    " (" + Text(c, "type") + ")";
                walk(Member(c, "fields"), owner);
            }
        for (const auto& f : faults) Fault(file, f);
    }

    // ---- what the content places, and what it names ----
    void Place(const engine::TypeInfo* t, const std::string& file) {
        // A null type, meaning an unregistered name, is ignored. The full name is the key because
        // CheckPlacement looks types up by it.
        if (t) placedBy_.emplace(t->fullName, file);  // the first file is kept
    }

    // A field list of a component, node or record (`owner` its simple type
    // name): records the ids it names and places the polymorphic values
    // ({"type": ..., "fields": {...}}) inside.
    void WalkFields(const Json& fields, const std::string& owner, const std::string& file) {
        // Anything but an object has no named fields, so an absent "fields" member ends the walk
        // here.
        if (!fields.is_object()) return;
        for (const auto& [key, value] : fields.items()) {
            RecordIds(key, value, owner, file);
            // The value is walked even after its ids were recorded, because lists and records may
            // hold further fields below.
            WalkValue(value, owner, file);
        }
    }
    void WalkValue(const Json& v, const std::string& owner, const std::string& file) {
        // A polymorphic value changes the owner to its own type, while a plain record keeps the
        // outer one. With an unregistered type the owner is empty, which matches none of the
        // exceptions in kIdFields.
        if (IsPolyForm(v)) {
            const engine::TypeInfo* t = engine::TypeRegistry::Instance().Find(Text(v, "type"));
            Place(t, file);
            WalkFields(Member(v, "fields"), t ? t->simpleName : std::string(), file);
        } else if (v.is_object()) {
            WalkFields(v, owner, file);
        } else if (v.is_array()) {
            for (const auto& child : v) WalkValue(child, owner, file);
        }
    }

    void RecordIds(const std::string& key, const Json& value, const std::string& owner, const std::string& file) {
        for (const IdField& f : kIdFields) {
            if (f.field != key) continue;
            // For example, soundId on StopSound is skipped, while soundId on another owner is
            // recorded as an audio id.
            if (std::find(f.notOnTypes.begin(), f.notOnTypes.end(), owner) != f.notOnTypes.end()) continue;
            auto add = [&](const Json& v) {
                if (!v.is_string()) return;
                const std::string id = v.get<std::string>();
                // Both spellings mean that nothing was chosen, so they are not looked up in a
                // table.
                if (!id.empty() && id != "None") idRefs_.insert({file, f.table, id, key});
            };
            // The same field name may hold one id or a list of them.
            if (value.is_array())
                for (const auto& v : value) add(v);
            else add(value);
        }
    }

    // Scenes and templates: the component types they place, the ids they
    // name; scenes also the trees they run and the paths of their objects.
    void CollectSceneUse(const std::string& file, const std::string& scene) {
        auto j = ReadJson(file);
        if (!j) return;
        const engine::TypeRegistry& types = engine::TypeRegistry::Instance();
        // Object id to its name and parent id, with -1 for an object that has no parent. The paths
        // are built only after this loop, so a child may stand before its parent in the file.
        std::map<long long, std::pair<std::string, long long>> nameAndParent;
        for (const Json& o : Array(*j, "objects")) {
            for (const Json& c : Array(o, "components")) {
                // The lookup is limited to components, so a name registered only in another
                // category is not counted as placed.
                const engine::TypeInfo* t = types.Find(Text(c, "type"), engine::TypeCategory::Component);
                Place(t, file);
                WalkFields(Member(c, "fields"), t ? t->simpleName : std::string(), file);
            }
            const Json& id = Member(o, "id");
            const Json& parent = Member(o, "parent");
            if (id.is_number_integer())
                nameAndParent[id.get<long long>()] = {Text(o, "name"),
                                                      parent.is_number_integer() ? parent.get<long long>() : -1};
        }
        if (scene.empty()) return;
        auto& paths = scenePaths_[scene];
        for (const auto& [id, entry] : nameAndParent) {
            std::string path = entry.first;
            long long up = entry.second;
            // Climbs from the object to its root and puts each name in front: an object "Lamp"
            // whose parent is "Room" becomes "Room/Lamp". The depth limit ends the climb when
            // parents form a ring, since a proper chain cannot be longer than the number of
            // objects.
            for (std::size_t depth = 0; up != -1 && depth < nameAndParent.size(); ++depth) {
                auto it = nameAndParent.find(up);
                // A parent id that is not in the file ends the path with the names gathered so
                // far.
                if (it == nameAndParent.end()) break;
                path = it->second.first + "/" + path;
                up = it->second.second;
            }
            paths.insert(path);
        }
        // Searches the whole document rather than known fields, so a tree counts as used by the
        // scene wherever the reference stands.
        std::function<void(const Json&)> walk = [&](const Json& v) {
            if (v.is_object()) {
                if (v.size() == 1 && Member(v, "asset").is_string()) {
                    const std::string path = v["asset"].get<std::string>();
                    if (StartsWith(path, "Trees/")) treeScenes_[path].insert(scene);
                    return;
                }
                for (const auto& [k, child] : v.items()) walk(child);
            } else if (v.is_array()) {
                for (const auto& child : v) walk(child);
            }
        };
        walk(*j);
    }

    // Trees: the node and variable types they place, the ids they name.
    void CollectTreeUse(const std::string& file) {
        auto j = ReadJson(file);
        if (!j) return;
        // Shared variable types have a registry of their own and no TypeInfo, so they are noted
        // directly instead of through Place.
        for (const Json& v : Array(*j, "variables"))
            if (const auto* e = engine::bt::SharedVariableTypes::Find(Text(v, "type"))) placedBy_.emplace(e->name, file);
        const engine::TypeRegistry& types = engine::TypeRegistry::Instance();
        std::function<void(const Json&, int)> node = [&](const Json& n, int depth) {
            // The root has depth 0 and nodes deeper than 64 are not looked at, which bounds the
            // recursion for very deep data.
            if (!n.is_object() || depth > 64) return;
            const engine::TypeInfo* t = types.Find(Text(n, "type"), engine::TypeCategory::Node);
            Place(t, file);
            // Fields are recorded under the node's simple name, the form that the exceptions in
            // kIdFields use.
            WalkFields(Member(n, "fields"), t ? t->simpleName : std::string(), file);
            for (const Json& child : Array(n, "children")) node(child, depth + 1);
        };
        node(Member(*j, "root"), 0);
    }

    // Every id a scene, template or tree names is a row of its table.
    void CheckIdReferences() {
        // The notes are a set, so one id given many times by the same field in a file leads to one
        // fault.
        for (const IdRef& r : idRefs_) {
            auto table = idTables_.find(r.table);
            if (table == idTables_.end()) continue;  // the table's own fault says why
            if (!table->second.count(r.id))
                Fault(r.file, r.field + " names the unknown " + r.table + " " + Quote(r.id));
        }
    }

    // Every scene path a tree's fields and variables give names an object of
    // each scene that runs the tree (or, when none names it, of the scene of
    // its folder): the tree would find nothing there and log it at run time.
    void CheckTreePaths() {
        for (const auto& [path, file] : trees_) {
            std::set<std::string> scenes;
            // Scenes that really name the tree take precedence; the folder is asked only when
            // there are none.
            if (auto it = treeScenes_.find(path); it != treeScenes_.end()) scenes = it->second;
            if (scenes.empty() && StartsWith(path, "Trees/")) {
                // "Trees/Level_3/Door" gives "Scenes/Level_3", the form in which scenePaths_ is
                // keyed.
                const auto slash = path.find('/', 6);
                if (slash != std::string::npos) scenes.insert("Scenes/" + path.substr(6, slash - 6));
            }
            std::set<std::string> named;
            {
                // CheckFile has already reported what this load logs, so the messages are caught
                // here and dropped.
                engine::LogCapture quiet(true);
                auto asset = engine::Resources::Load<engine::bt::BehaviorTreeAsset>(path);
                if (!asset) continue;
                // Instantiating asks this function for each scene object. It notes the path and
                // answers with an empty reference, so the wanted paths are learnt without opening
                // a scene.
                asset->Instantiate([&](const std::string& p) {
                    named.insert(p);
                    return engine::Ref<engine::Object>();
                });
            }
            for (const auto& scene : scenes) {
                auto objects = scenePaths_.find(scene);
                // A scene whose objects were not collected has nothing to compare with.
                if (objects == scenePaths_.end()) continue;
                for (const auto& p : named)
                    if (!objects->second.count(p))
                        Fault(file, "names the scene object " + Quote(p) + ", which " + scene + ".scene.json lacks");
            }
        }
    }

    // Every registered component, tree node and shared variable type is
    // placed by some scene, template or tree, or the list says why not.
    void CheckPlacement() {
        // Faults about the list carry just its file name, since the list is given apart from the
        // content root.
        const std::string listName = typeList_->filename().string();
        auto text = engine::ReadWholeFile(*typeList_);
        if (!text) {
            Fault(listName, "missing");
            return;
        }
        std::map<std::string, std::size_t> required;  // name -> 0, or its line in the list
        std::map<std::string, std::string> kinds;
        for (const engine::TypeInfo* t : engine::TypeRegistry::Instance().All()) {
            // A type that cannot be created cannot be placed by content, so none is asked for.
            if (!t->canCreate()) continue;
            if (t->category != engine::TypeCategory::Component && t->category != engine::TypeCategory::Node) continue;
            required[t->fullName] = 0;
            kinds[t->fullName] = CategoryName(t->category);
        }
        // The same map takes these names, so one list file covers components, nodes and variable
        // types.
        for (const auto& name : engine::bt::SharedVariableTypes::Names()) {
            required[name] = 0;
            kinds[name] = "shared variable type";
        }
        std::istringstream in(text.data);
        std::string line;
        // Counting starts at 1 and includes blank and comment lines, so the numbers match an
        // editor's.
        for (std::size_t number = 1; std::getline(in, line); ++number) {
            // A list saved with Windows line ends leaves a carriage return that would otherwise
            // become part of the name or pass for a reason.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // The first word is the name and the rest is the reason. "  Foo  made in code" has its
            // start at 2, its end at 5 and its reason at 7. Lines that are blank or begin with a
            // hash sign are passed over.
            const auto start = line.find_first_not_of(" \t");
            if (start == std::string::npos || line[start] == '#') continue;
            const auto end = line.find_first_of(" \t", start);
            const std::string name = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
            const std::string where = "line " + std::to_string(number) + " " + Quote(name);
            // Stays npos both when the name ends the line and when only blanks follow it.
            const auto reason = end == std::string::npos ? std::string::npos : line.find_first_not_of(" \t", end);
            // The tests below form one chain, so a line gets at most one fault, the first that
            // applies.
            auto it = required.find(name);
            if (it == required.end()) Fault(listName, where + " is no registered component, tree node or shared variable type");
            else if (reason == std::string::npos) Fault(listName, where + " gives no reason");
            else if (it->second != 0) Fault(listName, where + " repeats line " + std::to_string(it->second));
            else if (auto placed = placedBy_.find(name); placed != placedBy_.end())
                Fault(listName, where + " is placed by " + placed->second + ": delete the line");
            // The line is noted even when it was faulted, so the loop below does not complain
            // about the same type again. The first line wins, and a repeat points back to it.
            if (it != required.end() && it->second == 0) it->second = number;
        }
        // A value of 0 means that no list line named the type.
        for (const auto& [name, line] : required)
            if (line == 0 && !placedBy_.count(name))
                Fault(listName, kinds[name] + " " + name + " is placed by no scene, template or tree (place it, or list it with the reason)");
    }

    // ---- settings assets ----
    // The loader skips fields it does not know without a word, so a misspelt
    // field would silently keep its default: every name must be a field of its
    // record, down through nested records, lists and polymorphic values.
    void CheckSettingsFields(const std::string& file) {
        auto j = ReadJson(file);
        if (!j) return;
        const auto* type = engine::TypeRegistry::Instance().Find(Text(*j, "type"));
        // An unregistered type is passed over here; CheckFile reaches this call only after the
        // asset has loaded.
        if (type) CheckRecordFields(file, *type, Member(*j, "fields"), "fields");
    }

    void CheckRecordFields(const std::string& file, const engine::TypeInfo& type, const Json& fields,
                           const std::string& where) {
        if (!fields.is_object()) return;
        for (const auto& [key, value] : fields.items()) {
            const engine::FieldInfo* field = type.FindField(key);
            // An unknown name has no type to compare with, so its value is not searched either.
            if (!field) {
                Fault(file, where + "." + key + " is no field of " + type.fullName);
                continue;
            }
            const engine::TypeInfo* target = engine::TypeRegistry::Instance().Find(field->targetType);
            // Only a registered type that is not an enum and has fields can be checked name by
            // name; other values go to CheckPolyForms.
            const bool record = target && target->category != engine::TypeCategory::Enum &&
                                !target->AllFields().empty();
            // A polymorphic value is kept out of this branch because its own "type" decides which
            // fields are allowed, not the declared type of the field.
            if (record && value.is_object() && !IsPolyForm(value)) {
                CheckRecordFields(file, *target, value, where + "." + key);
            } else if (record && value.is_array()) {
                // The index goes into the message, so a fault can read "fields.audioParams[2].name
                // is no field of" the type.
                for (std::size_t i = 0; i < value.size(); ++i)
                    if (value[i].is_object() && !IsPolyForm(value[i]))
                        CheckRecordFields(file, *target, value[i], where + "." + key + "[" + std::to_string(i) + "]");
                    else CheckPolyForms(file, value[i], where + "." + key + "[" + std::to_string(i) + "]");
            } else {
                CheckPolyForms(file, value, where + "." + key);
            }
        }
    }

    static bool IsPolyForm(const Json& v) {
        // Exactly these two members are required, so a plain record that has a third member is
        // still read as a record.
        return v.is_object() && v.size() == 2 && Member(v, "type").is_string() && Member(v, "fields").is_object();
    }

    // {"type": "<registered>", "fields": {...}} anywhere inside a value.
    void CheckPolyForms(const std::string& file, const Json& v, const std::string& where) {
        // Its fields are checked against the type it names, and that call goes on into deeper
        // values, so the walk ends here. An unregistered type leaves nothing to compare with.
        if (IsPolyForm(v)) {
            if (const auto* t = engine::TypeRegistry::Instance().Find(Text(v, "type")))
                CheckRecordFields(file, *t, Member(v, "fields"), where);
            return;
        }
        if (v.is_object()) {
            for (const auto& [k, child] : v.items()) CheckPolyForms(file, child, where + "." + k);
        } else if (v.is_array()) {
            for (std::size_t i = 0; i < v.size(); ++i) CheckPolyForms(file, v[i], where + "[" + std::to_string(i) + "]");
        }
    }

    void CheckSettings() {
        for (const auto& name : kRequiredSettings)
            if (!Exists(name + ".json")) Fault(name + ".json", "missing");
        // CheckFile loads the asset through the common base; loading it as its concrete type also
        // finds a file that names a different settings type.
        if (Exists("VyrSetting.json")) {
            auto s = Logged("VyrSetting.json", [] { return engine::Resources::Load<VyrGame::VyrSetting>("VyrSetting"); });
            if (!s) Fault("VyrSetting.json", "is no VyrGame.VyrSetting");
        }
        if (Exists("RichTagSettings.json")) {
            auto s = Logged("RichTagSettings.json",
                            [] { return engine::Resources::Load<VyrGame::RichTagSettings>("RichTagSettings"); });
            if (!s) Fault("RichTagSettings.json", "is no VyrGame.RichTagSettings");
        }
        // The catalogue has rows to check against sound files, so it gets a pass of its own, which
        // also fills the table of audio ids.
        if (Exists("AudioSystemSetting.json")) CheckAudioCatalogue();
    }

    void CheckAudioCatalogue() {
        const std::string file = "AudioSystemSetting.json";
        auto s = Logged(file, [] { return engine::Resources::Load<VyrGame::AudioSystemSetting>("AudioSystemSetting"); });
        // Without the catalogue no "audio" table is entered, and CheckIdReferences then skips
        // audio ids instead of calling each one unknown.
        if (!s) {
            Fault(file, "is no VyrGame.AudioSystemSetting");
            return;
        }
        std::set<std::string> ids;
        for (const auto& row : s->audioParams) {
            if (row.audioId.empty()) Fault(file, "a row has no audioId");
            // insert gives false in second when the id was already there.
            if (!ids.insert(row.audioId).second) Fault(file, "audio " + Quote(row.audioId) + " is listed twice");
            // The main clip and the random ones must meet the same conditions, so they are checked
            // as one list; a row without a main path is a fault even if it has random clips.
            std::vector<std::string> paths{row.audioPath};
            paths.insert(paths.end(), row.randomAudios.begin(), row.randomAudios.end());
            for (const auto& p : paths) {
                if (p.empty()) Fault(file, "audio " + Quote(row.audioId) + " names no clip");
                else if (!Exists("Audios/" + p + ".wav"))
                    Fault(file, "audio " + Quote(row.audioId) + " names a missing clip " + Quote("Audios/" + p));
            }
        }
        // Stored before the checks below, so references elsewhere are judged against the rows that
        // exist, not those that are required.
        idTables_["audio"] = ids;
        for (const auto& id : kRequiredAudioIds)
            if (!ids.count(id)) Fault(file, "audio " + Quote(id) + " is missing from the catalogue");
        for (const auto& m : s->audioMaterials)
            if (!ids.count(m.matchAudioId))
                Fault(file, "material row names the unknown audio " + Quote(m.matchAudioId));
    }

    // ---- tables ----
    void CheckTables() {
        std::vector<std::string> languageFiles;
        // References to entries of these maps are held while the maps grow, which is allowed
        // because std::map does not move its elements.
        std::map<std::string, std::set<std::string>> keysByFile;
        std::map<std::string, std::map<std::string, std::string>> textsByFile;
        if (!Exists("Config/language.csv")) {
            Fault("Config/language.csv", "missing");
        } else {
            // The table is read by its constructor, so it is built inside Logged, where the
            // messages it logs become faults of that file.
            auto languages = Logged("Config/language.csv", [] { return std::make_unique<VyrGame::LanguageCfg>(); });
            const auto& rows = languages->GetConfigList();
            if (rows.empty()) Fault("Config/language.csv", "lists no language");
            else if (rows.front()->languageId != VyrGame::LanguageId::English)
                Fault("Config/language.csv", "the first row (the fallback) is not English");
            for (const auto& row : rows) {
                // The row holds the bare table name, while the fault and Exists need the path with
                // folder and ending.
                const std::string file = "Config/" + row->file + ".csv";
                if (row->file.empty() || !Exists(file)) {
                    Fault("Config/language.csv", "language " + Quote(row->id) + " names a missing table " + Quote(file));
                    continue;
                }
                // Only tables that exist are added, in row order, so the front entry is the first
                // usable language and serves as the reference.
                languageFiles.push_back(file);
                auto table =
                    Logged(file, [&] { return std::make_unique<VyrGame::LocalizationCfg>("Config/" + row->file); });
                auto& keys = keysByFile[file];
                auto& texts = textsByFile[file];
                for (const auto& vo : table->GetConfigList()) {
                    keys.insert(vo->id);
                    texts[vo->id] = vo->text;
                    // A chain, so an empty text is reported as empty and not also as lacking its
                    // script.
                    if (vo->text.empty()) Fault(file, "key " + Quote(vo->id) + " has no text");
                    else if (row->languageId == VyrGame::LanguageId::Arabic && !HasArabicLetter(vo->text))
                        Fault(file, "key " + Quote(vo->id) + " holds no Arabic text");
                    else if (row->languageId == VyrGame::LanguageId::Chinese && !HasCjk(vo->text))
                        Fault(file, "key " + Quote(vo->id) + " holds no Chinese text");
                }
            }
        }
        // A language table that no row names would not be read by this check, so it is reported by
        // its file name.
        for (const auto& file : files_)
            if (StartsWith(file, "Config/lang_") && EndsWith(file, ".csv") &&
                std::find(languageFiles.begin(), languageFiles.end(), file) == languageFiles.end())
                Fault(file, "is not named by Config/language.csv");

        // Every language has the keys of the first one, and no others.
        const std::set<std::string>* reference = nullptr;
        std::string referenceFile;
        if (!languageFiles.empty()) {
            referenceFile = languageFiles.front();
            // This points into the map and stays valid through the later lookups. It remains null
            // when no language table was found.
            reference = &keysByFile[referenceFile];
        }
        // Starts at 1 because the first table is the reference. With no tables the loop does not
        // run, so the null pointer is not used.
        for (std::size_t i = 1; i < languageFiles.size(); ++i) {
            const auto& keys = keysByFile[languageFiles[i]];
            // The comparison goes both ways: this loop finds keys the language lacks, the next
            // finds keys that only it has.
            for (const auto& k : *reference)
                if (!keys.count(k)) Fault(languageFiles[i], "key " + Quote(k) + " is missing (" + referenceFile + " has it)");
            for (const auto& k : keys)
                if (!reference->count(k)) Fault(languageFiles[i], "key " + Quote(k) + " is not in " + referenceFile);
        }
        // Without a reference table the test passes silently, as the missing language data has its
        // own fault already and each key would repeat it.
        auto needKey = [&](const std::string& from, const std::string& what, const std::string& key) {
            if (reference && !reference->count(key))
                Fault(from, what + " names the text key " + Quote(key) + ", which " + referenceFile + " lacks");
        };
        for (const auto& key : kRequiredTextKeys) needKey(referenceFile.empty() ? "Config" : referenceFile, "the code", key);

        // Called at this point because it needs both the texts collected above and needKey.
        CheckRichTags(textsByFile, needKey);

        if (!Exists("Config/Prop.csv")) {
            Fault("Config/Prop.csv", "missing");
        } else {
            auto props = Logged("Config/Prop.csv", [] { return std::make_unique<VyrGame::PropCfg>(); });
            bool two = false, three = false;
            // Taking the entry creates it even when the table has no rows, so ids naming a prop
            // are then reported as unknown rather than skipped.
            auto& propIds = idTables_["prop"];
            for (const auto& p : props->GetConfigList()) propIds.insert(p->ID);
            for (const auto& p : props->GetConfigList()) {
                if (p->UIIcon.empty() || (!Exists("Icon/Prop/" + p->UIIcon + ".png") &&
                                          !Exists("Icon/Prop/" + p->UIIcon + ".svg")))
                    Fault("Config/Prop.csv", "prop " + Quote(p->ID) + " names a missing icon " +
                                                 Quote("Icon/Prop/" + p->UIIcon));
                if (p->UsageCount < 1) Fault("Config/Prop.csv", "prop " + Quote(p->ID) + " has no use");
                // The flags stay set once a matching prop was seen; the content needs at least one
                // of each, whichever props they are.
                two = two || p->UsageCount == 2;
                three = three || p->UsageCount == 3;
                needKey("Config/Prop.csv", "prop " + Quote(p->ID), p->Key);
            }
            // These ids must exist as rows, whatever other props the table holds.
            for (const char* id : {"1", "5", "6", "7", "8", "55", "56", "57", "58"})
                if (!props->GetData(id)) Fault("Config/Prop.csv", "prop " + Quote(id) + " is missing");
            if (!two || !three) Fault("Config/Prop.csv", "needs a prop of two uses and one of three");
        }
        if (!Exists("Config/Dialogue.csv")) {
            Fault("Config/Dialogue.csv", "missing");
        } else {
            auto dialogues = Logged("Config/Dialogue.csv", [] { return std::make_unique<VyrGame::DialogueCfg>(); });
            // Ids go in first, in a loop of their own; the next loop only checks the text keys.
            for (const auto& d : dialogues->GetConfigList()) idTables_["dialogue"].insert(d->id);
            for (const auto& d : dialogues->GetConfigList())
                needKey("Config/Dialogue.csv", "dialogue " + Quote(d->id), d->localizationKey);
            // Both ends are included, so sixteen dialogues are required.
            for (int id = 31001; id <= 31016; ++id)
                if (!dialogues->GetData(std::to_string(id)))
                    Fault("Config/Dialogue.csv", "dialogue " + Quote(std::to_string(id)) + " is missing");
        }
        if (!Exists("Config/achievement.csv")) {
            Fault("Config/achievement.csv", "missing");
        } else {
            auto achievements =
                Logged("Config/achievement.csv", [] { return std::make_unique<VyrGame::AchievementCfg>(); });
            for (const auto& a : achievements->GetConfigList()) {
                idTables_["achievement"].insert(a->id);
                const std::string what = "achievement " + Quote(a->id);
                // Each of the three texts gets its own wording, so the fault tells which column
                // names the unknown key.
                needKey("Config/achievement.csv", what + " title", a->title);
                needKey("Config/achievement.csv", what + " lockDesc", a->lockDesc);
                needKey("Config/achievement.csv", what + " unlockDesc", a->unlockDesc);
            }
            for (const char* id : {"1", "2", "3", "4", "5", "12", "15", "16"})
                if (!achievements->GetData(id)) Fault("Config/achievement.csv", "achievement " + Quote(id) + " is missing");
        }
    }

    static bool HasArabicLetter(std::string_view s) {
        // Looks at bytes without decoding. Continuation bytes lie between 0x80 and 0xBF, so they
        // cannot be taken for the lead bytes tested here. The bound leaves out a lead byte at the
        // very end, which would have no second byte.
        for (std::size_t i = 0; i + 1 < s.size(); ++i) {
            const auto b = static_cast<unsigned char>(s[i]);
            if (b >= 0xD8 && b <= 0xDB) return true;  // U+0600..U+06FF
        }
        return false;
    }
    static bool HasCjk(std::string_view s) {
        // The characters sought take three bytes, so the last two positions cannot begin one. One
        // hit is enough, which lets a text mix Chinese with Latin letters or digits.
        for (std::size_t i = 0; i + 2 < s.size(); ++i) {
            const auto b = static_cast<unsigned char>(s[i]);
            if (b >= 0xE4 && b <= 0xE9) return true;  // U+4000..U+9FFF
        }
        return false;
    }

    using NeedKey = std::function<void(const std::string&, const std::string&, const std::string&)>;
    void CheckRichTags(const std::map<std::string, std::map<std::string, std::string>>& textsByFile,
                       const NeedKey& needKey) {
        std::vector<std::string> defined;
        // The raw JSON is walked instead of the loaded asset, so tags are found at whatever depth
        // they are nested. Without a readable file the list stays empty and each tag outside the
        // plain markup is reported.
        if (auto j = Exists("RichTagSettings.json") ? ReadJson("RichTagSettings.json") : std::nullopt) {
            std::function<void(const Json&)> walk = [&](const Json& v) {
                if (v.is_object()) {
                    for (const auto& [k, child] : v.items()) {
                        // Tag names are lowered here and in the texts, so <HL> matches a tag
                        // defined as hl.
                        if (k == "matchTag" && child.is_string()) defined.push_back(Lower(child.get<std::string>()));
                        else if (k == "localizeId" && child.is_string())
                            needKey("RichTagSettings.json", "a rich tag", child.get<std::string>());
                        else walk(child);
                    }
                } else if (v.is_array()) {
                    for (const auto& child : v) walk(child);
                }
            };
            walk(*j);
        }
        for (const auto& [file, texts] : textsByFile) {
            for (const auto& [key, text] : texts) {
                for (const auto& name : TagNames(text)) {
                    const std::string lower = Lower(name);
                    // Markup the labels handle themselves needs no definition.
                    if (kPlainMarkup.count(lower)) continue;
                    if (std::find(defined.begin(), defined.end(), lower) == defined.end())
                        Fault(file, "key " + Quote(key) + " uses the tag <" + name +
                                        ">, which RichTagSettings does not define");
                }
            }
        }
    }

    // The names of the tags in a text: "<hl>", "</hl>", "<k1101/>" and
    // "<color=#FFF>" give "hl", "hl", "k1101" and "color".
    static std::vector<std::string> TagNames(std::string_view text) {
        std::vector<std::string> names;
        std::size_t at = 0;
        while ((at = text.find('<', at)) != std::string_view::npos) {
            // Searching for either bracket finds a stray "<": in "a < b <hl>" the next bracket
            // after the first is another "<", so the first is dropped and the scan goes on from
            // the second, giving "hl".
            const auto end = text.find_first_of("<>", at + 1);
            // No bracket follows, so no further tag can be complete.
            if (end == std::string_view::npos) break;
            if (text[end] == '<') {
                at = end;
                continue;
            }
            std::string_view inner = text.substr(at + 1, end - at - 1);
            // Stripping one slash from either end makes opening, closing and self-closing forms
            // give the same name.
            if (!inner.empty() && inner.front() == '/') inner.remove_prefix(1);
            if (!inner.empty() && inner.back() == '/') inner.remove_suffix(1);
            // Cuts at the equals sign, "color=#FFF" to "color". Without one, find gives npos and
            // the whole text is kept.
            inner = inner.substr(0, inner.find('='));
            if (!inner.empty()) names.emplace_back(inner);
            at = end + 1;
        }
        return names;
    }

    static bool IsIdentifier(std::string_view s) {
        // An empty line is refused here, so a blank line in an id list is a fault.
        if (s.empty() || (s[0] >= '0' && s[0] <= '9')) return false;
        for (char c : s)
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
        return true;
    }

    // Changes ASCII letters only, which keeps the bytes of multi-byte UTF-8 characters intact and
    // does not depend on the locale.
    static std::string Lower(std::string s) {
        for (auto& c : s)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return s;
    }

    // ---- fonts, templates, skeletons ----
    void CheckFonts() {
        // Only the presence is tested, as CheckFile has already loaded the fonts that are there.
        for (const auto& f : kRequiredFonts)
            if (!Exists(f + ".font.json")) Fault(f + ".font.json", "missing");
    }

    void CheckTemplates() {
        // An unset alpha means that the template may start with whatever alpha it has.
        struct Need {
            std::string path;
            std::optional<double> alpha;
        };
        for (const Need& need : {Need{"Templates/DarkModal", std::nullopt}, Need{"Templates/CameraFade", 1.0}}) {
            const std::string file = need.path + ".template.json";
            // An absent file and one that does not parse both end as empty here; the second has a
            // JSON fault as well.
            auto j = Exists(file) ? ReadJson(file) : std::nullopt;
            if (!j) {
                Fault(file, "missing");
                continue;
            }
            const Json* root = nullptr;
            std::optional<int> rootId;
            bool image = false;
            const Json& objects = Array(*j, "objects");
            // The first object without a "parent" member is taken as the root.
            for (const auto& o : objects)
                if (o.is_object() && !o.contains("parent") && !root) {
                    root = &o;
                    // When the root has no integer id, rootId stays unset and no object can match
                    // as its child below.
                    if (o.contains("id") && o["id"].is_number_integer()) rootId = o["id"].get<int>();
                }
            if (!root) {
                Fault(file, "has no root object");
                continue;
            }
            // The return type is spelled out because one path returns an address and the other
            // nullptr. The pointer leads into the parsed document and is good as long as that
            // lives.
            auto component = [](const Json& o, std::string_view type) -> const Json* {
                for (const auto& c : Array(o, "components"))
                    if (Text(c, "type") == type) return &c;
                return nullptr;
            };
            const Json* group = component(*root, "engine.CanvasGroup");
            // A missing alpha reads as 1.0, so only a value that differs from the wanted one is a
            // fault.
            if (!group) Fault(file, "the root has no engine.CanvasGroup");
            else if (need.alpha && Number(Member(*group, "fields"), "alpha", 1.0) != *need.alpha)
                Fault(file, "the group must start at alpha 1, covering the first frames");
            // The image must hang directly under the root: its parent has to equal the root's id,
            // and a deeper "Image" does not count.
            for (const auto& o : objects)
                if (Text(o, "name") == "Image" && rootId && Number(o, "parent", -1) == *rootId &&
                    component(o, "engine.Image"))
                    image = true;
            if (!image) Fault(file, "has no child \"Image\" with an engine.Image");
        }
    }

    void CheckSkeletons() {
        for (const auto& need : kRequiredSkeletons) {
            const std::string file = need.path + ".skel.json";
            if (!Exists(file)) {
                Fault(file, "missing");
                continue;
            }
            // A load that fails was reported with the file already.
            engine::LogCapture quiet(true);
            auto s = engine::Resources::Load<engine::SkeletonData>(need.path);
            if (!s) continue;
            for (const auto& a : need.animations)
                if (!s->FindAnimation(a)) Fault(file, "animation " + Quote(a) + " is missing");
            for (const auto& k : need.skins)
                if (!s->FindSkin(k)) Fault(file, "skin " + Quote(k) + " is missing");
            // Needs both an animation of that name and an event in one of its timelines. A missing
            // animation leaves the pointer null and adds no fault here, since it is reported
            // through the animations list.
            for (const auto& [anim, event] : need.events) {
                const auto* a = s->FindAnimation(anim);
                bool keyed = false;
                if (a)
                    for (const auto& t : a->timelines)
                        for (const auto& e : t.events) keyed = keyed || (e.data && e.data->name == event);
                if (a && !keyed) Fault(file, "animation " + Quote(anim) + " keys no event " + Quote(event));
            }
            if (s->animations.empty()) Fault(file, "has no animation");
        }
    }

    // ---- identifier lists ----
    std::optional<std::vector<std::string>> IdList(const std::string& file) {
        // Lists are kept after the first read, because CheckSceneName asks for the level list once
        // per level scene.
        if (auto it = idLists_.find(file); it != idLists_.end()) return it->second;
        auto text = ReadText(file);
        // A failed read is not remembered, so a later call tries the file again.
        if (!text) return std::nullopt;
        std::vector<std::string> members;
        // A newline at the end adds no empty member. A carriage return before it stays in the name
        // and fails the identifier test later.
        std::istringstream in(*text);
        std::string line;
        while (std::getline(in, line)) members.push_back(line);
        idLists_[file] = members;
        return members;
    }

    void CheckIdLists() {
        // The first loop judges the form of each list found in ids; the second applies the named
        // rules, and a list that is absent is reported there.
        for (const auto& file : files_) {
            if (!StartsWith(file, "ids/")) continue;
            if (!EndsWith(file, ".txt")) continue;
            auto members = IdList(file);
            if (!members) continue;
            std::set<std::string> seen;
            for (std::size_t i = 0; i < members->size(); ++i) {
                const std::string& m = (*members)[i];
                const std::string where = "line " + std::to_string(i + 1);
                // A name that is no identifier is not entered in the set, so it gets this fault
                // alone and not a repeat as well.
                if (!IsIdentifier(m)) Fault(file, where + " " + Quote(m) + " is no identifier");
                else if (!seen.insert(m).second) Fault(file, where + " repeats " + Quote(m));
            }
        }
        for (const auto& rule : kIdLists) {
            auto members = IdList(rule.file);
            if (!members) {
                Fault(rule.file, "missing");
                continue;
            }
            if (rule.count && members->size() != *rule.count)
                Fault(rule.file, "has " + std::to_string(members->size()) + " members, not " + std::to_string(*rule.count));
            // The size test keeps a short list from being read past its end, and each lacking
            // position is named, counted from 1.
            for (std::size_t i = 0; i < rule.first.size(); ++i)
                if (i >= members->size() || (*members)[i] != rule.first[i])
                    Fault(rule.file, "member " + std::to_string(i + 1) + " must be " + Quote(rule.first[i]));
            // An empty list is tested first, as back() may not be called on it.
            if (rule.last && (members->empty() || members->back() != *rule.last))
                Fault(rule.file, "the last member must be " + Quote(*rule.last));
            for (const auto& m : rule.members)
                if (std::find(members->begin(), members->end(), m) == members->end())
                    Fault(rule.file, Quote(m) + " is missing");
        }
    }

    // ---- generated files ----
    void CheckManifest() {
        // An absent file and one that does not parse are treated alike from here on.
        auto j = Exists("manifest.json") ? ReadJson("manifest.json") : std::nullopt;
        if (!j) {
            Fault("manifest.json", "missing");
            return;
        }
        std::set<std::string> listed;
        for (const char* section : {"images", "sounds"})
            for (const auto& e : Array(*j, section)) {
                // An entry without a path reads as empty, which Exists refuses, so it is reported
                // too.
                const std::string path = Text(e, "path");
                listed.insert(path);
                if (!Exists(path)) Fault("manifest.json", "generated file " + Quote(path) + " is missing");
            }
        // The other direction: pictures and sounds in the tree must come from the manifest. SVG
        // files are not asked about.
        for (const auto& file : files_)
            if ((EndsWith(file, ".png") || EndsWith(file, ".wav")) && !listed.count(file))
                Fault(file, "is not made from manifest.json");
    }

    struct IdRef {
        std::string file, table, id, field;
        // Compares the members in the order they are declared, which lets a std::set sort the
        // references by file first and drop exact repeats.
        auto operator<=>(const IdRef&) const = default;
    };

    fs::path root_;
    std::optional<fs::path> typeList_;
    // Sorted paths relative to root_, with forward slashes.
    std::vector<std::string> files_;
    std::map<std::string, std::string> placedBy_;               // type -> first file placing it
    std::set<IdRef> idRefs_;
    std::map<std::string, std::set<std::string>> idTables_;     // "prop" -> its ids
    std::map<std::string, std::string> trees_;                  // loaded tree path -> file
    std::map<std::string, std::set<std::string>> treeScenes_;   // tree path -> scenes naming it
    std::map<std::string, std::set<std::string>> scenePaths_;   // "Scenes/X" -> object paths
    std::vector<std::string> faults_;
    // Lines of each id list read so far, by file path.
    std::map<std::string, std::vector<std::string>> idLists_;
};

}  // namespace

// Without a list of unplaced types CheckPlacement is left out; the other checks are the same.
std::vector<std::string> ContentCheck::Run(const fs::path& root) { return Run(root, std::nullopt); }

std::vector<std::string> ContentCheck::Run(const fs::path& root, const std::optional<fs::path>& unplacedTypes) {
    // Copies, not references, because both globals are changed below: SetRoot replaces the root
    // and CheckProject overwrites the current project settings.
    const fs::path savedRoot = engine::ContentPath::Root();
    const engine::ProjectSettings savedProject = engine::ProjectSettings::Current();
    engine::ContentPath::SetRoot(root);
    // Asset paths are relative to the root, so the same path can mean another file after the root
    // changes. Clearing before and after the run keeps assets loaded under one root from being
    // used under the other.
    engine::Resources::Clear();
    std::vector<std::string> faults = Checker(root, unplacedTypes).Run();
    engine::Resources::Clear();
    engine::ContentPath::SetRoot(savedRoot);
    engine::ProjectSettings::Current() = savedProject;
    return faults;
}

}  // namespace Brinmor4
