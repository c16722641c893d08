/*
 * Defines the nine static delegate lists behind the editor hooks and the thin functions around
 * them. Editor tools put handlers into a list; runtime code later calls the raiser for that list,
 * which passes its arguments and a label to engine::RaiseGuarded. Three lists are public and take
 * handlers directly, while the other six are private and reached through Add and Remove pairs. The
 * lists last for the whole process, so a handler that captures an object has to be removed before
 * that object dies.
 */
#include "framework/editor/vyr_editor_bridge.h"

#include "engine/core/guarded.h"

namespace VyrGame {

VyrEditorBridge::DebugClassHandle VyrEditorBridge::OnDebugObject;
VyrEditorBridge::SearchablePopupHandle VyrEditorBridge::OnSearchablePopupHandle;
VyrEditorBridge::ExitedFromPlayMode VyrEditorBridge::OnExitedFromPlayModeHandle;
// Reload and change share one type but are separate lists, so a handler added to one does not hear
// the other.
VyrEditorBridge::CSVFileChanged VyrEditorBridge::OnCSVFileReloadHandle;
VyrEditorBridge::CSVFileChanged VyrEditorBridge::OnCSVFileChangedHandle;
VyrEditorBridge::BuildHandle VyrEditorBridge::OnPreprocessBuildHandle;
VyrEditorBridge::BuildHandle VyrEditorBridge::OnPostprocessBuildHandle;
VyrEditorBridge::OpenAudioSystemWindow VyrEditorBridge::OnOpenAudioSystemWindowHandle;
VyrEditorBridge::OpenSkeletonFile VyrEditorBridge::openSkeletonFileWindow;

void VyrEditorBridge::AddCSVFileReload(CSVFileChanged::Handler h) { OnCSVFileReloadHandle.Add(std::move(h)); }
// Removal looks for a handler equal to h, so a subscriber must keep the handler it added. The
// result tells whether one was found: after a single Add, the first removal gives true and a
// second gives false.
bool VyrEditorBridge::RemoveCSVFileReload(const CSVFileChanged::Handler& h) { return OnCSVFileReloadHandle.Remove(h); }
void VyrEditorBridge::AddCSVFileChanged(CSVFileChanged::Handler h) { OnCSVFileChangedHandle.Add(std::move(h)); }
bool VyrEditorBridge::RemoveCSVFileChanged(const CSVFileChanged::Handler& h) { return OnCSVFileChangedHandle.Remove(h); }
void VyrEditorBridge::AddPreprocessBuild(BuildHandle::Handler h) { OnPreprocessBuildHandle.Add(std::move(h)); }
bool VyrEditorBridge::RemovePreprocessBuild(const BuildHandle::Handler& h) { return OnPreprocessBuildHandle.Remove(h); }
void VyrEditorBridge::AddPostprocessBuild(BuildHandle::Handler h) { OnPostprocessBuildHandle.Add(std::move(h)); }
bool VyrEditorBridge::RemovePostprocessBuild(const BuildHandle::Handler& h) { return OnPostprocessBuildHandle.Remove(h); }
void VyrEditorBridge::AddOpenAudioSystemWindow(OpenAudioSystemWindow::Handler h) {
    OnOpenAudioSystemWindowHandle.Add(std::move(h));
}
bool VyrEditorBridge::RemoveOpenAudioSystemWindow(const OpenAudioSystemWindow::Handler& h) {
    return OnOpenAudioSystemWindowHandle.Remove(h);
}
void VyrEditorBridge::AddOpenSkeletonFileWindow(OpenSkeletonFile::Handler h) { openSkeletonFileWindow.Add(std::move(h)); }
bool VyrEditorBridge::RemoveOpenSkeletonFileWindow(const OpenSkeletonFile::Handler& h) {
    return openSkeletonFileWindow.Remove(h);
}

// context goes on as given, null included, so subscribers have to cope with null.
void VyrEditorBridge::DebugObject(engine::Object* context) {
    engine::RaiseGuarded(OnDebugObject, "VyrEditorBridge.DebugObject", context);
}
void VyrEditorBridge::Internal_CSVFileReload(const std::string& filePath) {
    // The label repeats the raiser's own name by hand because it opens the log line for a throwing
    // subscriber; rename both together.
    engine::RaiseGuarded(OnCSVFileReloadHandle, "VyrEditorBridge.Internal_CSVFileReload", filePath);
}
void VyrEditorBridge::Internal_CSVFileChanged(const std::string& filePath) {
    engine::RaiseGuarded(OnCSVFileChangedHandle, "VyrEditorBridge.Internal_CSVFileChanged", filePath);
}
void VyrEditorBridge::Internal_PreprocessBuild(const std::string& path) {
    engine::RaiseGuarded(OnPreprocessBuildHandle, "VyrEditorBridge.Internal_PreprocessBuild", path);
}
void VyrEditorBridge::Internal_PostprocessBuild(const std::string& path) {
    engine::RaiseGuarded(OnPostprocessBuildHandle, "VyrEditorBridge.Internal_PostprocessBuild", path);
}
// With no subscriber onSelectionMade is not called, so a caller must not wait for an answer.
// Subscribers all get the same callback, so two of them could answer twice.
void VyrEditorBridge::Internal_ShowSearchablePopup(const engine::Rect& activatorRect,
                                                   const std::vector<std::string>& options, int current,
                                                   const std::function<void(int)>& onSelectionMade) {
    engine::RaiseGuarded(OnSearchablePopupHandle, "VyrEditorBridge.Internal_ShowSearchablePopup", activatorRect,
                         options, current, onSelectionMade);
}
void VyrEditorBridge::Internal_ExitedFromPlayMode() {
    engine::RaiseGuarded(OnExitedFromPlayModeHandle, "VyrEditorBridge.Internal_ExitedFromPlayMode");
}
void VyrEditorBridge::Internal_OpenAudioSystemWindow() {
    engine::RaiseGuarded(OnOpenAudioSystemWindowHandle, "VyrEditorBridge.Internal_OpenAudioSystemWindow");
}
void VyrEditorBridge::OpenSkeletonFileWindow(const std::string& fileName) {
    engine::RaiseGuarded(openSkeletonFileWindow, "VyrEditorBridge.OpenSkeletonFileWindow", fileName);
}

// Must name every list defined above: one left out would carry its handlers from one test into the
// next.
void VyrEditorBridge::ResetForTests() {
    OnDebugObject.Clear();
    OnSearchablePopupHandle.Clear();
    OnExitedFromPlayModeHandle.Clear();
    OnCSVFileReloadHandle.Clear();
    OnCSVFileChangedHandle.Clear();
    OnPreprocessBuildHandle.Clear();
    OnPostprocessBuildHandle.Clear();
    OnOpenAudioSystemWindowHandle.Clear();
    openSkeletonFileWindow.Clear();
}

}  // namespace VyrGame
