/*
 * Keeps listed marks from starting a line by repeated trial: each run lays the text out, waits a
 * frame, scans the lines after the first, makes at most one correction and goes round again until
 * a run changes nothing. The small helpers edit a UTF-16 copy of the text, and the two coroutines
 * convert from and to UTF-8 around them. Both coroutines share the remembered font size, the last
 * working text and the generation counter, through which a mesh restart ends other runs. OnStart
 * has to run first for the remembered size to count; until then restoring does nothing and the
 * size limits rest on the label's own starting size.
 */
#include "framework_data/localization/text_symbol_processing.h"

#include <algorithm>
#include <utility>

#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/text/utf.h"
#include "engine/ui/mesh_text.h"

namespace VyrGame {

namespace {

constexpr char16_t kBreak = u'\n';

// Stands apart from index 0, which is a valid position for the character before a mark.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The index of the character before `at`, stepping over whole tags ("<" up
// to ">") and keeping surrogate pairs together; kNone at the text's start.
std::size_t PreviousCharacter(const std::u16string& text, std::size_t at) {
    // Stepping starts below `at`, so `at` may equal the text's length. In "<b>吗</b>，" with the
    // mark at 8, p goes to 7, finds the ">", jumps to the "<" at 4 and then returns 3, the index
    // of 吗.
    std::size_t p = at;
    while (p > 0) {
        --p;
        if (text[p] == u'>') {
            // A ">" with no "<" before it is not a tag end and counts as an ordinary character.
            const std::size_t open = text.rfind(u'<', p);
            if (open != std::u16string::npos) {
                p = open;
                continue;
            }
        }
        // Returning the low half would let a break split the pair, so the index moves to the high
        // half.
        if (IsLowSurrogate(text[p]) && p > 0) --p;
        return p;
    }
    return kNone;
}

// The break edit before a mark at `at`: move an existing break before the
// preceding character one character back, else insert one before that
// character. False (nothing changed) when the edit would fall before the
// text.
bool BreakBeforeMark(std::u16string& text, std::size_t at) {
    const std::size_t before = PreviousCharacter(text, at);
    if (before == kNone) return false;
    if (text[before] == kBreak) {
        // For "你好\n，" with the mark at 3, the break is at 2 and the character before it at 1,
        // which gives "你\n好，".
        const std::size_t earlier = PreviousCharacter(text, before);
        if (earlier == kNone) return false;
        // Erasing first is fine for the insert, because `earlier` lies below `before` and does not
        // shift.
        text.erase(before, 1);
        text.insert(earlier, 1, kBreak);
        return true;
    }
    text.insert(before, 1, kBreak);
    return true;
}

// Removes the break right before the character at `at` (tags between them
// skipped); false when there is none.
bool RemoveBreakBefore(std::u16string& text, std::size_t at) {
    // Also serves the end of the text: for "你好\n" and `at` 3 the break at 2 goes.
    const std::size_t before = PreviousCharacter(text, at);
    if (before == kNone || text[before] != kBreak) return false;
    text.erase(before, 1);
    return true;
}

std::string Without(std::string text, char c) {
    text.erase(std::remove(text.begin(), text.end(), c), text.end());
    return text;
}

void LogBound(int runs) {
    engine::Log::Warning("TextSymbolProcessing: re-wrapping stopped after " + std::to_string(runs) + " runs",
                         "TextSymbolProcessing");
}

}  // namespace

bool TextSymbolProcessing::IsListedMark(char32_t c) {
    // This switch decides what a mark is; the scans do not read strRegex1, so a change to the list
    // has to be made here as well. Callers pass single UTF-16 units, and half of a surrogate pair
    // matches no case.
    switch (c) {
        case U'！':
        case U'？':
        case U'，':
        case U'。':
        case U'《':
        case U'》':
        case U'）':
        case U'(':
        case U')':
        case U'：':
        case U'“':
        case U'‘':
        case U'、':
        case U'；':
        case U'+':
        case U'-':
        case U'·':
        case U'#':
        case U'￥':
        case U'”':
        case U'【':
        case U'】':
        case U'—':
        case U'<':
        case U'>':
        case U'!':
        case U',':
        case U'.':
            return true;
        default:
            return false;
    }
}

void TextSymbolProcessing::OnStart() {
    BaseObject::OnStart();
    if (auto* ui = GetComponent<engine::Text>()) {
        defaultSize = static_cast<float>(ui->fontSize());
        hasDefault = true;
    }
    // With both components on the object, the mesh size replaces the one taken from the Text.
    if (auto* mesh = GetComponent<engine::MeshText>()) {
        defaultSize = mesh->fontSize();
        hasDefault = true;
    }
}

float TextSymbolProcessing::ClampSize(float size, float reference) const {
    // With a remembered size of 10 the result stays within 2 to 18. The reference is used only
    // when no size was remembered.
    const float base = hasDefault ? defaultSize : reference;
    return std::clamp(size, base - kMaxSizeNudge, base + kMaxSizeNudge);
}

void TextSymbolProcessing::RestoreFontSize(engine::MeshText* textComponent) const {
    if (hasDefault && textComponent != nullptr) textComponent->SetFontSize(defaultSize);
}

void TextSymbolProcessing::RestoreFontSize(engine::Text* textComponent) const {
    if (hasDefault && textComponent != nullptr) textComponent->SetFontSize(static_cast<int>(defaultSize));
}

void TextSymbolProcessing::SetTextColorAlpha(engine::MeshText* textComponent, float alpha) {
    if (textComponent == nullptr) return;
    // The colour is read and written back whole so that only its alpha changes.
    engine::Color color = textComponent->color();
    color.a = alpha;
    textComponent->SetColor(color);
}

engine::Routine TextSymbolProcessing::SymbolProcess(engine::MeshText* textComponent, std::string textStr,
                                                    std::function<void()> callback, bool canRest) {
    // The routine outlives the caller's stack frame and the label may go away between frames, so
    // it holds a Ref it can test again after each wait.
    engine::Ref<engine::MeshText> mesh(textComponent);
    if (!mesh) co_return;
    // Taken on entry without a bump: starting a run does not end the others, only its first
    // restart does.
    int generation = generation_;
    std::u16string working = engine::utf::Utf8ToUtf16(textStr);
    // Counts UTF-16 units, so a surrogate pair allows two runs; an empty text still gets one.
    const int maxRuns = std::max<int>(1, static_cast<int>(working.size()));
    const float startSize = mesh->fontSize();
    if (canRest) RestoreFontSize(mesh.get());
    for (int run = 1;; ++run) {
        textSB = working;
        // Lays out the working copy rather than the mesh's own text, which is set only once the
        // loop is over. A size changed in the last run takes effect here.
        const std::vector<engine::MeshTextLine> lines =
            mesh->Measure(engine::utf::Utf16ToUtf8(working)).lines;
        SetTextColorAlpha(mesh.get(), 0.0f);
        // Waits one frame at least, and longer while this component is inactive or disabled.
        do {
            co_await engine::NextFrame();
        } while (!isActiveAndEnabled());
        // Both can have changed during the wait. A run that ends here does not call its callback.
        if (!mesh || generation != generation_) co_return;

        bool edited = false;
        for (std::size_t j = 1; j < lines.size(); ++j) {
            const int first = lines[j].firstSourceIndex;
            // An index of 0 or past the text cannot be used for an edit, so the scan stops and the
            // run finishes with the text as it is.
            if (first <= 0 || first >= static_cast<int>(working.size())) {
                engine::Log::Info("firstCharacterIndex 越界", "TextSymbolProcessing");
                break;
            }
            const auto at = static_cast<std::size_t>(first);
            if (!IsListedMark(working[at])) continue;
            // The last line is corrected through the size: in a box 30 wide, "你好吗，" at size 10
            // leaves the mark alone on line two, while at 11 only two characters fit and the line
            // becomes "吗，".
            if (j == lines.size() - 1) {
                float size = mesh->fontSize();
                std::u16string before = working;
                if (RemoveBreakBefore(working, at)) {
                    // Shrinks only from above the remembered size, so removing breaks never takes
                    // the text below it.
                    if (size > defaultSize) size -= 1.0f;
                } else {
                    size += 1.0f;
                }
                size = ClampSize(size, startSize);
                // Compared after clamping: at the upper limit a further step changes nothing, and
                // the loop ends.
                edited = working != before || size != mesh->fontSize();
                mesh->SetFontSize(size);
            } else {
                edited = BreakBeforeMark(working, at);
            }
            // One correction a run, since an edit makes the measured indices of the later lines
            // stale.
            break;
        }
        if (edited && run >= maxRuns) {
            LogBound(run);
            // Falls through to the normal ending, so the last edit is shown and the callback still
            // runs.
            edited = false;
        }
        if (!edited) break;
        // A restart ends the other runs of this component.
        generation = ++generation_;
    }
    SetTextColorAlpha(mesh.get(), 1.0f);
    mesh->SetText(engine::utf::Utf16ToUtf8(working));
    mesh->RefreshFont();
    // Called last, so the callback finds the final text already set and visible.
    if (callback) callback();
}

engine::Routine TextSymbolProcessing::SymbolProcess(engine::Text* textComponent, std::string textStr,
                                                    bool canRestFontSize) {
    engine::Ref<engine::Text> label(textComponent);
    if (!label) co_return;
    // This form never bumps the counter; it only ends when a mesh restart does.
    const int generation = generation_;
    // Removed before counting, so carriage returns neither add runs nor shift the line indices.
    std::string content = Without(std::move(textStr), '\r');
    const int maxRuns = std::max<int>(1, static_cast<int>(engine::utf::Utf16Length(content)));
    const float startSize = static_cast<float>(label->fontSize());
    if (canRestFontSize) RestoreFontSize(label.get());
    for (int run = 1;; ++run) {
        // The label itself carries the text through each run, so unlike the mesh form the
        // intermediate wraps are on it while the routine waits.
        label->SetText(content);
        co_await engine::NextFrame();
        if (!label || generation != generation_) co_return;
        textLineInfo = label->lines();
        textSB = engine::utf::Utf8ToUtf16(label->text());
        // Edits go straight into the member. No wait follows before the loop comes round, so no
        // other run can replace it meanwhile.
        std::u16string& working = textSB;
        const std::u16string before = working;
        const int beforeSize = label->fontSize();
        bool edited = false;
        for (std::size_t k = 1; k < textLineInfo.size(); ++k) {
            const int start = textLineInfo[k].startIndex;
            // A start equal to the text's length is let through: it is the empty line after a
            // trailing break.
            if (start <= 0 || start > static_cast<int>(working.size())) break;
            const auto at = static_cast<std::size_t>(start);
            if (at == working.size()) {
                float size = static_cast<float>(label->fontSize());
                if (RemoveBreakBefore(working, at)) {
                    if (defaultSize < size) size -= 2.0f;
                } else {
                    size += 2.0f;
                }
                label->SetFontSize(static_cast<int>(ClampSize(size, startSize)));
                label->MarkGlyphsDirty();
                edited = working != before || label->fontSize() != beforeSize;
                break;
            }
            // A mark at the start of the last line is treated like any other here, with a break
            // and no size change.
            if (IsListedMark(working[at])) {
                edited = BreakBeforeMark(working, at);
                break;
            }
        }
        if (edited && run >= maxRuns) {
            LogBound(run);
            // No further pass will put the last edit on the label, so it is done here.
            label->SetText(engine::utf::Utf16ToUtf8(working));
            break;
        }
        if (!edited) break;
        content = engine::utf::Utf16ToUtf8(working);
    }
}

}  // namespace VyrGame

ENGINE_REFLECT(VyrGame::TextSymbolProcessing, "VyrGame.TextSymbolProcessing") {
    t.Base<VyrGame::BaseObject>();
}
