/*
 * Checks the generator from the inside out: first the naming and text helpers, then both processes
 * on the same nodes, then whole files written to a temporary folder, and last the command-line
 * tool's exit codes. Expected text is spelled out to the tab and line break, so a change in
 * spacing in a builder, a process or Join shows up here.
 */
#include "devtools/uiclass/create_ui_class.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "devtools/uiclass/simple_ui_process.h"
#include "devtools/uiclass/ui_class_tool.h"
#include "devtools/uiclass/vyr_ui_process.h"
#include "engine/platform/atomic_file.h"

namespace VyrGame {
namespace {

// Sets the handler name itself because the process tests call the processes directly, without
// Generate to fill in the default.
UINodeData Node(std::string variable, std::string component, std::string path, bool autoBinding) {
    UINodeData n;
    n.variableName = std::move(variable);
    n.component = std::move(component);
    n.path = std::move(path);
    n.autoBinding = autoBinding;
    n.bindMethodName = UINodeData::DefaultBindMethodName(n.variableName);
    return n;
}

TEST(UIClassTextTest, NamesAndParameters) {
    struct Case {
        const char* in;
        const char* privateName;
        const char* handler;
    };
    // "_done" keeps its underscore and gets no second one, and its handler keeps the lower-case d
    // because the first character has no upper case. The empty name still gives a handler name but
    // no private name.
    const Case cases[] = {
        {"StartBtn", "_startBtn", "OnStartBtnHandle"},
        {"_done", "_done", "On_doneHandle"},
        {"x", "_x", "OnXHandle"},
        {"", "", "OnHandle"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BaseCreateUIClass::ToPrivateVariable(c.in), c.privateName) << c.in;
        EXPECT_EQ(UINodeData::DefaultBindMethodName(c.in), c.handler) << c.in;
    }
    EXPECT_EQ(UINodeData::DefaultVariableName("StartBtn"), "startBtn");

    // Button has an event without a value and Text has no event at all; both give an empty
    // parameter list.
    const std::pair<const char*, const char*> params[] = {
        {"Toggle", "bool value"}, {"Slider", "float value"}, {"Dropdown", "int value"},
        {"InputField", "std::string value"}, {"Button", ""}, {"Text", ""}};
    for (const auto& [component, param] : params) {
        UINodeData n = Node("a", component, "a", true);
        EXPECT_EQ(BaseCreateUIClass::GenerateSimpleMethod(n), std::string("private: void OnAHandle(") + param +
                                                                   "){\n\t\t\n\t}")
            << component;
    }
    // The result follows the component: Slider passes with autoBinding false, while Text fails
    // with it true.
    EXPECT_TRUE(Node("a", "Slider", "a", false).IsCanAutoBinding());
    EXPECT_FALSE(Node("a", "Text", "a", true).IsCanAutoBinding());
    EXPECT_FALSE(Node("a", "", "a", true).IsCanAutoBinding()) << "no component";
}

// Slider, button and label nodes through both processes, line by line.
TEST(UIClassTextTest, BothProcessesLineByLine) {
    // Supplies only the class name that the delegates quote; it needs no process of its own, as
    // the two below are initialised by hand.
    CreateUIClass owner;
    owner.className = "MenuUI";
    struct Case {
        UINodeData node;
        const char* simpleVariable;
        const char* simpleBinding;
        const char* vyrVariable;
        const char* vyrBinding;
    };
    // The okBtn row has autoBinding false: the simple process still hooks the event, while the
    // other one only fetches the component. The title row has no event, so its simple binding is
    // empty. Fetch lines end in a line break and tabs even when nothing follows, which Join later
    // trims.
    const Case cases[] = {
        {Node("startBtn", "Slider", "Panel/StartBtn", true), "public: engine::Slider* startBtn = nullptr;",
         "startBtn->onValueChanged.AddListener(engine::Delegate<float>(this, &MenuUI::OnStartBtnHandle));",
         "private: engine::Slider* _startBtn = nullptr;",
         "_startBtn = GetComponent<engine::Slider>(\"Panel/StartBtn\");\n\t\t"
         "_startBtn->onValueChanged.AddListener(engine::Delegate<float>(this, &MenuUI::OnStartBtnHandle));\n"},
        {Node("okBtn", "Button", "OK", false), "public: engine::Button* okBtn = nullptr;",
         "okBtn->onClick.AddListener(engine::Delegate<>(this, &MenuUI::OnOkBtnHandle));",
         "private: engine::Button* _okBtn = nullptr;", "_okBtn = GetComponent<engine::Button>(\"OK\");\n\t\t"},
        {Node("title", "Text", "Top/Title", true), "public: engine::Text* title = nullptr;", "",
         "private: engine::Text* _title = nullptr;", "_title = GetComponent<engine::Text>(\"Top/Title\");\n\t\t"},
        // A member named after its own class renames only the member.
        {Node("Button", "Button", "B", true), "public: engine::Button* Button = nullptr;",
         "Button->onClick.AddListener(engine::Delegate<>(this, &MenuUI::OnButtonHandle));",
         "private: engine::Button* _button = nullptr;",
         "_button = GetComponent<engine::Button>(\"B\");\n\t\t"
         "_button->onClick.AddListener(engine::Delegate<>(this, &MenuUI::OnButtonHandle));\n"},
    };
    SimpleUIProcess simple;
    VyrUIProcess vyr;
    simple.Init(&owner);
    vyr.Init(&owner);
    for (const Case& c : cases) {
        // Names the node in a failure message, since all rows share the same assertions.
        SCOPED_TRACE(c.node.variableName + " " + c.node.component);
        EXPECT_EQ(simple.OnGenerateVariable(c.node), c.simpleVariable);
        EXPECT_EQ(simple.OnGenerateBinding(c.node), c.simpleBinding);
        EXPECT_EQ(vyr.OnGenerateVariable(c.node), c.vyrVariable);
        EXPECT_EQ(vyr.OnGenerateBinding(c.node), c.vyrBinding);
        // The processes differ in members and bindings, but the handler text must be the same.
        EXPECT_EQ(simple.OnGenerateMethod(c.node), vyr.OnGenerateMethod(c.node));
    }
}

// Gives each test its own folder, named after the test, so that tests of this fixture do not see
// each other's files.
class CreateUIClassTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("uiclass_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left, which would upset the check for an
        // empty output folder.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "out");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(CreateUIClassTest, FillsTheTemplateAndWritesInsideTheFolder) {
    CreateUIClass gen;
    gen.processType = CreateUIClass::MakeProcess("VyrUIProcess");
    gen.className = "PanelUI";
    gen.folderPath = (dir / "out").string();
    // One node with an event and one without, to show that both get a member and a binding but
    // only the first gets a handler.
    gen.nodeDatas = {Node("go", "Button", "Go", true), Node("label", "Text", "Label", false)};
    const auto path = gen.CreateClass("class #CLASSNAME# {\n#VARIABLES#\n#METHODS#\nvoid Bind() {\n#BINDINGS#\n}\n};\n");
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, dir / "out" / "PanelUI.h");
    // The second member is indented by Join's separator, whereas the first starts where the
    // placeholder stood. The line break that ends the "_go" binding has been trimmed, so just one
    // break and two tabs come before "_label".
    EXPECT_EQ(engine::ReadWholeFile(*path).data,
              "class PanelUI {\n"
              "private: engine::Button* _go = nullptr;\n\tprivate: engine::Text* _label = nullptr;\n"
              "private: void OnGoHandle(){\n\t\t\n\t}\n"
              "void Bind() {\n"
              "_go = GetComponent<engine::Button>(\"Go\");\n\t\t"
              "_go->onClick.AddListener(engine::Delegate<>(this, &PanelUI::OnGoHandle));\n\t\t"
              "_label = GetComponent<engine::Text>(\"Label\");\n}\n};\n");
    EXPECT_EQ(gen.variables.size(), 2u);
    EXPECT_EQ(gen.methods.size(), 1u) << "a handler only for the node with an event";
    EXPECT_EQ(CreateUIClass::GetFilteredTypeList(), (std::vector<std::string>{"SimpleUIProcess", "VyrUIProcess"}));
    EXPECT_EQ(gen.TemplateName(), "VyrUITemplate.txt");
}

TEST_F(CreateUIClassTest, RefusesNamesThatAreNotIdentifiers) {
    // Covers a parent path, a subfolder, an empty name, a leading digit and a space.
    for (const char* name : {"../Escape", "a/b", "", "9Lives", "Two Words"}) {
        CreateUIClass gen;
        gen.processType = CreateUIClass::MakeProcess("SimpleUIProcess");
        gen.className = name;
        gen.folderPath = (dir / "out").string();
        std::string error;
        EXPECT_FALSE(gen.CreateClass("#CLASSNAME#", &error)) << name;
        EXPECT_NE(error.find("is not an identifier"), std::string::npos) << name;
    }
    // The error alone would not prove that nothing was written. The second check looks one level
    // up, where "../Escape" would have landed.
    EXPECT_TRUE(std::filesystem::is_empty(dir / "out"));
    EXPECT_FALSE(std::filesystem::exists(dir / "Escape.h"));

    // The class name is valid here, so the missing process is the sole cause of the refusal. No
    // error string is passed, which must be accepted.
    CreateUIClass noProcess;
    noProcess.className = "Fine";
    EXPECT_FALSE(noProcess.Generate("#CLASSNAME#"));
    EXPECT_EQ(CreateUIClass::MakeProcess("Other"), nullptr);
}

TEST_F(CreateUIClassTest, ToolReportsBadInput) {
    std::ostringstream out, err;
    // An option without its value is a usage error and returns 2; input that cannot be read or
    // understood returns 1.
    EXPECT_EQ(RunUIClassTool({"--nodes"}, out, err), 2);
    const std::string missing = (dir / "missing.json").string();
    EXPECT_EQ(RunUIClassTool({"--nodes", missing, "--template", missing, "--out", dir.string()}, out, err), 1);
    // Valid JSON whose "nodes" is a number, so the failure comes from the shape of the data and
    // not from parsing.
    ASSERT_TRUE(engine::WriteFileAtomic(dir / "bad.json", "{\"nodes\": 3}"));
    ASSERT_TRUE(engine::WriteFileAtomic(dir / "t.txt", "#CLASSNAME#"));
    // Drops the messages of the two earlier runs, so the search below sees only the last one.
    err.str("");
    EXPECT_EQ(RunUIClassTool({"--nodes", (dir / "bad.json").string(), "--template", (dir / "t.txt").string(), "--out",
                              dir.string()},
                             out, err),
              1);
    EXPECT_NE(err.str().find("not a node list"), std::string::npos);
}

}  // namespace
}  // namespace VyrGame
