/*
 * Loads a CSV resource and passes it through the parser hooks that a table class overrides. The
 * first load goes straight to LoadNow, while reloads empty the table first and drop the cached
 * text.
 */
#include "framework_data/config/base_config.h"

#include "engine/log/log.h"
#include "engine/res/resources.h"
#include "framework_data/config/csv.h"

namespace VyrGame {

void BaseConfig::LoadNow() {
    auto asset = engine::Resources::Load<engine::TextAsset>(_fileName);
    if (!asset) {
        engine::Log::Error("csv文件不存在：" + _fileName);
        // Returns before any hook runs, so a missing file triggers neither the begin nor the end
        // hook.
        return;
    }
    const CSV csv(*asset);
    OnParserBeginHandle();
    OnParserHandle(csv);
    OnParserEndHandle();
}

void BaseConfig::LoadFile(std::string fileName) {
    _fileName = std::move(fileName);
    OnParserResetHandle();
    // A reload reads the file as it is now, not the text cached earlier.
    engine::Resources::Forget(_fileName);
    LoadNow();
}

void BaseConfig::Reload() {
    engine::Log::Info("重新读取:" + _fileName);
    if (!_fileName.empty()) LoadFile(_fileName);
}

void BaseConfig::LoadCSV(const CSV& csv) {
    OnParserResetHandle();
    OnParserBeginHandle();
    OnParserHandle(csv);
    OnParserEndHandle();
}

bool BaseConfig::IsSameFile(std::string_view fileName) const {
    return !_fileName.empty() && _fileName == fileName;
}

void BaseConfig::OnCSVFileReload(std::string_view filePath) {
    // This is a substring test, so a full disk path matches the shorter resource path. An empty
    // table path matches too, but Reload then only logs.
    if (filePath.find(_fileName) != std::string_view::npos) Reload();
}

}  // namespace VyrGame
