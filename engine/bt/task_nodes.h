#pragma once
// The built-in tasks.
//   Wait           Success once `waitTime` seconds of scaled game time have
//                  passed since it began (with `randomWait`, a uniform time
//                  from `randomWaitMin` to `randomWaitMax`, chosen at entry).
//   Idle           Running for ever.
//   Log            logs `text` (at error level with `logError`); Success.
//   SetShared<T>   sets `variable` to `value`; Success. (Bool, Int, String)
//   CompareShared<T>  Success when `variable` equals `compareTo`, else
//                  Failure. (Bool, Int, String)

#include <string>

#include "engine/bt/node.h"
#include "engine/bt/shared_variable.h"

namespace engine::bt {

class Wait : public Action {
  public:
    SharedField<float> waitTime{1.0f};
    bool randomWait = false;
    SharedField<float> randomWaitMin{1.0f};
    SharedField<float> randomWaitMax{1.0f};

    // The wait chosen at the last entry, in seconds.
    double duration() const { return duration_; }

  protected:
    void OnBegin() override;
    TaskStatus OnTick() override;
    void OnPaused(bool paused) override;

  private:
    double start_ = 0.0;
    double duration_ = 0.0;
    double pausedAt_ = -1.0;
};

class Idle : public Action {
  protected:
    TaskStatus OnTick() override { return TaskStatus::Running; }
};

class LogNode : public Action {
  public:
    SharedField<std::string> text;
    bool logError = false;

  protected:
    TaskStatus OnTick() override;
};

template <class T>
class SetShared : public Action {
  public:
    SharedField<T> variable;
    SharedField<T> value;

  protected:
    TaskStatus OnTick() override {
        variable.SetValue(value.Value());
        return TaskStatus::Success;
    }
};

template <class T>
class CompareShared : public Conditional {
  public:
    SharedField<T> variable;
    SharedField<T> compareTo;

  protected:
    TaskStatus OnTick() override {
        return variable.Value() == compareTo.Value() ? TaskStatus::Success : TaskStatus::Failure;
    }
};

using SetSharedBool = SetShared<bool>;
using SetSharedInt = SetShared<int>;
using SetSharedString = SetShared<std::string>;
using CompareSharedBool = CompareShared<bool>;
using CompareSharedInt = CompareShared<int>;
using CompareSharedString = CompareShared<std::string>;

}  // namespace engine::bt
