/*
 * Runs the text-fit check over the screen templates of the source tree in four languages, then
 * over five hand-made labels whose results are known. The fixture points the engine at the real
 * content folder and starts localization in English; the tests then choose the language through
 * the user data. Each screen is built under its own canvas, stepped once, checked and destroyed.
 * Faults are gathered into one string, so a failed run lists them all instead of stopping at the
 * first.
 */
#include "devtools/content_check/screen_text_fit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/instantiate.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/res/content_path.h"
#include "engine/res/resources.h"
#include "engine/res/scene_file.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/mesh_text.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/visitor.h"
#include "framework_data/localization/language_id.h"
#include "framework_data/localization/localization_label.h"
#include "framework_data/localization/localization_manager.h"
#include "framework_data/localization/rich_tag_settings.h"
#include "framework_data/save/user_data.h"
#include "game/testing/game_fixture.h"

namespace Brinmor4 {
namespace {

namespace fs = std::filesystem;
using VyrGame::LanguageId;

class ScreenTextFitTest : public testing::GameTest {
  protected:
    // The content root is set and the earlier state dropped before Init, so that localization
    // starts from this content and not from what another test left behind.
    void SetUp() override {
        GameTest::SetUp();
        engine::ContentPath::SetRoot(std::string(BRINMOR4_SOURCE_DIR) + "/content");
        engine::Resources::Clear();
        VyrGame::LocalizationManager::Internal_ResetInstance();
        VyrGame::RichTagSettings::Internal_Reset();
        VyrGame::LocalizationManager::Instance().Init(LanguageId::English, LanguageId::None, LanguageId::English);
    }
    // The tag settings are reset here too, so that those of the real content do not carry over
    // into tests of other fixtures.
    void TearDown() override {
        VyrGame::RichTagSettings::Internal_Reset();
        GameTest::TearDown();
    }

    // A canvas of the design's size, as the launcher's root canvas is.
    engine::SceneObject* Canvas() {
        engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>()->SetReferenceResolution(engine::Vector2(1920.0f, 1080.0f));
        return canvas;
    }

