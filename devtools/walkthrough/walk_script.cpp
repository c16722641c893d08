/*
 * Turns the text of a walkthrough script into a tree of commands. ParseScript cuts the text into
 * lines, SplitWords cuts a line into words, and the first word picks the command. Selectors and
 * conditions go on to ParseSelector and ParseCondition, while debugger, key, services and screen
 * condition words are passed to their own parsers. Errors travel as strings, where empty means
 * success. ParseScript stops at the first error, puts the line number in front and drops the
 * commands read so far, so a script is taken whole or not at all.
 */
#include "devtools/walkthrough/walk_script.h"

#include "devtools/walkthrough/walk_debugger.h"
#include "devtools/walkthrough/walk_screen_conditions.h"
#include "devtools/walkthrough/walk_keys.h"
#include "devtools/walkthrough/walk_services.h"

#include <charconv>
#include <cmath>

namespace Brinmor4::walk {
namespace {

// Succeeds only if the whole word is one finite number: "2s" leaves a rest, "inf" parses but is
// turned down by the last test, and an empty word does not parse. A leading plus sign or blank is
// refused by from_chars.
bool ParseDouble(const std::string& word, double& out) {
    const char* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

// The longest wait a script may ask for (an hour of game time), and the
// deepest nesting of repeat blocks.
constexpr double kMaxSeconds = 3600.0;
constexpr std::size_t kMaxRepeatDepth = 64;

// Seconds from 0 (or above it when `positive`) to kMaxSeconds.
bool ParseSeconds(const std::string& word, double& out, bool positive) {
    // `out` is written before the range is tested, so a caller must not use it after a false
    // result.
    return ParseDouble(word, out) && (positive ? out > 0 : out >= 0) && out <= kMaxSeconds;
}

// "3.5" fails because parsing stops at the point, and a number too large for an int fails through
// the error code.
bool ParseInt(const std::string& word, int& out) {
    const char* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && p == end;
}

// A word as a script would write it: double quotes around one with blanks
// (or an empty one), single quotes around one holding a double quote.
std::string Written(const std::string& word, bool forceQuotes) {
    const bool blank = word.empty() || word.find_first_of(" \t") != std::string::npos;
    if (!forceQuotes && !blank && word.find('"') == std::string::npos) return word;
    // Single quotes do for a word like a"b. A word holding both kinds of quote goes on to the
    // escaped double-quoted form below.
    if (!forceQuotes && !blank && word.find('\'') == std::string::npos) return "'" + word + "'";
    std::string out = "\"";
    for (char ch : word) {
        // Inside double quotes SplitWords ends the word at a bare quote and drops a backslash, so
        // these two characters need a backslash in front to be read back unchanged.
        if (ch == '"' || ch == '\\') out += '\\';
        out += ch;
    }
    return out + "\"";
}

// Rebuilds a condition's text from its words. The text of a log condition is quoted even if it has
// no blanks, so the words log, error and boom give: log error "boom". An empty word is written as
// a pair of quotes, which keeps the test for the separating blank right.
std::string Join(const std::vector<std::string>& words, std::size_t first, std::size_t end) {
    const bool log = first < end && words[first] == "log";
    std::string out;
    for (std::size_t i = first; i < end; ++i) {
        if (!out.empty()) out += ' ';
        out += Written(words[i], log && i == first + 2);
    }
    return out;
}

std::string Trim(std::string_view s) {
    std::size_t a = s.find_first_not_of(" \t\r");
    // A line of blanks has no first character to keep. Without this return, substr would be called
    // with npos and throw.
    if (a == std::string_view::npos) return {};
    std::size_t b = s.find_last_not_of(" \t\r");
    return std::string(s.substr(a, b - a + 1));
}

// Reads the options after the word "launch" in whatever order they come. A repeated option
// overwrites the earlier value, except --preset, which adds one more entry.
std::string ParseLaunch(const std::vector<std::string>& w, Command& c) {
    for (std::size_t i = 1; i < w.size(); ++i) {
        const std::string& o = w[i];
        // True if n more words follow option i. For "launch --lang", i is 1 and the size is 2, so
        // need(1) is false.
        auto need = [&](std::size_t n) { return i + n < w.size(); };
        if (o == "--fresh") {
            c.fresh = true;
        } else if (o == "--first-scene") {
            if (!need(1)) return "--first-scene needs a scene name";
            c.firstScene = w[++i];
        } else if (o == "--lang") {
            if (!need(1)) return "--lang needs a language";
            c.language = w[++i];
        } else if (o == "--screen") {
            if (!need(1)) return "--screen needs WIDTHxHEIGHT";
            const std::string& size = w[++i];
            // "1280x720" splits at index 4 into 1280 and 720. In "12x3x4" the second part is
            // "3x4", which ParseInt refuses.
            std::size_t x = size.find('x');
            if (x == std::string::npos || !ParseInt(size.substr(0, x), c.screenWidth) ||
                !ParseInt(size.substr(x + 1), c.screenHeight) || c.screenWidth <= 0 || c.screenHeight <= 0)
                return "--screen needs WIDTHxHEIGHT with positive numbers, not \"" + size + "\"";
        } else if (o == "--services") {
            if (!need(1)) return "--services needs an address";
            c.servicesUrl = w[++i];
        } else if (o == "--ca") {
            if (!need(1)) return "--ca needs a file";
            c.servicesCa = w[++i];
        } else if (o == "--preset") {
            if (!need(3)) return "--preset needs STORE KEY VALUE";
            c.presets.push_back({w[i + 1], w[i + 2], w[i + 3]});
            // Steps over the three values; the loop's own increment then moves to the next option.
            i += 3;
        } else {
            return "unknown launch option \"" + o + "\"";
        }
    }
    // The two options are checked as a pair after the loop, so that either may come first.
    if (!c.servicesUrl.empty() && c.servicesCa.empty()) return "--services needs --ca FILE";
    if (c.servicesUrl.empty() && !c.servicesCa.empty()) return "--ca is only used with --services";
    return {};
}

}  // namespace

// Splits on blanks, tabs and carriage returns, so lines with Windows endings work too. When a
// quote is not closed it returns false, and `words` then holds just the words finished before it.
bool SplitWords(std::string_view line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        char ch = line[i];
        if (ch == ' ' || ch == '\t' || ch == '\r') {
            ++i;
            continue;
        }
        // Reached only where a word would start, so "a#b" stays one word while "a #b" ends after
        // the a.
        if (ch == '#') break;  // comment to the end of the line
        std::string word;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            char q = line[i];
            // Quotes may open in the middle of a word, and the quoted part is joined to its
            // neighbours: name="a b" gives the single word name=a b. A lone pair of quotes gives
            // an empty word, which is still added to the list.
            if (q == '"' || q == '\'') {
                ++i;
                bool closed = false;
                while (i < line.size()) {
                    if (line[i] == q) {
                        closed = true;
                        ++i;
                        break;
                    }
                    // Inside double quotes a backslash is dropped and the next character taken as
                    // it is, so \n gives the letter n and not a line break. Inside single quotes
                    // and outside quotes a backslash is an ordinary character.
                    if (q == '"' && line[i] == '\\' && i + 1 < line.size()) ++i;
                    word += line[i++];
                }
                if (!closed) {
                    error = std::string("unterminated ") + (q == '"' ? "double" : "single") + " quote";
                    return false;
                }
            } else {
                word += line[i++];
            }
        }
        words.push_back(std::move(word));
    }
    return true;
}

