#pragma once
// The game controller (Visitor::GameController): saved-game and first-play
// tests, new game, continue, reset of progress, the title's data repair,
// tips and quitting.
//
// A new game and a reset write the main store and the settings store at
// once, so the two files never disagree after a stop. Quitting goes through
// the engine's quit request, which writes every dirty store first.

#include <functional>
#include <string>

namespace Brinmor4 {

class GameController {
  public:
    GameController() = default;

    // "ContainsGame" in the settings store is "TRUE".
    bool ContainsGame() const;
    // True unless "PlayFirstTime" in the settings store is "FALSE".
    bool IsPlayFirstime() const;
    void StartNewGame();
    void ContinueGame();
    // The new-game reset: the round moves to "2" after the first ending, the
    // main store is emptied, control returns, "ClearGameOne" is kept in round
    // 2, "SaveDataDeleted" is posted and both stores are written.
    void DeleteData();
    // Back to round "1" with no saved game.
    void ResetGameData();
    // Lets the title scene's prop and its use be played again.
    void FixData();
    void ShowTip(const std::string& key);
    void Quit();
    // Asks "1010" first; on confirmation writes the main store and quits.
    void Exit();

    // The tip banner and the confirmation, filled in by the screens that show
    // them; unset, a tip is dropped and Exit quits at once.
    static inline std::function<void(const std::string&)> showTip;
    static inline std::function<void(const std::string& key, std::function<void()> confirm)> showConfirm;

  private:
    // The round-2 marks restored after the stores were emptied.
    void SetData();
    static void WriteStores();
};

}  // namespace Brinmor4
