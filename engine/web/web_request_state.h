#pragma once
// Internal: the shared state behind a WebRequest handle. Only the web client
// and the handle itself touch it, always on the main thread.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/web/web_request.h"

struct curl_slist;

namespace engine {

struct HttpClientCore;

struct WebRequestState {
    HttpRequest request;

    // Result, written only by the client's Poll (or by Cancel).
    bool done = false;
    bool cancelled = false;
    long status = 0;
    std::string serverReason;
    std::vector<std::uint8_t> body;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string error;
    std::vector<WebRequestCallback> callbacks;

    // The client that sent it; expires with the client.
    std::weak_ptr<HttpClientCore> client;

    // Transfer bookkeeping while it runs.
    void* easy = nullptr;  // CURL*
    curl_slist* headerList = nullptr;
    std::array<char, 256> errorBuffer{};
    std::size_t maxBodyBytes = 0;
    bool bodyOverLimit = false;
};

// Implemented by the client: stop a running transfer, and queue callbacks
// added to a request that is already done for the client's next Poll.
void CancelWebRequest(const std::shared_ptr<WebRequestState>& state);
void QueueLateCallback(const std::shared_ptr<WebRequestState>& state, WebRequestCallback callback);

}  // namespace engine
