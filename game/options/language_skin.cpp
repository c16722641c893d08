/*
 * Applies the skin that matches the stored language each time the component is enabled, through a
 * skeleton controller that is created on first use and kept until destruction.
 */
#include "game/options/language_skin.h"

#include "engine/reflect/type_registry.h"
#include "framework/core/visitor.h"
#include "framework_data/save/user_data.h"

namespace Brinmor4 {

std::string LanguageSkin::SkinFor(int languageId) const {
    for (const LanguageSkinData& entry : skins)
        if (static_cast<int>(entry.id) == languageId) return entry.skin;
    return kFallbackSkin;
}

void LanguageSkin::OnEnabled() {
    // Skipped while skAnim is unset; a later enabling tries again.
    if (!animCtl && skAnim) animCtl = std::make_unique<VyrGame::SkGraphicCtl>(skAnim.get());
    if (!animCtl) return;
    auto user = VyrGame::Visitor::UserData();
    // Without user data -1 is looked up, which gives kFallbackSkin unless an entry carries that
    // number.
    animCtl->ChangeSkin(SkinFor(user ? user->LanguageId() : -1));
}

void LanguageSkin::OnDestroyed() {
    animCtl.reset();
    engine::Component::OnDestroyed();
}

}  // namespace Brinmor4

ENGINE_REFLECT(Brinmor4::LanguageSkinData, "Brinmor4.LanguageSkinData") {
    t.Field("id", &Brinmor4::LanguageSkinData::id);
    t.Field("skin", &Brinmor4::LanguageSkinData::skin);
}

ENGINE_REFLECT(Brinmor4::LanguageSkin, "Brinmor4.LanguageSkin") {
    t.Base<engine::Component>();
    t.Field("skAnim", &Brinmor4::LanguageSkin::skAnim);
    t.Field("skins", &Brinmor4::LanguageSkin::skins);
}
