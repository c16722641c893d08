#pragma once
// The label keys of the ending texts, by collector key: the first ending's
// two title lines (its view and the level-20 pop-up) and the second ending's
// eight credits lines (the credits bar and the level-19 pop-up).

#include <string>
#include <utility>
#include <vector>

namespace Brinmor4 {

struct EndingLabels {
    using List = std::vector<std::pair<std::string, std::string>>;

    static const List& FirstEnding() {
        static const List labels = {{"titleLabel", "1301"}, {"titleLabel2", "1302"}};
        return labels;
    }
    static const List& Credits() {
        static const List labels = {{"titleLabel", "1101"},     {"titleLabel2", "1102"},
                                    {"titleLabel3", "1103"},    {"desigberLabel", "1104"},
                                    {"assistantLabel", "1105"}, {"programLabel", "1106"},
                                    {"animationLabel", "1107"}, {"thanksLabel", "1108"}};
        return labels;
    }
};

}  // namespace Brinmor4