// Splits at the first colon, so the part after the kind may hold more colons. The word as written
// is kept in `text` before any test, so it is there even if an error is returned.
std::string ParseSelector(const std::string& word, Selector& out) {
    out = Selector{};
    out.text = word;
    std::size_t colon = word.find(':');
    if (colon == std::string::npos) return "selector \"" + word + "\" has no kind (scene:, ui:, item:, type:, world:)";
    const std::string kind = word.substr(0, colon);
    const std::string rest = word.substr(colon + 1);
    if (rest.empty()) return "selector \"" + word + "\" is empty after its kind";
    if (kind == "scene") {
        out.kind = Selector::Kind::Scene;
        out.path = rest;
    } else if (kind == "ui") {
        out.kind = Selector::Kind::Ui;
        // The first slash ends the screen name, and later ones belong to the path:
        // "ui:Menu/list/0" gives screen "Menu" and path "list/0".
        std::size_t slash = rest.find('/');
        if (slash == std::string::npos || slash == 0 || slash + 1 == rest.size())
            return "selector \"" + word + "\" needs ui:<Screen>/<key or path>";
        out.screen = rest.substr(0, slash);
        out.path = rest.substr(slash + 1);
    } else if (kind == "item") {
        out.kind = Selector::Kind::Item;
        out.path = rest;
    } else if (kind == "type") {
        out.kind = Selector::Kind::Type;
        std::size_t open = rest.find('[');
        // Without a bracket `open` is npos, and substr takes the whole rest as the type.
        out.type = rest.substr(0, open);
        if (out.type.empty()) return "selector \"" + word + "\" names no component";
        if (open != std::string::npos) {
            // For "type:Button[name=ok]" the rest has 15 characters, `open` is 6 and `eq` is 11,
            // so the field is 4 characters from 7, "name", and the value 2 characters from 12,
            // "ok". The first equals sign counts, so the value may contain others. It may also be
            // empty, but the field may not.
            std::size_t eq = rest.find('=', open);
            if (rest.back() != ']' || eq == std::string::npos || eq == open + 1)
                return "selector \"" + word + "\" needs type:<Component>[field=value]";
            out.field = rest.substr(open + 1, eq - open - 1);
            out.value = rest.substr(eq + 1, rest.size() - eq - 2);
        }
    } else if (kind == "world") {
        out.kind = Selector::Kind::World;
        std::size_t comma = rest.find(',');
        double x = 0, y = 0;
        if (comma == std::string::npos || !ParseDouble(rest.substr(0, comma), x) ||
            !ParseDouble(rest.substr(comma + 1), y))
            return "selector \"" + word + "\" needs world:<x>,<y>";
        out.x = static_cast<float>(x);
        out.y = static_cast<float>(y);
    } else {
        return "unknown selector kind \"" + kind + "\" in \"" + word + "\"";
    }
    return {};
}

