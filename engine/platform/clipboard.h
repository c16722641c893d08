#pragma once
// The system clipboard's text. Headless runs keep it in memory; a front end
// with a real clipboard installs a handler that receives every text set and
// a reader that GetText asks first (text copied by other programs).
#include <functional>
#include <optional>
#include <string>

namespace engine {

class Clipboard {
  public:
    using Handler = std::function<void(const std::string& text)>;

    static void SetText(const std::string& text);
    // The reader's text when one is installed and has text; else the last
    // text set in this process.
    static const std::string& GetText();
    // Null removes the handler.
    static void SetHandler(Handler handler);
    // The system clipboard's text; none when it holds no text or cannot be
    // read. Null removes the reader.
    using Reader = std::function<std::optional<std::string>()>;
    static void SetReader(Reader reader);
    static void ResetForTests();
};

}  // namespace engine
