#pragma once
// The id-to-record store under a typed table: records keyed by the id their
// decoder returns, in file order of the first row of each id. Empty ids are
// dropped silently; a repeated id is logged and the first record stays.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/number_text.h"
#include "engine/log/log.h"
#include "framework_data/config/csv.h"
#include "framework_data/config/csv_line.h"
#include "framework_data/config/id_index.h"

namespace VyrGame {

template <class T>
class CSVData {
  public:
    // Decodes the row the line views into a record and sets its key.
    using DecodeDataHandle = std::function<T(const CSVLine& data, std::string& key)>;

    // One line per record type, re-pointed at every row being decoded;
    // decoders must not keep it.
    static inline CSVLine tempLine;

    // Empties the store and fills it from every data row of the table, in
    // file order (repeated first cells included).
    void InitCSV(const CSV& csv, const DecodeDataHandle& decodeHandle) {
        Clear();
        itemList.reserve(static_cast<std::size_t>(csv.Count()));
        index.Reserve(static_cast<std::size_t>(csv.Count()));
        const auto idAt = [this](std::size_t i) { return IdAt(i); };
        // Every row is decoded first, straight into the list; the keys then
        // go into the index in row order, the index slot of each fetched a
        // few keys ahead, and the list closes up over repeated keys.
        for (int row = 0; row < csv.Count(); ++row) {
            tempLine.SetData(csv.GetDataByLine(row).get());
            std::string key;
            T record = decodeHandle(tempLine, key);
            if (key.empty()) continue;
            itemList.emplace_back(std::move(key), std::make_shared<T>(std::move(record)));
        }
        // The rows belong to the table being read; the line must not
        // outlive them.
        tempLine.SetData(nullptr);

        constexpr std::size_t kAhead = 16;
        std::vector<std::uint32_t> hashes(itemList.size());
        for (std::size_t i = 0; i < itemList.size(); ++i) hashes[i] = IdIndex::Hash(itemList[i].first);
        std::size_t kept = 0;
        for (std::size_t i = 0; i < itemList.size(); ++i) {
            if (i + kAhead < itemList.size()) __builtin_prefetch(index.SlotAddress(hashes[i + kAhead]));
            // The index reads only the entries already kept (below `kept`).
            if (!index.Insert(itemList[i].first, hashes[i], kept, idAt).second) {
                engine::Log::Error(csv.AssetName() + "文件键值重复:" + itemList[i].first);
                continue;
            }
            if (kept != i) itemList[kept] = std::move(itemList[i]);
            ++kept;
        }
        itemList.resize(kept);
    }

    bool HasData(std::string_view id) const { return !id.empty() && Find(id) != IdIndex::npos; }
    // The record of an id; null for an empty or unknown id.
    std::shared_ptr<T> GetDataBy(std::string_view id) const {
        if (id.empty()) return nullptr;
        const std::size_t at = Find(id);
        return at == IdIndex::npos ? nullptr : itemList[at].second;
    }
    std::shared_ptr<T> GetDataByIntId(int id) const { return GetDataBy(engine::json::IntToText(id)); }

    // Ids and records in insertion order.
    const std::vector<std::pair<std::string, std::shared_ptr<T>>>& ItemList() const { return itemList; }
    void Clear() {
        itemList.clear();
        index.Clear();
    }

  private:
    std::string_view IdAt(std::size_t i) const { return itemList[i].first; }
    std::size_t Find(std::string_view id) const {
        return index.Find(id, [this](std::size_t i) { return IdAt(i); });
    }

    std::vector<std::pair<std::string, std::shared_ptr<T>>> itemList;
    IdIndex index;
};

}  // namespace VyrGame
