/*
 * Checks which removals mark their save section dirty, for an id that is present and then for the
 * same id once it is gone. A table gives each section its own add, remove, dirty and clean steps,
 * and one loop runs the same sequence over every row. The expected results differ only for the
 * absent id.
 */
#include "game/save/game_save_sections.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Brinmor4 {
namespace {

// Each removal, of an id that is there and of one that is not: which ones
// mark their section for the next automatic save.
TEST(GameSaveSectionsTest, DeletesMarkTheirSectionDirtyEvenForAnAbsentId) {
    struct Case {
        const char* name;
        std::function<void()> add;
        std::function<void(const std::string&)> remove;
        std::function<bool()> dirty;
        std::function<void()> clean;
        // True for the sections whose DeleteData marks them dirty regardless, false for the bar,
        // whose RemoveProp reports a change only when an entry was erased.
        bool absentMarksDirty;
    };
    const Case cases[] = {
        {"minigame", [] { MiniGameSaveData::Instance().Unlock("L_1"); },
         [](const std::string& id) { MiniGameSaveData::Instance().DeleteData(id); },
         [] { return MiniGameSaveData::Instance().IsDirty(); }, [] { MiniGameSaveData::Instance().SetDirty(false); },
         true},
        {"prop", [] { PropSaveData::Instance().Set("L_1", true); },
         [](const std::string& id) { PropSaveData::Instance().DeleteData(id); },
         [] { return PropSaveData::Instance().IsDirty(); }, [] { PropSaveData::Instance().SetDirty(false); }, true},
        {"animation", [] { AnimSaveData::Instance().Set("L_1", 2); },
         [](const std::string& id) { AnimSaveData::Instance().DeleteData(id); },
         [] { return AnimSaveData::Instance().IsDirty(); }, [] { AnimSaveData::Instance().SetDirty(false); }, true},
        // The bar's removal changes nothing for an id it does not hold.
        {"bar", [] { PropBackpackSaveData::Instance().Set("L_1", PropBackpackItem{"L_1", 1}); },
         [](const std::string& id) { PropBackpackSaveData::Instance().RemoveProp(id); },
         [] { return PropBackpackSaveData::Instance().IsDirty(); },
         [] { PropBackpackSaveData::Instance().SetDirty(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sections are shared by the whole process, so each row starts with no data held.
        Internal_ForgetGameSaveSections();
        c.add();
        // Adding the entry has already marked the section dirty, so the mark is cleared to let the
        // next check see the removal alone.
        c.clean();
        c.remove("L_1");
        EXPECT_TRUE(c.dirty()) << "a present id";
        c.clean();
        // The first removal took "L_1" out, so the same call now meets an absent id.
        c.remove("L_1");
        EXPECT_EQ(c.dirty(), c.absentMarksDirty) << "an absent id";
        c.clean();
    }
    Internal_ForgetGameSaveSections();
}

}  // namespace
}  // namespace Brinmor4
