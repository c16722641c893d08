#pragma once
// LocalizeTarget: base of components that follow the current language.
// Enabled after the localization manager's Init, a target subscribes to the
// manager's "CHANGED" and refreshes at once; disabled (while the manager is
// initialised) it unsubscribes. Enabled before Init it does neither until it
// is enabled again.
//
// LocalizeKeyTarget adds the localization key: it subscribes only with a
// non-empty key, and each refresh hands the key's primary and secondary texts
// (none for an unknown key) to OnDoLocalizeHandle. ChangeKey only stores the
// key; it takes effect at the next refresh.

#include <optional>
#include <string>
#include <string_view>

#include "framework/core/base_object.h"
#include "framework_data/localization/language_id.h"

namespace VyrGame {

class LocalizeTarget : public BaseObject {
  public:
    static std::optional<std::string> GetLocalizeText(std::string_view key);
    static LanguageId CurrentLanguage();
    static LanguageId SecondaryLanguage();

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

    virtual void OnAddListenerHandle();
    virtual void OnRemoveListenerHandle();
    virtual void OnLocalizeUpdateHandle() {}

  private:
    void OnLanguageChanged() { OnLocalizeUpdateHandle(); }
};

class LocalizeKeyTarget : public LocalizeTarget {
  public:
    std::string key;

    void ChangeKey(std::string value) { key = std::move(value); }

  protected:
    void OnAddListenerHandle() override;
    void OnRemoveListenerHandle() override;
    void OnLocalizeUpdateHandle() override;
    virtual void OnDoLocalizeHandle(const std::optional<std::string>& primaryText,
                                    const std::optional<std::string>& secondaryText) = 0;
};

}  // namespace VyrGame
