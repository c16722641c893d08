/*
 * Runs a web request as a frame routine on the driver and turns its outcome into the task's
 * ending. Start remembers which driver took the coroutine, so a later stop goes to the same one.
 * The dispose hook and the destructor share one stop path, which cancels an open request and then
 * drops the routine.
 */
#include "framework/behaviour/load_text_action.h"

#include "engine/log/log.h"
#include "engine/web/http_client.h"
#include "framework/core/visitor.h"

namespace VyrGame {

LoadTextAction::~LoadTextAction() {
    StopDownload();
}

void LoadTextAction::OnStartImplement() {
    DriverManager* driver = Visitor::Driver();
    if (driver == nullptr) {
        FailCallBack("no driver to run the download");
        return;
    }
    _routineDriver = engine::Ref<DriverManager>(driver);
    _cacheRoutine = driver->StartOneRoutine(Download());
}

engine::Routine LoadTextAction::Download() {
    _request = engine::HttpClient::Main().Get(_url);
    co_await _request;
    // Nothing of this object is touched after the ending is posted: a
    // listener may have released it.
    if (_request.error().empty()) {
        _text = _request.text();
        // Clearing the handle first keeps the dispose inside FinishCallBack from stopping the very
        // routine that is making this call.
        _cacheRoutine = {};
        FinishCallBack();
    } else {
        std::string error = _request.error();
        _text.clear();
        _cacheRoutine = {};
        FailCallBack(error);
        engine::Log::Error("加载错误:" + error);
    }
}

void LoadTextAction::StopDownload() {
    if (_request.valid() && !_request.done()) _request.Cancel();
    if (_cacheRoutine) {
        if (DriverManager* driver = _routineDriver.get()) driver->StopOneRoutine(_cacheRoutine);
        _cacheRoutine = {};
    }
}

void LoadTextAction::OnDisposeHandle() {
    NodeAction::OnDisposeHandle();
    StopDownload();
}

}  // namespace VyrGame
