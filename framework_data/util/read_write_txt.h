#pragma once
// ReadWriteTXT: rewrites a text file by a regular-expression replacement
// (an editor button or a scene event calls Replace).
//
// Replace() reads the file at `path` line by line, joins the lines each
// followed by "\n", replaces every match of `regex` by `newTxt` ("$1" and
// "${name}" name groups) and writes the result followed by one more line
// end back atomically, so a crash never leaves a half file. The pattern is
// data: it is compiled with PCRE2 under a match limit, so a pathological
// pattern fails with an error instead of exhausting the stack. A missing
// file, a pattern that does not compile or a match that runs out of its
// limit logs an error and leaves the file as it was.

#include <string>

#include "engine/core/component.h"

namespace VyrGame {

class ReadWriteTXT : public engine::Component {
  public:
    std::string path;
    std::string regex = "[1-9].*?,";
    std::string newTxt;

    // True when the file was rewritten.
    bool Replace();
};

}  // namespace VyrGame
