// One HTTP GET or POST as a stepped routine that the caller starts on CoDelegator. A failure is logged with its error
// text and otherwise ignored; there is no retry. Dropping the routine cancels the request.
#pragma once

#include <string>
#include <string_view>

#include "engine/routine/Routine.h"
#include "engine/services/WebClient.h"
#include "game/core/LogTool.h"
#include "game/core/Singleton.h"

namespace ringmerge {

class HttpManager : public Singleton<HttpManager>, public ILogInterface {
public:
    static constexpr std::string_view JsonContentType = "Content-Type: application/json;charset=utf-8";

    engine::Routine GetRequest(std::string url);
    // `json` is sent as its UTF-8 bytes, as they are.
    engine::Routine PostRequest(std::string url, std::string json);

private:
    friend class Singleton<HttpManager>;
    HttpManager() = default;

    void LogFailure(const engine::WebRequest& request);
};

}  // namespace ringmerge
