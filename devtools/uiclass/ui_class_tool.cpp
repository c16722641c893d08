/*
 * Reads the options, then the node list and the template, fills a CreateUIClass from them and lets
 * it write the class. CreateClass runs only after each node has been read, so a malformed node
 * ends the run before generation starts. The first failure ends the run: status 2 for a bad
 * command line, 1 for bad input or failed generation.
 */
#include "devtools/uiclass/ui_class_tool.h"

#include <nlohmann/json.hpp>

#include "devtools/uiclass/create_ui_class.h"
#include "engine/platform/atomic_file.h"

namespace VyrGame {

namespace {

constexpr const char* kUsage =
    "usage: brinmor4_uiclass --nodes FILE --template FILE --out DIR [--process NAME] [--class NAME]\n";

// A missing key and a value of another type both give "", so "className": 5 counts as no class
// name.
std::string StringField(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

int RunUIClassTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string nodesFile, templateFile, outDir, process, className;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string* target = a == "--nodes"      ? &nodesFile
                              : a == "--template" ? &templateFile
                              : a == "--out"      ? &outDir
                              : a == "--process"  ? &process
                              : a == "--class"    ? &className
                                                  : nullptr;
        // An option in last place has no value and fails here too. A repeated option overwrites
        // its earlier value.
        if (target == nullptr || i + 1 >= args.size()) {
            err << "unknown or incomplete option \"" << a << "\"\n" << kUsage;
            return 2;
        }
        *target = args[++i];
    }
    // An option given an empty value counts as missing.
    if (nodesFile.empty() || templateFile.empty() || outDir.empty()) {
        err << kUsage;
        return 2;
    }
    const engine::FileReadResult nodesText = engine::ReadWholeFile(nodesFile);
    if (!nodesText) {
        err << nodesText.error << "\n";
        return 1;
    }
    const engine::FileReadResult templateText = engine::ReadWholeFile(templateFile);
    if (!templateText) {
        err << templateText.error << "\n";
        return 1;
    }
    // With exceptions turned off, a syntax error yields a discarded value, tested below.
    const nlohmann::json doc = nlohmann::json::parse(nodesText.data, nullptr, false);
    // The order matters: a const json object may be indexed only with a key it has, so contains
    // comes before doc["nodes"].
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("nodes") || !doc["nodes"].is_array()) {
        err << nodesFile << ": not a node list\n";
        return 1;
    }

    CreateUIClass generator;
    generator.className = className.empty() ? StringField(doc, "className") : className;
    // The option wins, then the file's field, then the built-in default.
    if (process.empty()) process = StringField(doc, "process");
    if (process.empty()) process = "VyrUIProcess";
    generator.processType = CreateUIClass::MakeProcess(process);
    if (!generator.processType) {
        err << "unknown process \"" << process << "\"\n";
        return 1;
    }
    generator.folderPath = outDir;
    generator.templatePath = templateFile;
    for (const nlohmann::json& n : doc["nodes"]) {
        if (!n.is_object()) {
            err << nodesFile << ": a node is not an object\n";
            return 1;
        }
        UINodeData node;
        node.path = StringField(n, "path");
        node.component = StringField(n, "component");
        node.variableName = StringField(n, "variableName");
        node.bindMethodName = StringField(n, "bindMethodName");
        // A missing or non-boolean autoBinding counts as false, so the text "true" does not switch
        // it on.
        const auto bind = n.find("autoBinding");
        node.autoBinding = bind != n.end() && bind->is_boolean() && bind->get<bool>();
        generator.nodeDatas.push_back(std::move(node));
    }
    std::string error;
    const auto written = generator.CreateClass(templateText.data, &error);
    if (!written) {
        err << error << "\n";
        return 1;
    }
    out << written->string() << "\n";
    return 0;
}

}  // namespace VyrGame
