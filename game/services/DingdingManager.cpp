// The webhook settings, their checks, and the text message sent on CoDelegator.
#include "game/services/DingdingManager.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/log/Log.h"
#include "engine/services/WebClient.h"
#include "game/core/CoDelegator.h"
#include "game/core/LogTool.h"
#include "game/core/TypeName.h"
#include "game/services/DingMessages.h"
#include "game/services/HttpManager.h"

namespace ringmerge {
namespace {

// Keeps one process-wide set of webhook settings and sends text messages with it. The empty
// optional means that nothing was loaded yet, which differs from settings loaded with an empty
// token. Settings fills it from the environment on first use, and both that path and a direct call
// end in Configure. SendDingText builds and logs the JSON, then starts the post as a routine if a
// token is set.
std::optional<WebhookSettings>& Stored() {
    static std::optional<WebhookSettings> settings;
    return settings;
}

std::string Environment(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    // std::getenv returns null for an unset variable, and a std::string must not be built from
    // null; unset and empty therefore read the same.
    return value ? value : "";
}

void Warn(const std::string& message) {
    LogTool::WarnLog(nullptr, message, TypeName<DingdingManager>());
}

// The token itself never goes into a message.
void CheckSettings(const WebhookSettings& settings) {
    // Without a token nothing is sent, so a missing address needs no warning.
    if (settings.token.empty()) return;
    if (settings.sendUrl.empty())
        Warn(std::string("The webhook token is set but ") + std::string(DingdingManager::UrlVariable) +
             " is empty; set it to the robot's send address ending in \"access_token=\"");
    // The parameter is unsigned char because std::isxdigit is undefined for the negative values a
    // plain char may hold.
    const bool hex = std::all_of(settings.token.begin(), settings.token.end(),
                                 [](unsigned char c) { return std::isxdigit(c) != 0; });
    // A bad shape only warns; Configure still stores the settings and sending stays on.
    if (settings.token.size() != 64 || !hex)
        Warn("The webhook token in " + std::string(DingdingManager::TokenVariable) +
             " is not 64 hexadecimal characters; copy the robot's access token as it is shown");
}

}  // namespace

const WebhookSettings& DingdingManager::Settings() {
    if (!Stored()) LoadSettingsFromEnvironment();
    return *Stored();
}

void DingdingManager::LoadSettingsFromEnvironment() {
    Configure({Environment(UrlVariable), Environment(TokenVariable)});
}

void DingdingManager::Configure(WebhookSettings settings) {
    // The token is registered for masking before the settings become visible to senders, and the
    // move comes last because both calls above it still read them.
    engine::WebClient::Shared().AddSecret(settings.token);
    CheckSettings(settings);
    Stored() = std::move(settings);
}

bool DingdingManager::CheckUrl() {
    return Settings().token.empty();
}

void DingdingManager::SendDingText(std::string_view context) {
    DingText message;
    message.msgtype = DingSendTypeName(DingSendType::text);
    message.text.content = context;
    // With the replace handler, invalid UTF-8 in the context becomes the replacement character;
    // the default handler would throw.
    const std::string json =
        nlohmann::ordered_json(message).dump(4, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    engine::Log::Info(LogTool::LogMessage("发送dingding消息:" + json, TypeName<DingdingManager>()));
    if (CheckUrl()) return;
    CoDelegator::StartRoutine(HttpManager::Instance().PostRequest(Settings().sendUrl + Settings().token, json));
}

}  // namespace ringmerge
