#pragma once
// Asynchronous engine operations (resource requests, scene loads): progress
// 0..1, a done flag and an error text, finished by the engine on the main
// thread at a fixed point of a later frame. Routines and tasks can
// co_await an operation (or a shared_ptr to one) directly: the await ends at
// the first frame step 6 where done() is true.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/res/resources.h"

namespace engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation();

    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool done() const { return done_; }
    // Empty unless the operation failed.
    const std::string& error() const { return error_; }
    bool failed() const { return done_ && !error_.empty(); }

    // Runs once the operation is done (at once when it already is).
    // Exceptions are logged and the other callbacks still run.
    void OnDone(std::function<void(AsyncOperation&)> callback);

    // Used by the engine: sets progress 1, done and the error text, then runs
    // the callbacks. A second call does nothing.
    void Complete(std::string error = {});
    void SetProgress(float progress);

private:
    float progress_ = 0.0f;
    bool done_ = false;
    std::string error_;
    std::vector<std::function<void(AsyncOperation&)>> callbacks_;
};

// The operation of Resources::LoadAsync.
class ResourceRequest final : public AsyncOperation {
public:
    ResourceRequest(std::string path, std::type_index assetType) : path_(std::move(path)), assetType_(assetType) {}

    const std::string& path() const { return path_; }
    // Null until done, and when the resource is missing.
    const std::shared_ptr<Asset>& asset() const { return asset_; }
    template <class T> std::shared_ptr<T> As() const { return std::dynamic_pointer_cast<T>(asset_); }

    // The asset type asked for; typeid(void) for untyped requests.
    std::type_index assetType() const { return assetType_; }
    void SetAsset(std::shared_ptr<Asset> asset) { asset_ = std::move(asset); }

private:
    std::string path_;
    std::type_index assetType_;
    std::shared_ptr<Asset> asset_;
};

}  // namespace engine
