#pragma once
// The file text of a save store, kept from one commit to the next so a
// commit escapes only the members that changed.
//
// The kept text is the store's whole text as last built, `{m1,m2,...}`, each
// member `"key":"text"` escaped; a member set since is escaped once and
// added after it (`,"key":"text"`). Each value remembers where its member
// lies (StoreValue). A commit walks the store in order and hands the file
// runs of members that lie side by side in the kept text, so an unchanged
// stretch of the store goes out as one piece of memory, as a plain write of
// the same bytes would; only the commas where runs meet and the braces are
// copied. When the added members grow past a quarter of the built text, or
// the store falls into many runs, the next commit builds the whole text
// again. The kept text is about the size of the file's, and belongs to one
// store: a value carried over from another store, or from before a rebuild,
// is made again.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/json/ordered_map.h"
#include "engine/json/text_buffer.h"

namespace VyrGame {

// A value of a save store: its text, or none for a JSON null of the file;
// and where its member lies in the store's kept text.
class StoreValue {
  public:
    StoreValue() = default;
    StoreValue(std::optional<std::string> text) : text_(std::move(text)) {}  // implicit: a value is its text

    const std::optional<std::string>& Text() const { return text_; }

    friend bool operator==(const StoreValue& a, const StoreValue& b) { return a.text_ == b.text_; }

  private:
    friend class StoreText;

    // The kept text this value's member is in (0: none yet) and its place,
    // first: a walk over the store reads them beside the entry's links.
    mutable std::uint32_t textId_ = 0;
    mutable std::size_t at_ = 0;
    mutable std::size_t size_ = 0;
    std::optional<std::string> text_;
};

class StoreText {
  public:
    using StoreData = engine::OrderedMap<std::string, StoreValue>;
    // Takes a part of the file text; false refuses it (and the rest).
    using PartWriter = std::function<bool(std::string_view)>;

    // The whole text is built anew at the next write (the store's data was
    // replaced as a whole: loaded, emptied).
    void Forget() { id_ = 0; }

    // Writes the file text of `data` into `out` (replacing what it held);
    // with `write`, hands it to `write` in order instead, in parts of about
    // a quarter MiB or as long runs of the kept text, and leaves `out`
    // empty. False when a part was refused (the rest is not written).
    bool Write(const StoreData& data, engine::json::TextBuffer& out, const PartWriter* write);

  private:
    void Build(const StoreData& data);
    // Escapes the value's member after the kept text, after a comma (Add)
    // or straight after it (AddMember), and tells the value where it lies.
    void Add(const std::string& key, const StoreValue& value);
    void AddMember(const std::string& key, const StoreValue& value);

    engine::json::TextBuffer kept_;
    std::uint32_t id_ = 0;       // of the kept text; 0: none
    std::size_t builtSize_ = 0;  // the text as built, before added members
    std::size_t runs_ = 0;       // of the last write
};

}  // namespace VyrGame
