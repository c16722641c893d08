/*
 * Defines the states a node or tree can be in and their names as text.
 */
#pragma once
// Statuses of behaviour-tree nodes and trees.

#include <string_view>

namespace engine::bt {

enum class TaskStatus { Inactive = 0, Failure = 1, Success = 2, Running = 3 };

constexpr std::string_view ToString(TaskStatus s) {
    switch (s) {
        case TaskStatus::Inactive: return "Inactive";
        case TaskStatus::Failure: return "Failure";
        case TaskStatus::Success: return "Success";
        case TaskStatus::Running: return "Running";
    }
    // Reached only by a value cast from outside the enumerators.
    return "?";
}

}  // namespace engine::bt
