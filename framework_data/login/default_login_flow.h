#pragma once
// The login the game uses. It creates the file save stores under the
// persistent data folder and loads them strictly one after another:
//   main store           savedatas/savedata.sav       -> Visitor::SaveData()->Default
//   settings store       savedatas/settings.sav       -> Global        (slots enabled)
//   slot descriptions    savedatas/slotDescription.sav -> Visitor::SaveSlot()->Init (slots enabled)
// (with a user id u1 from the project settings: savedata_u1.sav and so on;
// the keys carry no prefix). Without slots only the main store exists and
// Global answers with it. Each store writes its file back as soon as it has
// loaded. When all have loaded, the achievement service gets a
// DefaultSocialPlatform unless it has an active platform, and the login
// succeeds.
//
// The first failure ends the login with the store's reason; the stores after
// it are not loaded and those set before it stay set. A damaged file does not
// fail its load (the store recovers from a backup or moves the file aside and
// starts empty), so only a real read failure fails the login. A user id that
// is not a safe file name ([A-Za-z0-9_-]{1,64}) fails the login at once,
// before any store is made.

#include <memory>
#include <string>

#include "framework_data/login/base_login_flow.h"
#include "framework_data/save/base_save_data.h"

namespace VyrGame {

class SequenceAction;

class DefaultLoginFlow : public BaseLoginFlow {
  public:
    // The stores' root folder: the persistent data folder.
    virtual std::string SaveFolderPath() const;
    // "savedata".
    virtual std::string SaveFileName() const { return "savedata"; }

  protected:
    void OnLoginHandle() override;
    // Installs the local achievement platform when none is active, then
    // reports success.
    virtual void OnLoadDataSuccessHandle();
    // A file store named fileName under SaveFolderPath(); the main store
    // (mainSlot) backs its file up before each read.
    virtual std::shared_ptr<BaseSaveData> CreateSaveData(const std::string& fileName, bool mainSlot);

    void StartLoadSaveData(const std::string& userId);
    // fileName, or fileName + "_" + userId.
    static std::string ExchangeFileName(const std::string& fileName, const std::string& userId);

  private:
    void OnSequenceComplete(const std::shared_ptr<SequenceAction>& sequence);
    void OnSequenceFail(const std::shared_ptr<SequenceAction>& sequence, const std::string& reason);
};

}  // namespace VyrGame
