/*
 * Turns button presses into calls on the compliance system and shows the system's state as text.
 * OnCreate() connects the buttons; paying and clearing refresh the text at once, while the effects
 * of the other buttons appear with the periodic refresh in OnUpdate(). Both account buttons swap
 * the save file and then start the system. Amounts are held in fen and turned into yuan only for
 * the state text.
 */
#include "compliance/ui/anti_adiction_example.h"

#include <charconv>
#include <vector>

#include "compliance/storage/anti_save_system.h"
#include "compliance/system/anti_addiction_system.h"
#include "compliance/ui/addiction_windows.h"
#include "engine/json/number_text.h"
#include "engine/reflect/type_registry.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/mesh_text.h"

namespace {

std::string Flag(bool v) { return v ? "True" : "False"; }
std::string Int(std::int64_t v) { return engine::json::IntToText(v); }
// Yuan as a decimal number: "74.5", "200".
std::string Yuan(std::int64_t fen) {
    // Whole yuan are printed as an integer: 20000 gives "200". Other amounts are divided as a
    // double, so 7450 gives "74.5".
    if (fen % 100 == 0) return engine::json::IntToText(fen / 100);
    return engine::json::DoubleToShortestText(static_cast<double>(fen) / 100.0);
}

}  // namespace

void AntiAdictionExample::OnCreate() {
    struct Wire {
        // A reference to the panel's own field, not a copy; the table lives only as long as the
        // loop below.
        engine::Ref<engine::Button>& button;
        void (AntiAdictionExample::*handler)();
    };
    for (const Wire& w : {Wire{initBtn, &AntiAdictionExample::ClickInitSystem}, Wire{startBtn, &AntiAdictionExample::ClickStartSystem},
                          Wire{payBtn, &AntiAdictionExample::ClickPay}, Wire{cleanBtn, &AntiAdictionExample::ClickClean},
                          Wire{loginABtn, &AntiAdictionExample::LoginA}, Wire{loginBBtn, &AntiAdictionExample::LoginB}}) {
        // A button that is not bound is skipped, so a panel with only some of them still works.
        if (w.button) {
            // Copied out because the listener outlives the table entry; capturing w by reference
            // would leave it dangling.
            auto handler = w.handler;
            w.button->onClick.AddListener(engine::Delegate<>([this, handler] { (this->*handler)(); }));
        }
    }
}

// Fills the text at once, since the periodic refresh may be up to 99 frames away.
void AntiAdictionExample::OnFirstFrame() { Refresh(); }

void AntiAdictionExample::OnUpdate() {
    // Tests the engine's frame number, not the frames since this panel appeared.
    if (engine::Time::frameCount() % 100 == 0) Refresh();
}

void AntiAdictionExample::Refresh() {
    if (playerInfoText) playerInfoText->SetText(StateText());
}

void AntiAdictionExample::ClickInitSystem() {
    // A null file selects the real preference store, undoing an earlier account login. It is set
    // before InitSystem() so that initialisation already works with it.
    AntiAddictionSystem::SetCustomSaveFile(nullptr);
    if (auto* s = AntiAddictionSystem::Instance()) s->InitSystem(nullptr, "");
}

void AntiAdictionExample::ClickStartSystem() {
    if (auto* s = AntiAddictionSystem::Instance()) s->StartSystem();
}

void AntiAdictionExample::ClickPay() {
    AntiAddictionSystem* s = AntiAddictionSystem::Instance();
    if (s == nullptr) return;
    const std::string text = payAmountText ? payAmountText->text() : std::string();
    std::int64_t amount = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), amount);
    // The whole text must be a number that fits. An empty field, "12a" (parsing stops at the a)
    // and an overflowing value all count as 0, which still goes through the check below.
    if (ec != std::errc() || p != text.data() + text.size()) amount = 0;
    // The payment is recorded only after the check allows it; on refusal this method shows no
    // message of its own.
    if (s->CheckPayAvailable(amount)) {
        s->RecordPayAmount(amount);
        AntiMessageBoard::ShowMessage("充值成功，充值金额" + Int(amount) + "分", AntiMessageBoard::MessageBoardType::Normal);
    }
    Refresh();
}

void AntiAdictionExample::ClickClean() {
    if (auto* s = AntiAddictionSystem::Instance()) s->CleanAllInfo();
    Refresh();
}

void AntiAdictionExample::Login(const std::string& account) {
    // The account's save file must be in place before StartSystem(), or the start would run on the
    // previous account's data.
    AntiAddictionSystem::SetCustomSaveFile(std::make_shared<VyrGame::AntiAddiction::AntiSaveFileForPrefs>(account));
    if (auto* s = AntiAddictionSystem::Instance()) s->StartSystem();
}