// Reads the words from `first` up to but not including `end`. On an error `out` may be partly
// filled and should be dropped.
std::string ParseCondition(const std::vector<std::string>& w, std::size_t first, std::size_t end, Condition& out) {
    out = Condition{};
    if (first < end && w[first] == "not") {
        std::string error = ParseCondition(w, first + 1, end, out);
        // Set after the inner call, because that call begins by clearing `out`.
        out.negate = true;
        out.text = "not " + out.text;
        return error;
    }
    if (first >= end) return "missing condition";
    out.text = Join(w, first, end);
    const std::string& head = w[first];
    const std::size_t n = end - first - 1;  // words after the head
    // arg(0) is the head itself and arg(1) the word after it. There is no range check, so a branch
    // has to test n before it asks for a word.
    auto arg = [&](std::size_t k) -> const std::string& { return w[first + k]; };
    using K = Condition::Kind;
    struct OneName {
        const char* word;
        K kind;
    };
    // Heads that take exactly one name and differ only in their kind. A head that is not listed
    // falls through to the branches below.
    static const OneName oneName[] = {{"scene", K::Scene},           {"view", K::View},
                                      {"unlocked", K::Unlocked},     {"in-bar", K::InBar},
                                      {"achievement", K::Achievement}, {"sound", K::Sound}};
    for (const OneName& o : oneName) {
        if (head != o.word) continue;
        if (n != 1) return std::string("condition \"") + o.word + "\" takes one name";
        out.kind = o.kind;
        out.name = arg(1);
        return {};
    }
    if (head == "window") {
        if (n != 2 || (arg(2) != "open" && arg(2) != "closed")) return "condition \"window\" needs NAME open|closed";
        out.kind = K::Window;
        out.name = arg(1);
        out.open = arg(2) == "open";
    } else if (head == "log") {
        if (n != 2) return "condition \"log\" needs LEVEL \"text\"";
        if (arg(1) != "info" && arg(1) != "warning" && arg(1) != "error")
            return "log level must be info, warning or error, not \"" + arg(1) + "\"";
        // For a log condition `name` holds the level and `key` the text to look for.
        out.kind = K::Log;
        out.name = arg(1);
        out.key = arg(2);
    } else if (head == "no-error") {
        if (n != 0) return "condition \"no-error\" takes nothing";
        out.kind = K::NoError;
    } else if (head == "save") {
        if (n != 4 || arg(3) != "=") return "condition \"save\" needs STORE KEY[/json path] = VALUE";
        out.kind = K::Save;
        out.name = arg(1);
        const std::string& key = arg(2);
        // The first slash ends the key, and the path keeps its slash: "profile/stats/0" gives key
        // "profile" and jsonPath "/stats/0". With no slash the whole word is the key and jsonPath
        // is not set.
        std::size_t slash = key.find('/');
        out.key = key.substr(0, slash);
        if (slash != std::string::npos) out.jsonPath = key.substr(slash);
        if (out.key.empty()) return "condition \"save\" names no key";
        out.value = arg(4);
    } else if (head == "event") {
        if (n != 1 && n != 2) return "condition \"event\" needs NAME [ARG]";
        out.kind = K::Event;
        out.name = arg(1);
        if (n == 2) out.arg = arg(2);
    } else if (head == "text") {
        if (n != 3 || (arg(2) != "=" && arg(2) != "key"))
            return "condition \"text\" needs SELECTOR = VALUE or SELECTOR key KEY";
        out.kind = K::Text;
        out.localized = arg(2) == "key";
        out.value = arg(3);
        // An empty value is allowed after "=", where it stands for an empty text, but a key must
        // have a name.
        if (out.localized && out.value.empty()) return "condition \"text\" names no key";
        return ParseSelector(arg(1), out.selector);
    } else if (head == "image") {
        if (n < 3 || arg(2) != "like") return "condition \"image\" needs FILE like REF [tolerance T] [differ P%]";
        out.kind = K::Image;
        out.name = arg(1);
        out.key = arg(3);
        if (out.name.empty() || out.key.empty()) return "condition \"image\" names no file";
        // Options come in pairs from word 4. "image a.png like b.png tolerance 8 differ 2%" has n
        // = 7, so k takes 4 and 6. An option name at the very end makes k + 1 larger than n.
        for (std::size_t k = 4; k <= n; k += 2) {
            if (k + 1 > n) return "\"" + arg(k) + "\" needs a value";
            const std::string& v = arg(k + 1);
            if (arg(k) == "tolerance") {
                if (!ParseInt(v, out.tolerance) || out.tolerance < 0 || out.tolerance > 255)
                    return "tolerance needs a whole number from 0 to 255, not \"" + v + "\"";
            } else if (arg(k) == "differ") {
                // A value without the percent sign becomes an empty string, which ParseDouble
                // refuses, so "2%" is accepted and "2" is not.
                const std::string number = v.ends_with('%') ? v.substr(0, v.size() - 1) : std::string();
                if (!ParseDouble(number, out.differPercent) || out.differPercent < 0 || out.differPercent > 100)
                    return "differ needs a share from 0% to 100%, not \"" + v + "\"";
            } else {
                return "unknown image option \"" + arg(k) + "\"";
            }
        }
    } else if (head == "children") {
        if (n != 3 || arg(2) != "=") return "condition \"children\" needs SELECTOR = NAME,NAME,...";
        out.kind = K::Children;
        // The list of names is stored as written and not split here.
        out.value = arg(3);
        return ParseSelector(arg(1), out.selector);
    } else if (IsScreenCondition(head)) {
        return ParseScreenCondition(w, first, end, out);
    } else if (head == "active") {
        if (n != 1) return "condition \"active\" needs one selector";
        out.kind = K::Active;
        return ParseSelector(arg(1), out.selector);
    } else {
        return "unknown condition \"" + head + "\"";
    }
    return {};
}

