#include "framework_data/localization/text_symbol_processing.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/log/log_capture.h"
#include "engine/ui/mesh_text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/testing/framework_fixture.h"
#include "framework_data/localization/auto_text_symbol_processing.h"

namespace VyrGame {
namespace {

using engine::LogLevel;

// Size 10 with the headless metrics: a CJK character or fullwidth mark is 10
// wide, a Latin one 5; the box width decides how many fit on a line.
class TextSymbolProcessingTest : public testing::FrameworkTest {
  protected:
    engine::Text* MakeUiText(float width) {
        engine::RectTransform* box = engine::RectTransform::Create("Label");
        box->SetSizeDelta({width, 200});
        auto* ui = box->sceneObject().AddComponent<engine::Text>();
        ui->SetFontSize(10);
        return ui;
    }
    engine::MeshText* MakeMeshText(float width) {
        engine::SceneObject* o = engine::SceneObject::Create("Mesh");
        auto* mesh = o->AddComponent<engine::MeshText>();
        engine::RectTransform::Of(*o)->SetSizeDelta({width, 200});
        mesh->SetFontSize(10);
        return mesh;
    }
    template <class Label>
    TextSymbolProcessing* Processor(Label* l) {
        auto* p = l->sceneObject().template AddComponent<TextSymbolProcessing>();
        Step(1);  // its first frame remembers the size
        return p;
    }

