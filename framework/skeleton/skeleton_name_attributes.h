#pragma once
// Editor markers for string fields that hold an animation, skin or bone
// name of a skeleton's data (the data asset named by `dataField`). They keep
// their arguments and have no run-time effect.

#include <string>
#include <utility>

namespace VyrGame {

struct SkeletonDataNameAttribute {
    std::string dataField;
    std::string startsWith;
    bool includeNone = true;
    bool fallbackToTextField = false;
};

struct SkeletonNameAttribute : SkeletonDataNameAttribute {
    explicit SkeletonNameAttribute(std::string dataField_ = "", std::string startsWith_ = "", bool includeNone_ = true,
                                   bool fallbackToTextField_ = false)
        : SkeletonDataNameAttribute{std::move(dataField_), std::move(startsWith_), includeNone_, fallbackToTextField_} {}
};

struct SkeletonSkinNameAttribute : SkeletonDataNameAttribute {
    explicit SkeletonSkinNameAttribute(std::string dataField_ = "", std::string startsWith_ = "",
                                       bool includeNone_ = false, bool fallbackToTextField_ = false,
                                       bool defaultAsEmptyString_ = true)
        : SkeletonDataNameAttribute{std::move(dataField_), std::move(startsWith_), includeNone_, fallbackToTextField_},
          defaultAsEmptyString(defaultAsEmptyString_) {}
    bool defaultAsEmptyString;
};

struct SkeletonBoneNameAttribute : SkeletonDataNameAttribute {
    explicit SkeletonBoneNameAttribute(std::string dataField_ = "", std::string startsWith_ = "",
                                       bool includeNone_ = true, bool fallbackToTextField_ = false)
        : SkeletonDataNameAttribute{std::move(dataField_), std::move(startsWith_), includeNone_, fallbackToTextField_} {}
};

}  // namespace VyrGame
