/*
 * Downloads a picture in a coroutine and hands over the decoded texture with the text taken from
 * the end of the same bytes.
 */
#include "framework_data/util/game_utils_web_load.h"

#include <span>

#include "engine/log/log.h"
#include "engine/render/texture2d.h"
#include "engine/web/http_client.h"
#include "framework_data/util/game_utils_io.h"

namespace VyrGame {

// Both parameters are taken by value so that the coroutine keeps its own copies while it is
// suspended.
engine::Routine GameUtils::WebLoad::LoadWebImage(std::string path, LoadEnd onLoadEnd) {
    engine::WebRequest request = engine::HttpClient::Main().Get(path);
    co_await request;
    std::shared_ptr<engine::Texture2D> texture;
    if (request.succeeded()) {
        const std::vector<std::uint8_t>& bytes = request.bytes();
        auto decoded = std::make_shared<engine::Texture2D>(2, 2);
        if (decoded->LoadImage(std::span<const std::uint8_t>(bytes))) texture = std::move(decoded);
    }
    // Still null after either a failed request or a failed decode, so one check covers both.
    if (!texture) {
        engine::Log::Error("图片不存在");
        co_return;
    }
    if (onLoadEnd) onLoadEnd(texture, IO::LastLine(request.bytes()));
}

}  // namespace VyrGame
