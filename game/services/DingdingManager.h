// Posts text messages to a group-chat robot webhook through HttpManager, and holds the webhook settings.
#pragma once

#include <string>
#include <string_view>

namespace ringmerge {

struct WebhookSettings {
    std::string sendUrl;  // the robot's send address, ending in "access_token="
    std::string token;    // the robot's access token, 64 hexadecimal characters
};

// The address and the token come from RINGMERGE_WEBHOOK_URL and RINGMERGE_WEBHOOK_TOKEN, empty by default; an empty
// token switches sending off. The token is a secret: it is masked in every error text and never logged.
class DingdingManager {
public:
    static constexpr std::string_view UrlVariable = "RINGMERGE_WEBHOOK_URL";
    static constexpr std::string_view TokenVariable = "RINGMERGE_WEBHOOK_TOKEN";

    // The settings in use; read from the environment on first use unless configured before.
    static const WebhookSettings& Settings();
    // Reads the two variables again.
    static void LoadSettingsFromEnvironment();
    // Settings given by the host or a test instead of the environment.
    static void Configure(WebhookSettings settings);

    // True when no token is set, that is when sending is off.
    static bool CheckUrl();
    // Logs the text message and, when a token is set, posts it without waiting for the answer.
    static void SendDingText(std::string_view context);
};

}  // namespace ringmerge
