#pragma once
// VyrStateMachine: keeps one state of its `totalStates` array current.
//
// Before its first frame it enters `firstStateIndex` (a negative value
// means no state at start). Each frame and fixed step, while the machine is
// enabled, it drives the current state. ChangeState(index) looks the state
// up; an index outside the array (negative or beyond the end) is logged as
// "<object name>找不到状态：<index>" and the current state stays.
// ChangeState(state): ignored while the machine is disabled or when the
// state is already current; else the old state exits, the new one becomes
// current and is entered, and the OnStateChanged listeners run (none when
// the new state is none). A state reports its end through FinishState; the
// OnStateFinished listeners get the current index.

#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "framework/core/base_object.h"
#include "framework/state/base_vyr_state.h"
#include "framework/state/skeleton_editor_data.h"

namespace VyrGame {

class VyrStateMachine : public BaseObject {
  public:
    using StateChanged = engine::Delegate<>;
    using StateFinished = engine::Delegate<int>;

    // Editor-set.
    engine::Ref<engine::Transform> stateParent;
    std::vector<engine::Ref<BaseVyrState>> totalStates;
    int firstStateIndex = 0;
    engine::Ref<engine::Component> skeletonAnim;
    std::vector<SkeletonEditorData> editorDatas;

    // Listeners (a run uses the list stored when it began).
    engine::DelegateList<> OnStateChanged;
    engine::DelegateList<int> OnStateFinished;

    void ChangeState(int index) { ChangeState(index, false); }
    void ChangeState(int index, bool justUnlock);
    void ChangeState(BaseVyrState* state, bool justUnlock);
    void SetToFirstState();
    void FinishState(BaseVyrState* state);
    void Exit();

    // The state at index, or null when the index is outside the array.
    BaseVyrState* GetState(int index) const;
    int CurrentIndex() const { return IndexOf(currentState.get()); }
    int LastIndex() const { return IndexOf(lastState.get()); }
    BaseVyrState* CurrentState() const { return currentState.get(); }
    BaseVyrState* LastState() const { return lastState.get(); }
    bool EqualsCurrentState(const BaseVyrState* state) const;

  protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

  private:
    int IndexOf(const BaseVyrState* state) const;

    engine::Ref<BaseVyrState> currentState;
    engine::Ref<BaseVyrState> lastState;
};

}  // namespace VyrGame