void AntiAdictionExample::LoginA() { Login("user1"); }
void AntiAdictionExample::LoginB() { Login("user2"); }

// Builds one list of lines and joins them at the end. Without a system or its settings it returns
// a single notice instead.
std::string AntiAdictionExample::StateText() {
    AntiAddictionSystem* s = AntiAddictionSystem::Existing();
    if (s == nullptr || !s->SettingData()) return "尚未获取到AntiSettingData数据";
    std::vector<std::string> lines = {
        "防沉迷系统是否初始化：" + Flag(s->HasInit()),
        "当前是否实名制：" + Flag(s->IsRegistered()),
        "当前是否游客模式：" + Flag(s->IsGuest()),
        "当前年龄是" + Int(s->CurrentAge()) + "周岁  是否是成年人：" + Flag(s->IsAdult()),
        "当前是否是法定节假日：" + Flag(s->IsHoliday()),
        "当前是否是宵禁时间：" + Flag(s->IsInLimitTime()),
    };
    // Adults get one line and no time or payment limits.
    if (s->IsAdult()) {
        lines.push_back("当前实名身份为成年人");
    } else {
        // No rule means no play today. A rule can set a daily total, a time window, both or
        // neither, and adds a line for each that it sets.
        if (const auto& rule = s->TimeLimitData()) {
            if (rule->isLimitAccumulative)
                lines.push_back("今日剩余可游玩时间：" + Int(s->RemainMinutes()) + "分/" + Int(s->AllowPlayMinutes()) + "分");
            // The parts are not padded with zeros: half past eight appears as "8:30:0".
            if (rule->isLimitTimePeriod)
                lines.push_back("今日可游玩时间段：" + Int(rule->startTime.hour) + ":" + Int(rule->startTime.minute) + ":" +
                                Int(rule->startTime.second) + " / " + Int(rule->endTime.hour) + ":" +
                                Int(rule->endTime.minute) + ":" + Int(rule->endTime.second) + "分");
        } else {
            lines.push_back("今天不可游玩");
        }
        struct Kind {
            PayLimitType kind;
            const char* label;
        };
        // -1 stands for no limit, and its line is left out. A single payment has no running total,
        // so only the limit is shown: 5000 fen gives 50.
        if (s->CurrentLimitPayAmount(PayLimitType::Once) != -1)
            lines.push_back("单次消费限制：" + Int(s->CurrentLimitPayAmount(PayLimitType::Once) / 100) + "元");
        for (const Kind& k : {Kind{PayLimitType::Day, "每日"}, Kind{PayLimitType::Week, "每周"}, Kind{PayLimitType::Month, "每月"},
                              Kind{PayLimitType::Year, "每年"}, Kind{PayLimitType::Permanent, "永久"}}) {
            const std::int64_t limit = s->CurrentLimitPayAmount(k.kind);
            if (limit == -1) continue;
            // Remaining amount first, then the limit: 7450 fen left of 20000 reads "74.5元 / 200元".
            lines.push_back(std::string(k.label) + "消费限制（可消费/总限额）：" + Yuan(s->RemainPayAmount(k.kind)) + "元 / " +
                            Yuan(limit) + "元");
        }
    }
    std::string out;
    for (const auto& line : lines) {
        // Added only between lines, so the text neither starts nor ends with a blank line.
        if (!out.empty()) out += "\n\n";
        out += line;
    }
    return out;
}

// The quoted names are independent of the C++ identifiers, so renaming a member does not change
// the name it is registered under.
ENGINE_REFLECT(AntiAdictionExample, "AntiAdictionExample") {
    t.Field("payAmountText", &AntiAdictionExample::payAmountText);
    t.Field("playerInfoText", &AntiAdictionExample::playerInfoText);
    t.Field("initBtn", &AntiAdictionExample::initBtn);
    t.Field("startBtn", &AntiAdictionExample::startBtn);
    t.Field("payBtn", &AntiAdictionExample::payBtn);
    t.Field("cleanBtn", &AntiAdictionExample::cleanBtn);
    t.Field("loginABtn", &AntiAdictionExample::loginABtn);
    t.Field("loginBBtn", &AntiAdictionExample::loginBBtn);
    // OnCreate() already connects these handlers to the buttons; connecting one again by name
    // would run it twice per press.
    t.Method("ClickInitSystem", &AntiAdictionExample::ClickInitSystem);
    t.Method("ClickStartSystem", &AntiAdictionExample::ClickStartSystem);
    t.Method("ClickPay", &AntiAdictionExample::ClickPay);
    t.Method("ClickClean", &AntiAdictionExample::ClickClean);
    t.Method("LoginA", &AntiAdictionExample::LoginA);
    t.Method("LoginB", &AntiAdictionExample::LoginB);
}
