#pragma once
// Walkthrough scripts: a text file of commands, one a line, that the
// walkthrough runner (walk_runner.h) plays against the headless game.
//
//   # a comment (also after a command, outside quotes)
//   launch --fresh --first-scene Launcher --screen 1920x1080
//   wait-until view MenuView timeout 5
//   tap ui:MenuView/StartBtn
//   repeat 3 {
//     tap scene:Canvas/Button
//   }
//   expect save savedata PlayFirstTime = FALSE
//
// Words are separated by blanks; "double" or 'single' quotes keep blanks
// and a backslash escapes the next character inside double quotes. A
// `repeat N {` line opens a block that a line holding only `}` closes.
// `expect text SELECTOR = VALUE` compares the label on the selected object
// (UI text, else mesh text) with VALUE; `expect text SELECTOR key KEY` with
// the text of localization key KEY in the current language (shaped as the
// label holds it when the label is drawn right to left).
// `children SELECTOR = A,B,...` holds when the selected object's active
// children are named A, B, ... in that order.
// `colour SELECTOR = R G B A`, `covered`, `quit` and `files-unchanged` are
// described in walk_screen_conditions.h.
// `not CONDITION` holds when the condition does not (`expect not active
// scene:LevelRoot/Rope`).
// `checkpoint` starts a new window for the `log`, `no-error` and `event`
// conditions (the run starts with one).
// `screenshot FILE` writes the current frame as PNG; the condition
// `image FILE like REF [tolerance T] [differ P%]` holds when at most P% of
// the pixels (default 0.5) differ, a pixel differing when any channel is
// more than T apart (default 16, 0..255). `frame-stats begin` and
// `frame-stats end` print the frame times of the frames run between them.
// `show info TEXT` opens the information window with TEXT and `show tip KEY`
// queues the tip of localization key KEY, as the game's own callers do, for
// screens no bundled scene opens yet. `drawing every N` draws one frame in
// N while frames run in a window (N = 1, the default, draws every frame);
// screenshots always draw the frame they take.
// `low-memory` raises the system's low-memory notice, as the platform does
// when memory runs short.
//
// Parsing checks every command, selector and condition, so a script with a
// typo fails before anything runs; every error names its line.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brinmor4::walk {

// What a selector names.
struct Selector {
    enum class Kind { Scene, Ui, Item, Type, World };
    Kind kind = Kind::Scene;
    std::string text;   // as written ("ui:MenuView/StartBtn")
    std::string path;   // scene: object path; ui: key or path under the screen; item: prop id
    std::string screen; // ui: the screen's class name
    std::string type;   // type: component name
    std::string field;  // type: optional field filter
    std::string value;
    float x = 0.0f;     // world: the point
    float y = 0.0f;
};

struct Condition {
    enum class Kind {
        Scene,
        View,
        Window,
        Log,
        NoError,
        Save,
        Event,
        Active,
        Unlocked,
        InBar,
        Achievement,
        Sound,
        Text,
        Image,
        // walk_screen_conditions.h
        Colour,
        Covered,
        Quit,
        FilesUnchanged,
        Children,
    };
    Kind kind = Kind::Scene;
    // `not CONDITION`: holds when the condition does not.
    bool negate = false;
    std::string text;  // as written, for messages ("window ConfirmWindow open")
    std::string name;  // scene, view, window, event name, store, log level, ids
    bool open = true;  // window: open or closed
    std::string key;   // save: key; log: the text
    std::string jsonPath;  // save: "/a/b" inside the value, or empty
    std::string value;     // save, text: expected value; text: the key with `localized`
    bool localized = false;  // text: `value` is a localization key
    std::optional<std::string> arg;  // event: expected argument
    Selector selector;               // active, text
    float colour[4] = {0, 0, 0, 0};  // colour: r, g, b, a
    // image: `name` the picture, `key` the reference, and the limits.
    int tolerance = 16;
    double differPercent = 0.5;
};

struct Command {
    enum class Kind {
        Launch,
        Restart,
        Wait,
        WaitUntil,
        Tap,
        TapAt,
        Drag,
        Back,
        Hold,
        Use,
        Repeat,
        Expect,
        Scene,
        Checkpoint,
        Screenshot,
        FrameStats,
        Show,
        Drawing,
        LowMemory,
        Services,  // type, network, clock, time-scale (walk_services.h)
        Debugger,  // the debug window (walk_debugger.h)
        Keys,      // key presses (walk_keys.h)
    };
    Kind kind = Kind::Launch;
    int line = 0;
    std::string text;  // the line as written, trimmed

    // launch
    bool fresh = false;
    std::string firstScene;
    std::string language;
    int screenWidth = 0;  // 0: unchanged
    int screenHeight = 0;
    std::string servicesUrl;
    std::string servicesCa;
    struct Preset {
        std::string store, key, value;
    };
    std::vector<Preset> presets;

    double seconds = 0.0;        // wait, wait-until time-out (default 30), drag time
    int count = 0;               // repeat count, drag steps
    float x = 0.0f, y = 0.0f;    // tap-at
    Selector selector;           // tap, use target, drag from
    Selector target;             // drag to
    std::string prop;            // hold, use
    std::string name;            // scene; screenshot: the file; frame-stats: begin|end; show: info|tip
    std::string shown;           // show: the information text or the tip's localization key
    Condition condition;         // expect, wait-until
    std::vector<Command> body;   // repeat
    std::vector<std::string> words;  // services commands: the words as written
};

struct Script {
    std::vector<Command> commands;
    std::string error;  // "line N: ..." when parsing failed
    bool ok() const { return error.empty(); }
};

// Splits a line into words (quotes and escapes as above); false with
// `error` set on an unterminated quote.
bool SplitWords(std::string_view line, std::vector<std::string>& words, std::string& error);

Script ParseScript(std::string_view text);

// Parses one selector / condition from words; "" on success, else the reason.
std::string ParseSelector(const std::string& word, Selector& out);
std::string ParseCondition(const std::vector<std::string>& words, std::size_t first, std::size_t end,
                           Condition& out);

}  // namespace Brinmor4::walk
