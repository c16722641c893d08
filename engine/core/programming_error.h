#pragma once
// The one exception type of the code base: raised only for programming
// errors (a handler of the wrong type for an event name, a misused state
// machine), never for bad data or failed I/O, which are logged and returned.

#include <stdexcept>
#include <string>

namespace engine {

class ProgrammingError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

}  // namespace engine
