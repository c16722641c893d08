/*
 * Looks a skin up by name in the shared skeleton data and assigns it only once found, so failure
 * changes nothing.
 */
#include "engine/skeleton/skeleton.h"

#include "engine/log/log.h"

namespace engine {

bool Skeleton::SetSkin(std::string_view name) {
    if (name.empty()) {
        skin_ = nullptr;
        return true;
    }
    const SkinData* skin = data_->FindSkin(name);
    if (skin == nullptr) {
        Log::Error("Skin not found: " + std::string(name));
        return false;
    }
    skin_ = skin;
    return true;
}

}  // namespace engine
