#pragma once
// The system clipboard's text. Headless runs keep it in memory; a front end
// with a real clipboard installs a handler that receives every text set.
#include <functional>
#include <string>

namespace engine {

class Clipboard {
  public:
    using Handler = std::function<void(const std::string& text)>;

    static void SetText(const std::string& text);
    // The last text set in this process.
    static const std::string& GetText();
    // Null removes the handler.
    static void SetHandler(Handler handler);
    static void ResetForTests();
};

}  // namespace engine
