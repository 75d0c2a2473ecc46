// The request routines: each owns its request for as long as it runs, so stopping the routine releases it.
#include "game/services/HttpManager.h"

#include "engine/text/Format.h"

namespace ringmerge {

engine::Routine HttpManager::GetRequest(std::string url) {
    const engine::WebRequest request = engine::WebClient::Shared().Get(std::move(url));
    while (!request.IsDone())
        co_await engine::NextFrame{};
    LogFailure(request);
}

engine::Routine HttpManager::PostRequest(std::string url, std::string json) {
    const engine::WebRequest request =
        engine::WebClient::Shared().Post(std::move(url), std::move(json), {std::string(JsonContentType)});
    while (!request.IsDone())
        co_await engine::NextFrame{};
    LogFailure(request);
}

void HttpManager::LogFailure(const engine::WebRequest& request) {
    if (request.Succeeded()) return;
    LogTool::ErrLog(this,
                    engine::Format("{0} {1} failed: {2}", request.Method() == engine::WebMethod::Get ? "GET" : "POST",
                                   request.DisplayUrl(), request.Error()));
}

}  // namespace ringmerge
