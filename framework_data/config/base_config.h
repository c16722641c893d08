#pragma once
// A table object bound to a CSV resource path ("Config/Prop"), loaded
// synchronously through four overridable hooks: begin, parse, end, and
// reset before a reload.
//
// Because a base constructor cannot run a derived class's hooks, a table
// class whose constructor names a file ends its own constructor with
// LoadNow():
//
//     PropCfg::PropCfg() : CSVConfig("Config/Prop") { LoadNow(); }
//
// A missing resource logs "csv文件不存在：" + path and leaves the table
// empty; so does a text the CSV reader rejects (the reader logs why).

#include <string>
#include <string_view>

namespace VyrGame {

class CSV;

class BaseConfig {
  public:
    BaseConfig() = default;
    // Keeps the path; the table class's constructor then calls LoadNow().
    explicit BaseConfig(std::string fileName) : _fileName(std::move(fileName)) {}
    virtual ~BaseConfig() = default;
    BaseConfig(const BaseConfig&) = delete;
    BaseConfig& operator=(const BaseConfig&) = delete;

    virtual const std::string& FileName() const { return _fileName; }

    // Takes the new path, empties the table (reset hook) and loads the file
    // afresh from disk.
    void LoadFile(std::string fileName);
    // Logs "重新读取:" + path, then, when there is a path, LoadFile(path).
    void Reload();
    void Reload(std::string fileName) { LoadFile(std::move(fileName)); }
    // Reset, begin, parse and end hooks on a table already parsed.
    void LoadCSV(const CSV& csv);
    // False without a path; else whether the paths are equal.
    bool IsSameFile(std::string_view fileName) const;
    // The file-change hook for editor tools: reloads when filePath contains
    // this table's path.
    void OnCSVFileReload(std::string_view filePath);

  protected:
    // Loads the file at the current path without a reset first.
    void LoadNow();

    virtual void OnParserBeginHandle() {}
    virtual void OnParserHandle(const CSV& csv) = 0;
    virtual void OnParserResetHandle() {}
    virtual void OnParserEndHandle() {}

  private:
    std::string _fileName;
};

}  // namespace VyrGame
