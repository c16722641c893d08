#pragma once
// ShowLabelText: puts a text on a mesh label the way localized labels show
// theirs, whatever code sets it (a typed-out title line, an information
// text given as it is). With Arabic as the saved language the text is
// shaped (ArabicTool::GetFixedText) and drawn right to left, and a label
// aligned to the left is aligned to the right (a centred one stays
// centred); in every other language, and for a text without a right-to-left
// letter, the label shows the text as it is, left to right, with `alignment`.

#include <string>
#include <string_view>

#include "engine/ui/mesh_text.h"

namespace VyrGame {

// True when the text holds a letter of a right-to-left script.
bool HoldsRightToLeftLetters(std::string_view text);

// True when the saved language is Arabic.
bool ArabicLabelLayout();

void ShowLabelText(engine::MeshText& mesh, std::string text, engine::MeshTextHAlign alignment);

// The alignment a label takes in a left-to-right language, read from a
// label that ShowLabelText may have mirrored: a right-to-left label aligned
// to the right reads as aligned to the left.
engine::MeshTextHAlign LeftToRightAlignment(const engine::MeshText& mesh);

}  // namespace VyrGame
