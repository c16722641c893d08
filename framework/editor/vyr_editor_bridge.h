#pragma once
// VyrEditorBridge: static hooks through which runtime code reaches editor
// tooling without depending on it. Editor tools subscribe; runtime code calls
// the matching raiser, which runs every subscriber in subscription order and
// does nothing when none has subscribed (always the case in a built game).
// A throwing subscriber is logged "VyrEditorBridge.<raiser>: <what>" and the
// caller goes on. Hooks are set and raised on the main thread.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/math/rect.h"

namespace engine {
class Object;
}

namespace VyrGame {

class VyrEditorBridge {
public:
    using DebugClassHandle = engine::DelegateList<engine::Object*>;
    using CSVFileChanged = engine::DelegateList<std::string>;
    using BuildHandle = engine::DelegateList<std::string>;
    using SearchablePopupHandle =
        engine::DelegateList<engine::Rect, std::vector<std::string>, int, std::function<void(int)>>;
    using ExitedFromPlayMode = engine::DelegateList<>;
    using OpenAudioSystemWindow = engine::DelegateList<>;
    using OpenSkeletonFile = engine::DelegateList<std::string>;

    // Assigned directly by editor tools.
    static DebugClassHandle OnDebugObject;
    static SearchablePopupHandle OnSearchablePopupHandle;
    static ExitedFromPlayMode OnExitedFromPlayModeHandle;

    // Reached through the subscribe and unsubscribe operations below.
    static void AddCSVFileReload(CSVFileChanged::Handler handler);
    static bool RemoveCSVFileReload(const CSVFileChanged::Handler& handler);
    static void AddCSVFileChanged(CSVFileChanged::Handler handler);
    static bool RemoveCSVFileChanged(const CSVFileChanged::Handler& handler);
    static void AddPreprocessBuild(BuildHandle::Handler handler);
    static bool RemovePreprocessBuild(const BuildHandle::Handler& handler);
    static void AddPostprocessBuild(BuildHandle::Handler handler);
    static bool RemovePostprocessBuild(const BuildHandle::Handler& handler);
    static void AddOpenAudioSystemWindow(OpenAudioSystemWindow::Handler handler);
    static bool RemoveOpenAudioSystemWindow(const OpenAudioSystemWindow::Handler& handler);
    static void AddOpenSkeletonFileWindow(OpenSkeletonFile::Handler handler);
    static bool RemoveOpenSkeletonFileWindow(const OpenSkeletonFile::Handler& handler);

    // Raisers.
    static void DebugObject(engine::Object* context);
    static void Internal_CSVFileReload(const std::string& filePath);
    static void Internal_CSVFileChanged(const std::string& filePath);
    static void Internal_PreprocessBuild(const std::string& path);
    static void Internal_PostprocessBuild(const std::string& path);
    // The subscriber answers through onSelectionMade with the chosen index.
    static void Internal_ShowSearchablePopup(const engine::Rect& activatorRect, const std::vector<std::string>& options,
                                             int current, const std::function<void(int)>& onSelectionMade);
    static void Internal_ExitedFromPlayMode();
    static void Internal_OpenAudioSystemWindow();
    static void OpenSkeletonFileWindow(const std::string& fileName);

    // Empties every hook.
    static void ResetForTests();

private:
    static CSVFileChanged OnCSVFileReloadHandle;
    static CSVFileChanged OnCSVFileChangedHandle;
    static BuildHandle OnPreprocessBuildHandle;
    static BuildHandle OnPostprocessBuildHandle;
    static OpenAudioSystemWindow OnOpenAudioSystemWindowHandle;
    static OpenSkeletonFile openSkeletonFileWindow;
};

}  // namespace VyrGame
