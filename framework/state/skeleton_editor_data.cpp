/*
 * Registers the editor notes field by field, so reflection can reach them by name when they sit in
 * a state machine's `editorDatas`. It is a plain struct, so no base type is declared.
 */
#include "framework/state/skeleton_editor_data.h"

#include "engine/reflect/type_registry.h"

ENGINE_REFLECT(VyrGame::SkeletonEditorData, "VyrGame.SkeletonEditorData") {
    using VyrGame::SkeletonEditorData;
    t.Field("stateName", &SkeletonEditorData::stateName);
    t.Field("anim", &SkeletonEditorData::anim);
    t.Field("isLoop", &SkeletonEditorData::isLoop);
    t.Field("useLazyAnim", &SkeletonEditorData::useLazyAnim);
    t.Field("createTriggerAction", &SkeletonEditorData::createTriggerAction);
    t.Field("createBindArea", &SkeletonEditorData::createBindArea);
    t.Field("autoBackState", &SkeletonEditorData::autoBackState);
    t.Field("backState", &SkeletonEditorData::backState);
}
