// VyrTool: reflection copy, type names, system calls and the stopwatch.
#include <execinfo.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/json/number_text.h"
#include "engine/log/log.h"
#include "engine/platform/application.h"
#include "engine/platform/clipboard.h"
#include "engine/platform/screen.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/camera_capture.h"
#include "engine/render/texture2d.h"
#include "engine/sched/routine.h"
#include "engine/sched/scheduler.h"
#include "framework/tool/vyr_tool.h"


namespace VyrGame {

// Start time in seconds, shared by BeginCountTime and EndCountTime. Being static, it holds one
// running measurement for the whole program: a second BeginCountTime replaces the first start.
double VyrTool::TimeTool::timeStamp = 0.0;

// Turns a failed lookup into a ProgrammingError, so callers get a reference and need no null
// check.
const engine::TypeInfo& VyrTool::RequireType(const std::type_info& type) {
    const engine::TypeInfo* info = engine::TypeRegistry::Instance().Find(std::type_index(type));
    if (info == nullptr) throw engine::ProgrammingError("CopyFields: the type is not registered");
    return *info;
}

// Tries each source field against the target fields by name, then by value type. Target fields
// with no match keep their value, and a null pointer on either side leaves the target unchanged.
void VyrTool::CopyFields(const engine::TypeInfo& dataType, void* data, const engine::TypeInfo& fromType,
                         const void* fromData) {
    if (data == nullptr || fromData == nullptr) return;
    // Field accessors take a pointer to the declaring class; FieldsOf gives it.
    const std::vector<engine::FieldView> from = engine::FieldsOf(fromType, const_cast<void*>(fromData));
    const std::vector<engine::FieldView> to = engine::FieldsOf(dataType, data);
    for (const engine::FieldView& source : from) {
        for (const engine::FieldView& target : to) {
            if (target.field->name != source.field->name) continue;
            // A name match with another value type ends the search for this source field; nothing
            // is converted.
            if (target.field->valueType != source.field->valueType) break;
            if (target.field->copy)
                target.field->copy(target.owner, source.owner);
            else {
                // A field with no copy function goes through JSON instead; the value types are
                // already known to be equal here.
                engine::JsonReadContext ctx;
                target.field->fromJson(target.owner, source.field->toJson(source.owner, {}), ctx);
            }
            break;
        }
    }
}

std::string VyrTool::GetFuncName(const engine::Object* obj, std::string_view method) {
    if (!IsPresent(obj)) return "<null>";
    const engine::TypeInfo* info = obj->typeInfo();
    std::string name = info != nullptr ? info->fullName : obj->typeName();
    const std::size_t slash = name.rfind('/');
    // Keeps what follows the last slash, so "a/Foo" becomes "Foo"; a slash at index 0 is left, so
    // "/Foo" stays whole.
    if (slash != std::string::npos && slash != 0) name = name.substr(slash + 1);
    if (!method.empty()) name += "/" + std::string(method);
    return name;
}

void VyrTool::Quit() { engine::Application::Quit(); }

void VyrTool::OpenURL(std::string_view url) { engine::Application::OpenURL(url); }

void VyrTool::CopyToClipboard(const std::string& content) { engine::Clipboard::SetText(content); }

void VyrTool::RevealInFinder(std::string_view folder) { (void)folder; }

// Gives one line per frame, innermost first and starting with this function; frames beyond the
// 64th are dropped.
std::string VyrTool::GetCurrentStack() {
    void* frames[64];
    const int count = backtrace(frames, 64);
    char** symbols = backtrace_symbols(frames, count);
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += symbols != nullptr ? symbols[i] : "?";
        out += '\n';
    }
    // backtrace_symbols returns one allocated block for the array and its strings, so a single
    // free releases both; free also accepts null.
    std::free(symbols);
    return out;
}

// Renders the main camera at full screen size, then copies the rectangle out of it. Sizes are cut
// to whole pixels, so a width of 20.7 gives 20 and 0.5 gives nullptr.
std::shared_ptr<engine::Texture2D> VyrTool::CaptureScreenshot(const engine::Rect& rect) {
    const int w = static_cast<int>(rect.width);
    const int h = static_cast<int>(rect.height);
    if (w <= 0 || h <= 0) return nullptr;
    engine::Texture2D screen(engine::Screen::width(), engine::Screen::height());
    screen.Fill(engine::Color8(0, 0, 0, 255));
    if (engine::Camera* cam = engine::Camera::main()) engine::CameraCapture::Render(*cam, screen);
    auto out = std::make_shared<engine::Texture2D>(w, h, engine::TextureFormat::RGB24, false);
    // The copy loops skip positions off the screen, so those pixels keep this black.
    out->Fill(engine::Color8(0, 0, 0, 255));
    const int x0 = static_cast<int>(rect.x);
    const int y0 = static_cast<int>(rect.y);
    for (int y = 0; y < h; ++y) {
        const int sy = y0 + y;
        if (sy < 0 || sy >= screen.height()) continue;
        for (int x = 0; x < w; ++x) {
            const int sx = x0 + x;
            if (sx >= 0 && sx < screen.width()) out->SetPixel(x, y, screen.GetPixel(sx, sy));
        }
    }
    out->Apply();
    return out;
}

double VyrTool::TimeTool::GetTimeStamp() { return VyrTool::GetTimeStamp(); }

void VyrTool::TimeTool::BeginCountTime(const std::string& message) {
    // Taken before the message is logged, so the time spent on logging counts towards the
    // measurement.
    timeStamp = GetTimeStamp();
    if (!message.empty()) engine::Log::Info(message);
}

void VyrTool::TimeTool::EndCountTime(const std::string& message) {
    const double elapsed = GetTimeStamp() - timeStamp;
    engine::Log::Info(message + " " + engine::json::DoubleToFixedText(elapsed, 3) + "s");
    // The empty message restarts the measurement without a log line, so repeated EndCountTime
    // calls give lap times.
    BeginCountTime("");
}

}  // namespace VyrGame