    engine::LogCapture log{true};
};

TEST_F(TextSymbolProcessingTest, UiLinesNeverBeginWithAListedMark) {
    struct Case {
        const char* name;
        float width;
        const char* input;
        const char* expected;
    };
    const Case cases[] = {
        {"the character before the mark moves down", 30, "你好吗，我", "你好\n吗，我"},
        {"an earlier break moves one character back", 20, "你好\n，", "你\n好，"},
        {"latin marks count too", 15, "abc.d", "ab\nc.d"},
        {"carriage returns are removed", 100, "ab\r\ncd", "ab\ncd"},
        {"a one-line text is unchanged", 100, "，，", "，，"},
        {"a text that needs nothing is unchanged", 30, "你好吗我们", "你好吗我们"},
        {"an unlisted mark may begin a line", 30, "你好吗…我", "你好吗…我"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Text* ui = MakeUiText(c.width);
        TextSymbolProcessing* p = Processor(ui);
        p->StartRoutine(p->SymbolProcess(ui, c.input, false));
        Step(10);
        EXPECT_EQ(ui->text(), c.expected);
        EXPECT_EQ(ui->fontSize(), 10);
    }
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);
}

TEST_F(TextSymbolProcessingTest, TheMarkListHoldsItsTwentyEightCharacters) {
    const std::u32string marks = U"！？，。《》）()：“‘、；+-·#￥”【】—<>!,.";
    EXPECT_EQ(marks.size(), 28u);
    for (char32_t c : marks) EXPECT_TRUE(TextSymbolProcessing::IsListedMark(c)) << static_cast<int>(c);
    for (char32_t c : std::u32string(U"|a你 \n’…")) EXPECT_FALSE(TextSymbolProcessing::IsListedMark(c));
}

TEST_F(TextSymbolProcessingTest, AnEndlessUiReWrapStopsAfterAsManyRunsAsCharacters) {
    // One character per line, every second line a mark: each edit adds a
    // break and pushes the next mark to a line start again.
    engine::Text* ui = MakeUiText(10);
    TextSymbolProcessing* p = Processor(ui);
    const std::string input = "你，你，你，";
    p->StartRoutine(p->SymbolProcess(ui, input, false));
    Step(40);
    EXPECT_EQ(log.Count("TextSymbolProcessing: re-wrapping stopped after 6 runs"), 1);
    // At most one break per run was added, and the characters are all kept.
    std::string letters = ui->text();
    std::erase(letters, '\n');
    EXPECT_EQ(letters, input);
    EXPECT_LE(ui->text().size(), input.size() + 6);
    // Nothing runs any more: the text stays as it is.
    const std::string settled = ui->text();
    Step(5);
    EXPECT_EQ(ui->text(), settled);
}

TEST_F(TextSymbolProcessingTest, ABreakThatWouldMoveBeforeTheTextIsSkipped) {
    engine::Text* ui = MakeUiText(10);
    TextSymbolProcessing* p = Processor(ui);
    // The second line begins with a mark right after a leading break.
    p->StartRoutine(p->SymbolProcess(ui, "\n，", false));
    Step(5);
    EXPECT_EQ(ui->text(), "\n，");
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);
}

TEST_F(TextSymbolProcessingTest, AnEmptyLastUiLineDropsItsBreak) {
    engine::Text* ui = MakeUiText(100);
    TextSymbolProcessing* p = Processor(ui);
    p->StartRoutine(p->SymbolProcess(ui, "你好\n", false));
    Step(5);
    EXPECT_EQ(ui->text(), "你好");
    // Not above the remembered size: no size change.
    EXPECT_EQ(ui->fontSize(), 10);
}

TEST_F(TextSymbolProcessingTest, MeshTextIsHiddenWhileCorrectedThenShownWithOneCallback) {
    engine::MeshText* mesh = MakeMeshText(30);
    TextSymbolProcessing* p = Processor(mesh);
    int calls = 0;
    // Three lines: the mark begins the middle one.
    p->StartRoutine(p->SymbolProcess(
        mesh, "你好吗，我们你", [&calls] { ++calls; }, false));
    EXPECT_FLOAT_EQ(mesh->alpha(), 0.0f);
    EXPECT_EQ(calls, 0);
    Step(1);
    EXPECT_EQ(calls, 0);  // edited and started again
    EXPECT_FLOAT_EQ(mesh->alpha(), 0.0f);
    Step(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(mesh->alpha(), 1.0f);
    EXPECT_EQ(mesh->text(), "你好\n吗，我们你");
    EXPECT_FLOAT_EQ(mesh->fontSize(), 10.0f);
    Step(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(TextSymbolProcessingTest, BreaksStepOverTagsAndSurrogatePairs) {
    struct Case {
        const char* name;
        const char* input;
        const char* expected;
    };
    // Width 30: three wide characters a line (tags take no width).
    const Case cases[] = {
        {"a closing tag before the mark", "<b>你好吗</b>，我们你", "<b>你好\n吗</b>，我们你"},
        {"a character outside the basic plane", "你好\U00020000，我们你", "你好\n\U00020000，我们你"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::MeshText* mesh = MakeMeshText(30);
        TextSymbolProcessing* p = Processor(mesh);
        p->StartRoutine(p->SymbolProcess(mesh, c.input, nullptr, false));
        Step(5);
        EXPECT_EQ(mesh->text(), c.expected);
    }
}

TEST_F(TextSymbolProcessingTest, AMeshRestartEndsTheOtherRunsOfTheComponent) {
    engine::MeshText* mesh = MakeMeshText(30);
    TextSymbolProcessing* p = Processor(mesh);
    int first = 0;
    int second = 0;
    p->StartRoutine(p->SymbolProcess(
        mesh, "你好吗，我们你", [&first] { ++first; }, false));
    p->StartRoutine(p->SymbolProcess(
        mesh, "你好吗，我们你", [&second] { ++second; }, false));
    Step(5);
    // The first run edited and restarted, which ended the second one.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(mesh->text(), "你好\n吗，我们你");
}

TEST_F(TextSymbolProcessingTest, MeshTextThatNeedsNothingCallsBackAfterOneFrame) {
    engine::MeshText* mesh = MakeMeshText(100);
    TextSymbolProcessing* p = Processor(mesh);
    int calls = 0;
    p->StartRoutine(p->SymbolProcess(
        mesh, "<b>你好</b>，", [&calls] { ++calls; }, false));
    Step(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(mesh->text(), "<b>你好</b>，");
}

TEST_F(TextSymbolProcessingTest, AMarkOnTheLastMeshLineNudgesTheSize) {
    engine::MeshText* mesh = MakeMeshText(30);
    TextSymbolProcessing* p = Processor(mesh);
    p->StartRoutine(p->SymbolProcess(mesh, "你好吗，", nullptr, false));
    Step(5);
    // One size up makes two characters a line, so the mark has company.
    EXPECT_FLOAT_EQ(mesh->fontSize(), 11.0f);
    EXPECT_EQ(mesh->text(), "你好吗，");
    EXPECT_FLOAT_EQ(mesh->alpha(), 1.0f);

    // canRest starts again from the remembered size.
    p->StartRoutine(p->SymbolProcess(mesh, "你好", nullptr, true));
    EXPECT_FLOAT_EQ(mesh->fontSize(), 10.0f);
}

TEST_F(TextSymbolProcessingTest, AGrowingMeshSizeStaysBoundedAndTheTextIsShown) {
    // A box narrower than one character: no size keeps the mark off its line.
    engine::MeshText* mesh = MakeMeshText(5);
    TextSymbolProcessing* p = Processor(mesh);
    int calls = 0;
    const std::string input = "你你你，";
    p->StartRoutine(p->SymbolProcess(
        mesh, input, [&calls] { ++calls; }, false));
    Step(40);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(mesh->alpha(), 1.0f);
    EXPECT_LE(mesh->fontSize(), 10.0f + TextSymbolProcessing::kMaxSizeNudge);
    EXPECT_EQ(log.Count("TextSymbolProcessing: re-wrapping stopped after 4 runs"), 1);
}

TEST_F(TextSymbolProcessingTest, TheAutomaticFormCorrectsEveryNewContent) {
    engine::Text* ui = MakeUiText(30);
    auto* autoForm = ui->sceneObject().AddComponent<AutoTextSymbolProcessing>();
    ui->SetText("你好吗，我");
    Step(6);
    EXPECT_EQ(ui->text(), "你好\n吗，我");
    EXPECT_EQ(autoForm->LastProcessed(), "你好\n吗，我");
    ui->SetText("ab\r\ncd");
    Step(6);
    EXPECT_EQ(ui->text(), "ab\ncd");
}

}  // namespace
}  // namespace VyrGame
