/*
 * Turns a node list and a template into a class header. Generate checks the process and class
 * name, lets the process produce text for each node, then joins the pieces and puts them in place
 * of the placeholders; CreateClass writes the result. Failures come back as an empty optional with
 * a reason for callers that passed an error string.
 */
#include "devtools/uiclass/create_ui_class.h"

#include "devtools/uiclass/simple_ui_process.h"
#include "devtools/uiclass/vyr_ui_process.h"
#include "engine/platform/atomic_file.h"

namespace VyrGame {

namespace {

// The search resumes after the inserted text, so a replacement that contains the placeholder
// itself is not expanded again and the loop ends. An empty `from` is not allowed, since it would
// match everywhere.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string TrimRight(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\t' || text.back() == ' ')) text.pop_back();
    return text;
}

// Empty parts, such as the binding of a node without an event, add no separator. Trailing
// whitespace is trimmed from each part because process text can end in its own line break and
// tabs, which would double up with the separator.
std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (const std::string& part : parts) {
        if (part.empty()) continue;
        if (!out.empty()) out += separator;
        out += TrimRight(part);
    }
    return out;
}

void SetError(std::string* error, std::string text) {
    if (error != nullptr) *error = std::move(text);
}

}  // namespace

std::string CreateUIClass::TemplateName() const {
    if (templatePath.empty()) return "";
    return std::filesystem::path(templatePath).filename().string();
}

std::vector<std::string> CreateUIClass::GetFilteredTypeList() { return {"SimpleUIProcess", "VyrUIProcess"}; }

std::unique_ptr<BaseUIClassProcess> CreateUIClass::MakeProcess(std::string_view name) {
    if (name == "SimpleUIProcess") return std::make_unique<SimpleUIProcess>();
    if (name == "VyrUIProcess") return std::make_unique<VyrUIProcess>();
    return nullptr;
}

void CreateUIClass::OnCreateStart() {
    BaseCreateUIClass::OnCreateStart();
    // Repeated for each generation, so the process reads the class name from this generator when
    // it builds bindings.
    if (processType) processType->Init(this);
}

// These three need a process; Generate refuses to start without one.
std::string CreateUIClass::OnGenerateVariable(const UINodeData& n) { return processType->OnGenerateVariable(n); }
std::string CreateUIClass::OnGenerateMethod(const UINodeData& n) { return processType->OnGenerateMethod(n); }
std::string CreateUIClass::OnGenerateBinding(const UINodeData& n) { return processType->OnGenerateBinding(n); }

// ASCII only, whatever the locale. A digit is refused just in first place: "9Lives" fails,
// "Lives9" passes.
bool CreateUIClass::IsIdentifier(std::string_view name) {
    if (name.empty()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !(digit && i > 0)) return false;
    }
    return true;
}

std::optional<std::string> CreateUIClass::Generate(std::string_view templateText, std::string* error) {
    if (!processType) {
        SetError(error, "no process chosen");
        return std::nullopt;
    }
    if (!IsIdentifier(className)) {
        SetError(error, "class name \"" + className + "\" is not an identifier");
        return std::nullopt;
    }
    OnCreateStart();
    // Cleared so that a second Generate on the same object does not repeat the first one's
    // members.
    variables.clear();
    methods.clear();
    bindings.clear();
    // A copy, so the default names filled in below do not alter nodeDatas.
    for (UINodeData node : nodeDatas) {
        if (node.variableName.empty()) {
            // The default comes from the last path segment: "Panel/StartBtn" gives "StartBtn",
            // then "startBtn".
            const std::size_t slash = node.path.rfind('/');
            node.variableName = UINodeData::DefaultVariableName(
                slash == std::string::npos ? std::string_view(node.path) : std::string_view(node.path).substr(slash + 1));
        }
        if (!IsIdentifier(node.variableName)) {
            SetError(error, "variable name \"" + node.variableName + "\" is not an identifier");
            return std::nullopt;
        }
        // Must follow the variable name's default, from which it is derived: "startBtn" gives
        // "OnStartBtnHandle".
        if (node.bindMethodName.empty()) node.bindMethodName = UINodeData::DefaultBindMethodName(node.variableName);
        variables.push_back(OnGenerateVariable(node));
        if (node.IsCanAutoBinding()) methods.push_back(OnGenerateMethod(node));
        // Added for every node, even one without an event, since a process may still need to fetch
        // the component here.
        bindings.push_back(OnGenerateBinding(node));
    }
    OnCreateClass();
    std::string text(templateText);
    ReplaceAll(text, "#CLASSNAME#", className);
    // The tabs in each separator indent the second and later entries; the first takes its
    // indentation from the template.
    ReplaceAll(text, "#VARIABLES#", Join(variables, "\n\t"));
    ReplaceAll(text, "#METHODS#", Join(methods, "\n\n\t"));
    ReplaceAll(text, "#BINDINGS#", Join(bindings, "\n\t\t"));
    return text;
}

std::optional<std::filesystem::path> CreateUIClass::CreateClass(std::string_view templateText, std::string* error) {
    std::optional<std::string> text = Generate(templateText, error);
    if (!text) return std::nullopt;
    // Generate has accepted className as an identifier, so it holds no slash or dot and cannot
    // lead out of folderPath.
    const std::filesystem::path file = std::filesystem::path(folderPath) / (className + ".h");
    const engine::FileWriteResult written = engine::WriteFileAtomic(file, *text);
    if (!written) {
        SetError(error, written.error);
        return std::nullopt;
    }
    OnCreateEnd();
    return file;
}

}  // namespace VyrGame
