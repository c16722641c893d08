#pragma once
// A small in-memory store of typed values by text key. Reading a value as
// another type than it was stored with is a programming error.

#include <map>
#include <string>
#include <string_view>

#include "engine/core/any.h"

namespace Brinmor4 {

class BBData {
  public:
    void SetValue(engine::Any value) { _value = std::move(value); }
    template <class T>
    T GetValue() const {
        return _value.Get<T>();  // another type throws engine::ProgrammingError
    }

  private:
    engine::Any _value;
};

class BlackBoard {
  public:
    template <class T>
    void SetData(std::string_view key, const T& value) {
        _data[std::string(key)].SetValue(engine::Any(value));
    }
    template <class T>
    T GetData(std::string_view key, const T& defaultValue) const {
        auto it = _data.find(std::string(key));
        if (it == _data.end()) return defaultValue;
        return it->second.GetValue<T>();
    }
    bool Contains(std::string_view key) const { return _data.count(std::string(key)) != 0; }
    void Clear() { _data.clear(); }

  private:
    std::map<std::string, BBData, std::less<>> _data;
};

}  // namespace Brinmor4
