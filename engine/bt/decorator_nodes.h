#pragma once
// The built-in decorators (one child each).
//   Inverter       Success and Failure swapped; Running passes.
//   Repeater       runs its child `count` times (or for ever with
//                  `repeatForever`), restarting it on the next tick only;
//                  with `endOnFailure` a failed run ends it with Failure.
//                  Success after the last run.
//   UntilSuccess   restarts its child on the next tick until it succeeds.
//   UntilFailure   restarts its child on the next tick until it fails.
//   ReturnSuccess  Success whatever the child gave (Running passes).
//   ReturnFailure  Failure whatever the child gave (Running passes).

#include "engine/bt/node.h"

namespace engine::bt {

class Inverter : public Decorator {
  protected:
    TaskStatus OnTick() override;
};

class Repeater : public Decorator {
  public:
    int count = 1;
    bool repeatForever = false;
    bool endOnFailure = false;

    // Runs completed since the repeater began.
    int runs() const { return runs_; }

  protected:
    void OnBegin() override { runs_ = 0; }
    TaskStatus OnTick() override;

  private:
    int runs_ = 0;
};

class UntilSuccess : public Decorator {
  protected:
    TaskStatus OnTick() override;
};

class UntilFailure : public Decorator {
  protected:
    TaskStatus OnTick() override;
};

class ReturnSuccess : public Decorator {
  protected:
    TaskStatus OnTick() override;
};

class ReturnFailure : public Decorator {
  protected:
    TaskStatus OnTick() override;
};

}  // namespace engine::bt