    // Scans the settings as plain text instead of parsing them. A file that cannot be opened reads
    // as empty text and gives an empty list, which the screen test catches by asking for at least
    // three tags.
    static std::vector<std::string> RichTags() {
        std::ifstream in(std::string(BRINMOR4_SOURCE_DIR) + "/content/RichTagSettings.json");
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        std::vector<std::string> tags;
        // Every "matchTag": "<tag>" of the settings file.
        const std::string key = "\"matchTag\":";
        // Each search resumes behind the last match. For "matchTag": "hl" the position moves past
        // the colon and the space, steps over the opening quote, and the text up to the next
        // quote, hl, is the tag.
        for (std::size_t at = s.find(key); at != std::string::npos; at = s.find(key, at)) {
            at += key.size();
            while (at < s.size() && s[at] == ' ') ++at;
            // A value that is not a string is skipped; the position is already past the key, so
            // the loop still moves on.
            if (at >= s.size() || s[at] != '"') continue;
            const std::size_t end = s.find('"', ++at);
            if (end == std::string::npos) break;
            // An empty tag is left out, since ShowsTag would then look for a bare "<" and report
            // any text that has one.
            if (end > at) tags.push_back(s.substr(at, end - at));
            at = end + 1;
        }
        return tags;
    }
};

TEST_F(ScreenTextFitTest, EveryScreenShowsItsTextsWholeInEveryLanguage) {
    // Labels whose texts code chooses, with the keys it shows on them.
    const std::map<std::string, std::map<std::string, std::vector<std::string>>> shown = {
        {"ConfirmWindow", {{"ContentTxt", {"1010", "1012", "1014", "1016"}}}},
        {"TipPopWindow", {{"TipBar/titleLabel", {"2000", "2001", "2003", "2006"}}}},
    };
    const std::vector<std::string> tags = RichTags();
    // Without tags the raw-tag check would pass on every label, so too short a list stops the
    // test.
    ASSERT_GE(tags.size(), 3u);

    std::vector<std::string> screens;
    for (const auto& entry : fs::directory_iterator(std::string(BRINMOR4_SOURCE_DIR) + "/content/View")) {
        const std::string name = entry.path().filename().string();
        const std::string suffix = ".template.json";
        // The longer-than test keeps out a file named by the suffix alone, which would give an
        // empty screen name. ConfirmWindow.template.json becomes ConfirmWindow.
        if (name.size() > suffix.size() && name.ends_with(suffix))
            screens.push_back(name.substr(0, name.size() - suffix.size()));
    }
    // Guards against a pass with hardly any screens checked, as after a change of the file suffix.
    ASSERT_GE(screens.size(), 10u);

    std::string faults;
    const std::pair<LanguageId, const char*> languages[] = {
        {LanguageId::English, "en"}, {LanguageId::French, "fr"}, {LanguageId::Chinese, "zh"}, {LanguageId::Arabic, "ar"}};
    for (const auto& [language, code] : languages) {
        // The language is set in the user data, not on the manager; the next line makes sure the
        // manager has followed before any text is measured.
        VyrGame::Visitor::UserData()->SetLanguageId(static_cast<int>(language));
        ASSERT_EQ(VyrGame::LocalizationManager::Instance().CurrentLanguage(), language);
        for (const std::string& screen : screens) {
            auto asset = engine::Resources::Load<engine::Template>("View/" + screen);
            ASSERT_NE(asset, nullptr) << screen;
            engine::SceneObject* canvas = Canvas();
            engine::SceneObject* root = engine::Instantiate(asset, &canvas->transform());
            ASSERT_NE(root, nullptr) << screen;
            // One step lets the new screen run its first frame before its labels are switched from
            // key to key.
            Step();
            const auto it = shown.find(screen);
            // A screen without an entry in the table passes an empty map, so its labels are
            // checked with their own keys.
            for (const std::string& fault :
                 ScreenTextFit::Check(*root, it != shown.end() ? it->second : decltype(it->second){}, tags))
                faults += std::string("  ") + code + " " + screen + "/" + fault + "\n";
            engine::World::Get().DestroyNow(*canvas);
        }
    }
    // Compared with an empty string, not just tested for emptiness, so that the failure message
    // prints every fault with its language and screen.
    EXPECT_EQ(faults, "");
}

// One label per outcome, all direct children of the root, so each path is just the label's name.
// "New game" has 8 characters: 8 x 0.5 x 40 = 160 wide and 1.2 x 40 = 48 high. In a box 100 wide
// it wraps into two lines, 96 high, which is over 60; unwrapped it stays one line, 160 wide, which
// is over 100.
TEST_F(ScreenTextFitTest, ReportsALabelThatOverflowsItsBoxAndATagLeftRaw) {
    VyrGame::Visitor::UserData()->SetLanguageId(static_cast<int>(LanguageId::English));
    engine::SceneObject* canvas = Canvas();
    engine::SceneObject* root = engine::SceneObject::Create("Screen");
    root->AddComponent<engine::RectTransform>();
    root->transform().SetParent(&canvas->transform(), false);
    struct Case {
        const char* name;
        engine::Vector2 box;
        const char* key;
        bool richTags;
        // The exact report expected, or empty when the label must give none.
        std::string fault;
    };
    // Headless metrics: 0.5 em a Latin character, 1.2 em a line; 40 px.
    const Case cases[] = {
        {"Fits", {600.0f, 60.0f}, "1401", false, ""},                                   // "New game": 160 x 48
        {"TooLow", {100.0f, 60.0f}, "1401", false, "TooLow key 1401: 2 lines of height 96.0 do not fit the box's height 60.0"},
        {"Unwrapped", {100.0f, 60.0f}, "1401", false, "Unwrapped key 1401: a line 160.0 wide does not fit the box's width 100.0"},
        {"RawTag", {900.0f, 60.0f}, "1108", false, "RawTag key 1108: shows the tag <k1101>"},
        {"Expanded", {900.0f, 60.0f}, "1108", true, ""},
    };
    for (const Case& c : cases) {
        engine::SceneObject* object = engine::SceneObject::Create(c.name);
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta(c.box);
        object->transform().SetParent(&root->transform(), false);
        auto* mesh = object->AddComponent<engine::MeshText>();
        mesh->SetFontSize(40.0f);
        // Only this case turns wrapping off, so that the same text and box fail by width instead
        // of height.
        mesh->SetWordWrapping(std::string(c.name) != "Unwrapped");
        auto* label = object->AddComponent<VyrGame::LocalizationLabel>();
        // Key and tag setting are in place before the Step below, so the label's first frame
        // already sees them.
        label->key = c.key;
        label->useRichTag = c.richTags;
    }
    Step();
    std::string wanted;
    // Joined in the order of the cases, so the comparison also expects Check to report the labels
    // in the order they were added.
    for (const Case& c : cases)
        if (!c.fault.empty()) wanted += c.fault + "\n";
    std::string found;
    for (const std::string& fault : ScreenTextFit::Check(*root, {}, RichTags())) found += fault + "\n";
    EXPECT_EQ(found, wanted);
}

}  // namespace
}  // namespace Brinmor4
