#pragma once
// SkeletonEditorData: editor-side notes of one state of a machine driven by
// a skeleton (read by the editor tools only).

#include <string>

namespace VyrGame {

struct SkeletonEditorData {
    std::string stateName;
    std::string anim;
    bool isLoop = false;
    bool useLazyAnim = false;
    bool createTriggerAction = false;
    bool createBindArea = false;
    bool autoBackState = false;
    int backState = 0;
};

}  // namespace VyrGame
