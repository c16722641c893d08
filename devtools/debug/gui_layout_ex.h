#pragma once
// Small immediate-mode layout helpers over a GuiPass: an inline drop-down
// drawn as buttons (Popup), a grid of cells (GridGUIShow) and a group of
// folding sections (GUIContentGroup).
//
// A GuiPass records what one pass draws (labels, buttons and the rows that
// group them). A click is given before the pass by the button's place in
// draw order; that button's call returns true during the pass, as an
// immediate-mode toolkit reports a click.

#include <functional>
#include <string>
#include <vector>

namespace VyrGame {

class GuiPass {
public:
    struct Item {
        enum class Kind { Label, Button, BeginRow, EndRow };
        Kind kind;
        std::string text;
    };

    // -1: no click in this pass.
    explicit GuiPass(int clickedButton = -1) : clicked_(clickedButton) {}

    void Label(std::string text) { items_.push_back({Item::Kind::Label, std::move(text)}); }
    bool Button(std::string text);
    void BeginHorizontal() { items_.push_back({Item::Kind::BeginRow, ""}); }
    void EndHorizontal() { items_.push_back({Item::Kind::EndRow, ""}); }

    const std::vector<Item>& items() const { return items_; }
    // The texts of the buttons drawn, in order.
    std::vector<std::string> Buttons() const;

private:
    std::vector<Item> items_;
    int buttons_ = 0;
    int clicked_;
};

class GUILayoutEX {
public:
    static constexpr int lineSize = 4;
    static std::vector<bool> opens;
    static int PopupIndex;

    // An inline drop-down: closed, the selected option as a button that
    // opens it; open, "[<selected>]" then every option as a button, a click
    // selecting it and closing. Rows of lineSize options. A negative (or too
    // large) index logs "Popup err:<index>" and shows no selection.
    static int Popup(GuiPass& gui, int selectedIndex, const std::vector<std::string>& options);
    // maxCount / lineCount + 1 rows of lineCount cells; cell i below
    // maxCount draws through `cell`, the others an empty label.
    static void GridGUIShow(GuiPass& gui, int lineCount, int maxCount, const std::function<void(int)>& cell);

    static void ResetForTests();
};

struct GUIContentItem {
    std::string name;
    std::function<void(GuiPass&)> onGUI;
    bool isOpen = false;
};

class GUIContentGroup {
public:
    std::vector<GUIContentItem> contentItems;

    void AddItem(std::string name, std::function<void(GuiPass&)> onGUI);
    // A button per item (a click toggles it and closes all others), then the
    // open item inside a row, with the popup numbering restarted.
    void Draw(GuiPass& gui);
};

}  // namespace VyrGame
