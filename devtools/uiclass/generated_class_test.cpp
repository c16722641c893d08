// The classes the build generates from the sample node list (one per
// process) compile against the framework and bind their elements.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

// The handler stubs are empty until a developer fills them in.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "SampleMenuSimpleUI.h"
#include "SampleMenuUI.h"
#pragma GCC diagnostic pop

namespace {

std::string ReadGenerated(const std::string& name) {
    std::ifstream in(std::string(BRINMOR4_UICLASS_DIR) + "/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(GeneratedUIClassTest, BothClassesCompileAndCarryEveryNode) {
    SampleMenuUI vyr;
    SampleMenuSimpleUI simple;
    EXPECT_EQ(simple.startBtn, nullptr);
    EXPECT_EQ(simple.volume, nullptr);
    EXPECT_EQ(simple.sound, nullptr);
    EXPECT_EQ(simple.title, nullptr);
    const std::string text = ReadGenerated("SampleMenuUI.h");
    for (const char* line : {
             "class SampleMenuUI : public VyrGame::VyrScreen {",
             "\tprivate: engine::Button* _startBtn = nullptr;",
             "\t\t_volume = GetComponent<engine::Slider>(\"Panel/Volume\");",
             "_volume->onValueChanged.AddListener(engine::Delegate<float>(this, &SampleMenuUI::OnVolumeHandle));",
             "\t\t_sound = GetComponent<engine::Toggle>(\"Panel/Sound\");",
             "\tprivate: void OnSoundHandle(bool value){",
         })
        EXPECT_NE(text.find(line), std::string::npos) << line;
    EXPECT_EQ(text.find("_sound->onValueChanged"), std::string::npos) << "auto-binding off";
    EXPECT_EQ(text.find("OnTitleHandle"), std::string::npos) << "a label has no handler";
}

}  // namespace
