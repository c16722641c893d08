/*
 * Keeps the described slots' texts in memory, in step with the store and with a cache of save
 * parameters. Loading parses the texts and then rebuilds the cache from their keys; saving turns
 * the texts back into JSON. Edits change memory first, then mark the section dirty and ask the
 * owner to save. The texts decide which slots exist: the cache is read and filled only for a slot
 * that has one.
 */
#include "framework_data/save/slot_description_data.h"

namespace VyrGame {

void SlotDescriptionData::OnLoadAfterHandle(const std::string& slotName) {
    SubSaveData::OnLoadAfterHandle(slotName);
    // An absent key, empty text or text that cannot be read all give an
    // empty dictionary (the last is logged by LoadJson).
    _slotDatas = LoadJson<SlotTexts>(SLOT_DESCRIPTION_KEY);
    CacheSlotSaveParams();
}

void SlotDescriptionData::OnSaveBeforeHandle(const std::string& slotName) {
    SubSaveData::OnSaveBeforeHandle(slotName);
    // With no dictionary yet, the store's key is left as it stands instead of being overwritten.
    if (!_slotDatas) return;
    if (auto store = Owner()) store->SetString(SLOT_DESCRIPTION_KEY, ToJson(*_slotDatas));
}

void SlotDescriptionData::OnDataDeletedHandle() {
    SubSaveData::OnDataDeletedHandle();
    // Set but empty, not unset, so the next save writes "{}" over the old text.
    _slotDatas = SlotTexts{};
    _cacheSlotSaveParams.Clear();
}

void SlotDescriptionData::SaveSlotParam(const std::string& slotName, const std::string& info) {
    if (info.empty()) return;
    if (!_slotDatas) _slotDatas = SlotTexts{};
    _slotDatas->Set(slotName, info);
    // Has to follow Set: ReloadSlotParam returns early for a slot without a text.
    ReloadSlotParam(slotName);
    // Dirty first: should the save below be dropped or fail, the store's
    // automatic save still writes the new text.
    SetDirty();
    SaveNow();
}

void SlotDescriptionData::DeleteSlotParam(const std::string& slotName) {
    if (!HasSlotParam(slotName)) return;
    // HasSlotParam is true only when _slotDatas is set, so the dereference is valid here.
    _slotDatas->Erase(slotName);
    _cacheSlotSaveParams.Erase(slotName);
    SetDirty();
    SaveNow();
}

void SlotDescriptionData::ReloadSlotParam(const std::string& slotName) {
    if (!HasSlotParam(slotName)) return;
    auto store = Owner();
    if (!store) return;
    std::shared_ptr<SlotSaveParam> param = store->Internal_LoadSlotSaveParam(slotName);
    if (param) _cacheSlotSaveParams.Set(slotName, std::move(param));
}

void SlotDescriptionData::CacheSlotSaveParams() {
    // Cleared first because ReloadSlotParam only adds or replaces entries; a slot gone from the
    // texts would otherwise keep its old one.
    _cacheSlotSaveParams.Clear();
    if (!_slotDatas) return;
    for (const std::string& slotName : _slotDatas->Keys()) ReloadSlotParam(slotName);
}

bool SlotDescriptionData::HasSlotParam(const std::string& slotName) const {
    return _slotDatas && _slotDatas->Contains(slotName);
}

std::string SlotDescriptionData::GetSlotParam(const std::string& slotName) const {
    if (!_slotDatas) return {};
    const std::string* info = _slotDatas->Get(slotName);
    return info ? *info : std::string();
}

std::shared_ptr<SlotParamData> SlotDescriptionData::GetSlotParamData(const std::string& slotName) const {
    if (!HasSlotParam(slotName)) return nullptr;
    auto data = std::make_shared<SlotParamData>();
    // Get gives a pointer to the cached shared_ptr, so both levels are checked. When either is
    // null the icon stays null and the text is still returned.
    if (const auto* cached = _cacheSlotSaveParams.Get(slotName); cached && *cached)
        data->icon = (*cached)->icon;
    data->info = GetSlotParam(slotName);
    return data;
}

int SlotDescriptionData::ExistSlotCount() const {
    return _slotDatas ? static_cast<int>(_slotDatas->Size()) : 0;
}

}  // namespace VyrGame
