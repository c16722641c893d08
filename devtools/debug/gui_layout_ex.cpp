/*
 * Draws drop-downs, grids and folding sections into a GuiPass, which records items and answers one
 * click by button number. What must last between passes is kept outside it: popup flags in the
 * static opens, section flags in the content items. Popups are told apart by call order through
 * PopupIndex, so it must return to 0 before each pass and popups must be called in the same order.
 */
#include "devtools/debug/gui_layout_ex.h"

#include "engine/json/number_text.h"
#include "engine/log/log.h"

namespace VyrGame {

std::vector<bool> GUILayoutEX::opens;
int GUILayoutEX::PopupIndex = 0;

bool GuiPass::Button(std::string text) {
    items_.push_back({Item::Kind::Button, std::move(text)});
    // Compares before counting up: with clicked_ 1 the second button drawn returns true, and -1
    // matches none.
    return buttons_++ == clicked_;
}

std::vector<std::string> GuiPass::Buttons() const {
    std::vector<std::string> out;
    for (const Item& item : items_)
        if (item.kind == Item::Kind::Button) out.push_back(item.text);
    return out;
}

int GUILayoutEX::Popup(GuiPass& gui, int selectedIndex, const std::vector<std::string>& options) {
    const bool valid = selectedIndex >= 0 && selectedIndex < static_cast<int>(options.size());
    // Only logs: the popup is still drawn with an empty selection, and a bad index is returned
    // unless an option is clicked.
    if (!valid) engine::Log::Error("Popup err:" + engine::json::IntToText(selectedIndex));
    while (static_cast<int>(opens.size()) <= PopupIndex) opens.push_back(false);
    const std::size_t flag = static_cast<std::size_t>(PopupIndex);
    const std::string selectedText = valid ? options[static_cast<std::size_t>(selectedIndex)] : std::string();
    int result = selectedIndex;
    if (opens[flag]) {
        gui.Label("[" + selectedText + "]");
        const int count = static_cast<int>(options.size());
        for (int i = 0; i < count; ++i) {
            if (i % lineSize == 0) gui.BeginHorizontal();
            if (gui.Button(options[static_cast<std::size_t>(i)])) {
                // The loop goes on after a click, so the remaining options are still recorded and
                // the row gets closed.
                opens[flag] = false;
                result = i;
            }
            // With five options rows end at i = 3 and i = 4, the second one short.
            if (i % lineSize == lineSize - 1 || i == count - 1) gui.EndHorizontal();
        }
    } else if (gui.Button(selectedText)) {
        // The options appear from the next pass on.
        opens[flag] = true;
    }
    ++PopupIndex;
    return result;
}

void GUILayoutEX::GridGUIShow(GuiPass& gui, int lineCount, int maxCount, const std::function<void(int)>& cell) {
    if (lineCount <= 0) return;
    // Seven cells in lines of three give 7 / 3 + 1 = 3 rows, the last with two empty labels.
    const int rows = maxCount / lineCount + 1;
    for (int r = 0; r < rows; ++r) {
        gui.BeginHorizontal();
        for (int c = 0; c < lineCount; ++c) {
            const int i = r * lineCount + c;
            if (i < maxCount && cell) cell(i);
            else gui.Label("");
        }
        gui.EndHorizontal();
    }
}

void GUILayoutEX::ResetForTests() {
    opens.clear();
    PopupIndex = 0;
}

void GUIContentGroup::AddItem(std::string name, std::function<void(GuiPass&)> onGUI) {
    contentItems.push_back({std::move(name), std::move(onGUI), false});
}

void GUIContentGroup::Draw(GuiPass& gui) {
    for (std::size_t i = 0; i < contentItems.size(); ++i) {
        if (gui.Button(contentItems[i].name)) {
            // Worked out before the loop clears all flags; read afterwards, a click on the open
            // section would open it again.
            const bool open = !contentItems[i].isOpen;
            for (GUIContentItem& other : contentItems) other.isOpen = false;
            contentItems[i].isOpen = open;
        }
        if (contentItems[i].isOpen) {
            GUILayoutEX::PopupIndex = 0;
            gui.BeginHorizontal();
            if (contentItems[i].onGUI) contentItems[i].onGUI(gui);
            gui.EndHorizontal();
        }
    }
}

}  // namespace VyrGame
