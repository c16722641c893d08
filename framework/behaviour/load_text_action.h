#pragma once
// A task that downloads a text with a web GET through the engine's web
// client (HTTPS only, certificate and host checks, time-outs, a body cap;
// see engine/web/http_client.h). It completes with the body as TextValue(),
// or fails with the request's error text and then logs "加载错误:" plus
// that text. Ending the task early cancels the transfer.

#include <string>

#include "engine/sched/routine.h"
#include "engine/web/web_request.h"
#include "framework/behaviour/node_action.h"

namespace VyrGame {

class LoadTextAction : public NodeAction {
  public:
    explicit LoadTextAction(std::string url) : _url(std::move(url)) {}
    ~LoadTextAction() override;

    const std::string& Url() const { return _url; }
    const std::string& TextValue() const { return _text; }

  protected:
    void OnStartImplement() override;
    void OnDisposeHandle() override;

  private:
    engine::Routine Download();
    void StopDownload();

    std::string _url;
    std::string _text;
    engine::RoutineHandle _cacheRoutine;
    engine::Ref<DriverManager> _routineDriver;
    engine::WebRequest _request;
};

}  // namespace VyrGame
