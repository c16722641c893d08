#pragma once
// The back-key service (Visitor::Back): polls the back key once a frame
// through the driver and hands the back action to the application centre.
// The constructor runs OnInit, whose base form adds OnUpdate (as a subclass
// overrides it) to the driver's per-frame list for the rest of the
// manager's life. (A subclass's own OnInit is not reached from the base
// constructor; subclasses add their set-up to their constructors.)

#include <memory>

namespace VyrGame {

class BaseBackManager {
  public:
    BaseBackManager();
    virtual ~BaseBackManager();
    BaseBackManager(const BaseBackManager&) = delete;
    BaseBackManager& operator=(const BaseBackManager&) = delete;

    // The back action: Visitor::GameCenter's UIBack (nothing without it).
    void UIBack();

  protected:
    virtual void OnInit();
    virtual void OnUpdate() {}

  private:
    // Lets the per-frame delegate find out that the manager is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace VyrGame
