#pragma once
// GameUtils::WebLoad: a capture image over the web.
//
// LoadWebImage(url, onLoadEnd) is a frame routine (run it on a component or
// the driver): it sends a GET through the engine's web client (HTTPS only,
// certificate and host checks, time-outs, a body cap), waits for the reply,
// and when the body decodes as a picture calls onLoadEnd with the texture
// and the capture file's extended data, read from the downloaded bytes
// (GameUtils::IO::LastLine). A failed request or a body that is no picture
// logs "图片不存在" and calls nothing. No local file is read: the address is
// only ever an address.

#include <functional>
#include <memory>
#include <string>

#include "engine/sched/routine.h"
#include "framework_data/util/game_utils.h"

namespace engine {
class Texture2D;
}

namespace VyrGame {

class GameUtils::WebLoad {
  public:
    WebLoad() = delete;

    using LoadEnd = std::function<void(std::shared_ptr<engine::Texture2D> texture, const std::string& data)>;

    static engine::Routine LoadWebImage(std::string path, LoadEnd onLoadEnd);
};

}  // namespace VyrGame
