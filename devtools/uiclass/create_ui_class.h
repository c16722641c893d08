#pragma once
// CreateUIClass: writes a screen class's source from a template text and a
// list of nodes, through a chosen process. The template's placeholders are
// #CLASSNAME#, #VARIABLES#, #METHODS# and #BINDINGS#.
//
// Generation: OnCreateStart (the process is initialised), then for every
// node its member, a handler for each node with an event and its binding,
// then OnCreateClass while the text is assembled, the file written and
// OnCreateEnd. The class name must be a C++ identifier and the file
// "<className>.h" is written atomically inside folderPath only.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devtools/uiclass/base_create_ui_class.h"
#include "devtools/uiclass/base_ui_class_process.h"

namespace VyrGame {

class CreateUIClass : public BaseCreateUIClass {
public:
    std::unique_ptr<BaseUIClassProcess> processType;
    std::string folderPath = "Assets/Game/Scripts/";
    std::string templatePath = "Assets/VyrGame/Framework/Scripts/Modules/UIModule/Tools/CreateUITool/Templates/VyrUITemplate.txt";

    BaseUIClassProcess* Process() const { return processType.get(); }
    // The file name part of templatePath ("" for an empty path).
    std::string TemplateName() const;

    // The process classes there are, and one made by name (null when there
    // is no such class).
    static std::vector<std::string> GetFilteredTypeList();
    static std::unique_ptr<BaseUIClassProcess> MakeProcess(std::string_view name);

    void OnCreateStart() override;
    std::string OnGenerateVariable(const UINodeData& nodeData) override;
    std::string OnGenerateMethod(const UINodeData& nodeData) override;
    std::string OnGenerateBinding(const UINodeData& nodeData) override;

    static bool IsIdentifier(std::string_view name);

    // Fills variables, methods and bindings and returns the class text from
    // the template; nothing (with the reason in `error`) without a process
    // or with a class name that is not an identifier.
    std::optional<std::string> Generate(std::string_view templateText, std::string* error = nullptr);
    // Generate, then write "<folderPath>/<className>.h". Returns the path
    // written, or nothing with the reason in `error`.
    std::optional<std::filesystem::path> CreateClass(std::string_view templateText, std::string* error = nullptr);
};

}  // namespace VyrGame
