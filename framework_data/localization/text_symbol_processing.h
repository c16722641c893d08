#pragma once
// TextSymbolProcessing: corrects a label's wrapping so that no line after
// the first begins with a listed punctuation mark (kMarks). A run lays the
// text out, waits a frame, and looks at the first character of every line
// after the first; at a listed mark it inserts a line break before the
// character that precedes the mark (or, when that character is a break
// already, moves the break one character earlier), then lays the edited
// text out again. At the end of the text it nudges the font size instead.
//
//   Mesh form  SymbolProcess(meshText, text, callback, canRest): hides the
//              text (alpha 0) while it works; a last line that begins with a
//              mark removes the break before it and steps the size by 1; when
//              done it shows the text, refreshes the font and calls callback.
//              A line record starting at 0 or past the text ends the scan
//              with the information "firstCharacterIndex 越界".
//   UI form    SymbolProcess(text, text, canRestFontSize): carriage returns
//              are removed; an empty line after the end of the text removes
//              the break before it and steps the size by 2.
//
// Every correction is bounded, so a text whose lines keep beginning with
// marks cannot re-wrap forever: an edit whose position falls before the
// text is skipped, a run that changes nothing stops, one started call makes
// at most as many runs as its text has characters (then it logs the warning
// "TextSymbolProcessing: re-wrapping stopped after <n> runs" and shows the
// text as it stands), and the size nudges stay within 8 of the remembered
// size. "The character before" skips rich-text tags, so a break never lands
// inside a tag, and never inside a surrogate pair. Runs are frame
// routines of this component; a restart of the mesh form ends every other
// run of this component (of either form).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sched/routine.h"
#include "engine/ui/text.h"
#include "framework/core/base_object.h"

namespace engine {
class MeshText;
}

namespace VyrGame {

class TextSymbolProcessing : public BaseObject {
  public:
    // The mark list as written; the marks are its 28 distinct characters
    // between the outer parentheses, "|" excepted.
    static constexpr std::string_view strRegex1 =
        "(！|？|，|。|《|》|）|(|)|：|“|‘|、|；|+|-|·|#|￥|；|”|【|】|——|<|>|!|,|.|)";
    // Largest distance of a nudged font size from the remembered size.
    static constexpr float kMaxSizeNudge = 8.0f;

    static bool IsListedMark(char32_t c);

    engine::Routine SymbolProcess(engine::MeshText* textComponent, std::string textStr,
                                  std::function<void()> callback, bool canRest);
    engine::Routine SymbolProcess(engine::Text* textComponent, std::string textStr, bool canRestFontSize);

    void RestoreFontSize(engine::MeshText* textComponent) const;
    void RestoreFontSize(engine::Text* textComponent) const;
    static void SetTextColorAlpha(engine::MeshText* textComponent, float alpha);

    const std::u16string& WorkingText() const { return textSB; }
    const std::vector<engine::TextLineInfo>& LineInfo() const { return textLineInfo; }
    float DefaultSize() const { return defaultSize; }
    bool HasDefault() const { return hasDefault; }

  protected:
    void OnStart() override;

    std::u16string textSB;
    std::vector<engine::TextLineInfo> textLineInfo;
    float defaultSize = 0.0f;
    bool hasDefault = false;

  private:
    float ClampSize(float size, float reference) const;
    // Bumped by every restart of the mesh form: runs of older generations end.
    int generation_ = 0;
};

}  // namespace VyrGame
