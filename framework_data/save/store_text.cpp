#include "framework_data/save/store_text.h"

#include <atomic>

#include "engine/json/json_writer.h"

namespace VyrGame {

namespace {

// Parts of the text leave the buffer when they hold this much: a part stays
// in the processor's cache while the file takes it. A run of the kept text
// at least this long goes to the file as it lies.
constexpr std::size_t kPartBytes = std::size_t{256} << 10;
// A write that fell into more runs than this builds the text again next time.
constexpr std::size_t kMostRuns = 256;

// Ids of kept texts, never 0 and not the same twice in a long while.
std::uint32_t NextTextId() {
    static std::atomic<std::uint32_t> last{0};
    std::uint32_t id = ++last;
    while (id == 0) id = ++last;
    return id;
}

}  // namespace

void StoreText::Build(const StoreData& data) {
    id_ = NextTextId();
    kept_.Clear();
    kept_.Push('{');
    bool first = true;
    for (const auto& [key, value] : data) {
        if (!first) kept_.Push(',');
        first = false;
        AddMember(key, value);
    }
    kept_.Push('}');
    builtSize_ = kept_.Size();
}

void StoreText::Add(const std::string& key, const StoreValue& value) {
    kept_.Push(',');
    AddMember(key, value);
}

void StoreText::AddMember(const std::string& key, const StoreValue& value) {
    const std::size_t at = kept_.Size();
    engine::json::AppendQuoted(kept_, key);
    kept_.Push(':');
    if (value.text_) {
        engine::json::AppendQuoted(kept_, *value.text_);
    } else {
        kept_.Append("null");
    }
    value.textId_ = id_;
    value.at_ = at;
    value.size_ = kept_.Size() - at;
}

bool StoreText::Write(const StoreData& data, engine::json::TextBuffer& out, const PartWriter* write) {
    if (id_ == 0 || kept_.Size() - builtSize_ > builtSize_ / 4 || runs_ > kMostRuns) Build(data);
    const auto handOut = [&](std::size_t atLeast) {
        if (write == nullptr || out.Size() < atLeast) return true;
        const bool ok = (*write)(out.View());
        out.Clear();
        return ok;
    };
    // The run of the kept text being gathered: members that lie side by
    // side (with their commas between them), [runAt, runEnd).
    bool inRun = false;
    std::size_t runAt = 0;
    std::size_t runEnd = 0;
    std::size_t runs = 0;
    const auto endRun = [&] {
        if (!inRun) return true;
        inRun = false;
        ++runs;
        const std::string_view run = kept_.View().substr(runAt, runEnd - runAt);
        if (write != nullptr && run.size() >= kPartBytes) return handOut(1) && (*write)(run);
        out.Append(run);
        return handOut(kPartBytes);
    };
    out.Clear();
    out.Push('{');
    bool first = true;
    for (const auto& [key, value] : data) {
        // Set since the text was built: added after it (the runs gathered
        // so far are places, not pointers, so the kept text may move).
        if (value.textId_ != id_) Add(key, value);
        if (inRun && value.at_ == runEnd + 1) {
            runEnd = value.at_ + value.size_;
            continue;
        }
        if (!endRun()) return false;
        if (!first) out.Push(',');
        first = false;
        inRun = true;
        runAt = value.at_;
        runEnd = value.at_ + value.size_;
    }
    if (!endRun()) return false;
    out.Push('}');
    runs_ = runs;
    return handOut(1);
}

}  // namespace VyrGame