Script ParseScript(std::string_view text) {
    Script script;
    // Open blocks: the command list being filled, innermost last.
    std::vector<std::vector<Command>*> stack{&script.commands};
    // Line numbers of the open repeat blocks. It has one entry fewer than `stack`, whose first
    // entry is the script itself, so the two must be pushed and popped together.
    std::vector<int> openLines;
    int lineNo = 0;
    // A byte-order mark some editors put before the first line.
    std::size_t pos = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    // Clearing the commands also destroys the bodies that `stack` points into, so parsing must end
    // with the returned copy.
    auto fail = [&](int line, const std::string& what) {
        script.error = "line " + std::to_string(line) + ": " + what;
        script.commands.clear();
        return script;
    };
    // `pos` goes to size + 1 once the last line is taken, and that ends the loop. A last line
    // without a line break is therefore still read, and a break at the very end just adds one
    // empty line, which is skipped.
    while (pos <= text.size()) {
        std::size_t nl = text.find('\n', pos);
        std::string_view raw = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        // Counted before blank and comment lines are skipped, so that error messages match the
        // line numbers in an editor.
        ++lineNo;
        std::vector<std::string> w;
        std::string error;
        if (!SplitWords(raw, w, error)) return fail(lineNo, error);
        if (w.empty()) continue;

        Command c;
        c.line = lineNo;
        c.text = Trim(raw);
        const std::string& head = w[0];
        using K = Command::Kind;
        if (head == "}") {
            if (w.size() != 1) return fail(lineNo, "\"}\" must stand alone");
            if (stack.size() == 1) return fail(lineNo, "\"}\" without an open repeat");
            // A closing brace makes no command of its own; later lines go back to the enclosing
            // list.
            stack.pop_back();
            openLines.pop_back();
            continue;
        }
        if (head == "launch") {
            c.kind = K::Launch;
            error = ParseLaunch(w, c);
        } else if (head == "restart" || head == "back" || head == "checkpoint") {
            c.kind = head == "restart" ? K::Restart : head == "back" ? K::Back : K::Checkpoint;
            if (w.size() != 1) error = "\"" + head + "\" takes nothing";
        } else if (head == "low-memory") {
            c.kind = K::LowMemory;
            if (w.size() != 1) error = "\"low-memory\" takes nothing";
        } else if (head == "wait") {
            c.kind = K::Wait;
            if (w.size() != 2 || !ParseSeconds(w[1], c.seconds, false))
                error = "\"wait\" needs a number of seconds from 0 to 3600";
        } else if (head == "wait-until") {
            c.kind = K::WaitUntil;
            // The limit that holds when the line gives no timeout.
            c.seconds = 30.0;
            std::size_t end = w.size();
            if (end >= 3 && w[end - 2] == "timeout") {
                if (!ParseSeconds(w[end - 1], c.seconds, true))
                    error = "timeout needs a positive number of seconds, at most 3600";
                // Cuts the two timeout words off the condition. "wait-until scene Menu timeout 5"
                // has 5 words, so `end` drops to 3 and the condition is "scene Menu".
                end -= 2;
            }
            // Skipped after a bad timeout, so that its message is not overwritten.
            if (error.empty()) error = ParseCondition(w, 1, end, c.condition);
        } else if (head == "expect") {
            c.kind = K::Expect;
            error = ParseCondition(w, 1, w.size(), c.condition);
        } else if (head == "tap") {
            c.kind = K::Tap;
            if (w.size() != 2) error = "\"tap\" needs one selector";
            else error = ParseSelector(w[1], c.selector);
        } else if (head == "tap-at") {
            c.kind = K::TapAt;
            double x = 0, y = 0;
            if (w.size() != 3 || !ParseDouble(w[1], x) || !ParseDouble(w[2], y))
                error = "\"tap-at\" needs X Y in pixels";
            c.x = static_cast<float>(x);
            c.y = static_cast<float>(y);
        } else if (head == "drag") {
            c.kind = K::Drag;
            // Without options a drag takes half a second in 10 steps.
            c.seconds = 0.5;
            c.count = 10;
            if (w.size() < 4 || w[2] != "to") {
                error = "\"drag\" needs FROM to TO [time S] [steps N]";
            } else {
                error = ParseSelector(w[1], c.selector);
                if (error.empty()) error = ParseSelector(w[3], c.target);
                // Reads name and value pairs until one fails, so the first error is the one
                // reported. The time may be 0, but there must be at least one step.
                for (std::size_t i = 4; error.empty() && i < w.size(); i += 2) {
                    if (i + 1 >= w.size()) {
                        error = "\"" + w[i] + "\" needs a value";
                    } else if (w[i] == "time") {
                        if (!ParseSeconds(w[i + 1], c.seconds, false)) error = "time needs seconds from 0 to 3600";
                    } else if (w[i] == "steps") {
                        if (!ParseInt(w[i + 1], c.count) || c.count < 1) error = "steps needs a whole number >= 1";
                    } else {
                        error = "unknown drag option \"" + w[i] + "\"";
                    }
                }
            }
        } else if (head == "hold") {
            c.kind = K::Hold;
            if (w.size() != 2) error = "\"hold\" needs a prop id";
            else c.prop = w[1];
        } else if (head == "use") {
            c.kind = K::Use;
            if (w.size() != 4 || w[2] != "on") error = "\"use\" needs PROP on SELECTOR";
            else {
                c.prop = w[1];
                error = ParseSelector(w[3], c.selector);
            }
        } else if (head == "scene") {
            c.kind = K::Scene;
            if (w.size() != 2) error = "\"scene\" needs a scene name";
            else c.name = w[1];
        } else if (head == "screenshot") {
            c.kind = K::Screenshot;
            if (w.size() != 2 || w[1].empty()) error = "\"screenshot\" needs a file name";
            else c.name = w[1];
        } else if (head == "frame-stats") {
            c.kind = K::FrameStats;
            if (w.size() != 2 || (w[1] != "begin" && w[1] != "end")) error = "\"frame-stats\" needs begin or end";
            else c.name = w[1];
        } else if (head == "show") {
            c.kind = K::Show;
            // An info text may be empty, but a tip needs its key.
            if (w.size() != 3 || (w[1] != "info" && w[1] != "tip") || (w[1] == "tip" && w[2].empty()))
                error = "\"show\" needs info TEXT or tip KEY";
            else c.name = w[1], c.shown = w[2];
        } else if (head == "drawing") {
            c.kind = K::Drawing;
            if (w.size() != 3 || w[1] != "every" || !ParseInt(w[2], c.count) || c.count < 1)
                error = "\"drawing\" needs every N with N >= 1";
        } else if (head == "repeat") {
            c.kind = K::Repeat;
            // The opening brace must be a word of its own at the end of the line, as in "repeat 3
            // {". A count of 0 is accepted.
            if (w.size() != 3 || w[2] != "{" || !ParseInt(w[1], c.count) || c.count < 0)
                error = "\"repeat\" needs N { with N >= 0";
        } else if (IsDebuggerCommand(head)) {
            // For the three command families from here on, the words are kept whole, head
            // included, and the family's own parser supplies the error. They are asked after the
            // heads above, which therefore win if a name is in both.
            c.kind = K::Debugger;
            c.words = w;
            error = ParseDebuggerCommand(w);
        } else if (IsKeyCommand(head)) {
            c.kind = K::Keys;
            c.words = w;
            error = ParseKeyCommand(w);
        } else if (IsServicesCommand(head)) {
            c.kind = K::Services;
            c.words = w;
            error = ParseServicesCommand(w);
        } else {
            error = "unknown command \"" + head + "\"";
        }
        // Tested before the command is stored, so a faulty one does not reach a list.
        if (!error.empty()) return fail(lineNo, error);

        stack.back()->push_back(std::move(c));
        if (stack.back()->back().kind == K::Repeat) {
            // The script itself takes one place in `stack`, so 64 nested blocks pass and the 65th
            // fails.
            if (stack.size() > kMaxRepeatDepth)
                return fail(lineNo, "repeat blocks nest deeper than " + std::to_string(kMaxRepeatDepth));
            // Points into the command just stored. The pointer stays good while the block is open,
            // because new commands go to the innermost list and the list holding this repeat does
            // not grow until the block is closed. Adding to an outer list in between could move
            // its commands and leave the pointer dangling.
            stack.push_back(&stack.back()->back().body);
            openLines.push_back(lineNo);
        }
    }
    // Names the innermost block still open, which is the last one started without a closing brace.
    if (stack.size() > 1) return fail(openLines.back(), "repeat block is not closed");
    return script;
}

}  // namespace Brinmor4::walk
