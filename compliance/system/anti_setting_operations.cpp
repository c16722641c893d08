// The settings asset's test operations: they drive the system, so they live
// beside it rather than with the asset.

#include <cstdint>

#include "compliance/settings/anti_setting.h"
#include "compliance/storage/anti_save_system.h"
#include "compliance/system/anti_addiction_system.h"
#include "compliance/ui/addiction_windows.h"
#include "engine/core/world.h"

namespace {


// Synthetic identities with valid check characters (no real person's): an
// adult born 1990-01-01, a minor born 2012-06-15 and one whose check the
// service reports as pending.
constexpr const char* kTestName = "测试用户";
constexpr const char* kAdultId = "11010119900101012X";
constexpr const char* kMinorId = "110101201206150011";
constexpr const char* kPendingId = "110101199507070015";

// The system of a running world, or null.
AntiAddictionSystem* RunningSystem() {
    if (engine::World::Current() == nullptr) return nullptr;
    return AntiAddictionSystem::Instance();
}

// Sends a test identity down the same path as the confirm button: open the window, then start its
// request, with the id standing as both card number and ai value. The typed-input checks are
// bypassed.
void FakeRequest(const char* id) {
    AntiAddictionSystem* system = RunningSystem();
    if (system == nullptr || !AntiGUIControl::CheckInit()) return;
    AddictionRegisterWindow::Open();
    // Open() returns nothing, so the window is fetched back by name; the cast gives null when
    // nothing of that type is there, and the request is then skipped.
    auto* window = dynamic_cast<AddictionRegisterWindow*>(AntiGUIControl::GetWindow(AddictionRegisterWindow::WINDOW_NAME));
    if (window != nullptr) window->StartRequestRegister(kTestName, id, id, system->UserId());
}

}  // namespace

void AntiSetting::StartAntiSystem() {
    if (AntiAddictionSystem* system = AntiAddictionSystem::Instance()) system->StartSystem();
}

void AntiSetting::CleanPlayInfo() { AntiSaveDB::CleanPlayInfo(); }

void AntiSetting::CleanRegisterInfo() {
    if (AntiAddictionSystem* system = RunningSystem()) system->CleanRegisterInfo();
}

void AntiSetting::SetPlayEnd() {
    AntiAddictionSystem* system = RunningSystem();
    if (system == nullptr) return;
    // Played time is set equal to the allowance, so an allowance of 3600 seconds leaves 3600 -
    // 3600 = 0. The check must come after it to see the used-up time at once.
    system->SetPlayedSeconds(system->AllowPlaySeconds());
    system->CheckTimeEnd();
}

void AntiSetting::FakeRequestAuthentication() { FakeRequest(kMinorId); }

// The services double answers this number with result "3", so the window shows its pending message
// and stays open.
void AntiSetting::FakeRequestInAuthentication() { FakeRequest(kPendingId); }

// Skips window and service and calls the handler that an accepted real-name reply ends in.
void AntiSetting::SetAdult() {
    if (AntiAddictionSystem* system = RunningSystem()) system->Internal_RegisterSuccess(kAdultId);
}

void AntiSetting::SetNoAdult() {
    if (AntiAddictionSystem* system = RunningSystem()) system->Internal_RegisterSuccess(kMinorId);
}

void AntiSetting::OpenRegisterWindow() {
    if (RunningSystem() != nullptr) AddictionRegisterWindow::Open();
}

void AntiSetting::OpenLimitHourWindow() {
    if (RunningSystem() != nullptr) AddictionWarningWindow::Open(WarningType::limitTime);
}

void AntiSetting::ShowPrivacy() { AddictionPrivacyWindow::Open(); }

void AntiSetting::TestPayAmount(int yuan) {
    AntiAddictionSystem* system = RunningSystem();
    if (system == nullptr) return;
    // Widened before multiplying, so a large yuan value cannot overflow int; 60 yuan becomes 6000
    // fen.
    const std::int64_t fen = static_cast<std::int64_t>(yuan) * 100;
    // Only a payment that passes the check is recorded, so a refused one leaves the totals as they
    // were.
    if (system->CheckPayAvailable(fen)) system->RecordPayAmount(fen);
}

void AntiSetting::CleanPayInfo() {
    if (RunningSystem() == nullptr) return;
    AntiSaveDB::SetPayAmount_Day(0);
    AntiSaveDB::SetPayAmount_Week(0);
    AntiSaveDB::SetPayAmount_Month(0);
    AntiSaveDB::SetPayAmount_Year(0);
    AntiSaveDB::SetPayAmount_Permanent(0);
}
