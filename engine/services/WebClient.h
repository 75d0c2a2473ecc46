// Web requests: GET and POST transfers moved on in the input phase of every frame of the current scene (on one
// libcurl multi handle natively, through the browser's fetch on the web), and the requests that own them.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/FrameHookLink.h"

namespace engine {

enum class WebMethod { Get, Post };

struct WebTransfer;

// One transfer, owned by the code that asked for it; dropping it cancels the transfer and frees it. A routine waits
// with `while (!request.IsDone()) co_await NextFrame{};` and, since the client is pumped before routines step, sees
// the result in the frame the transfer ends. A moved-from request must not be read.
class WebRequest {
public:
    WebRequest(WebRequest&& other) noexcept;
    WebRequest& operator=(WebRequest&& other) noexcept;
    ~WebRequest();

    WebMethod Method() const;
    // The address with the client's secrets masked, for log lines.
    const std::string& DisplayUrl() const;
    bool IsDone() const;
    // Done, and an answer below status 400 arrived.
    bool Succeeded() const;
    // The HTTP status of the answer; 0 while waiting or when none arrived.
    long Status() const;
    const std::string& Body() const;
    // Empty until the transfer fails; then the platform's error text (libcurl's, or the browser's), or "HTTP <status>" for an answer of 400 or more.
    const std::string& Error() const;

private:
    friend class WebClient;
    explicit WebRequest(std::unique_ptr<WebTransfer> transfer);
    std::unique_ptr<WebTransfer> transfer;
};

struct WebTimeouts {
    std::chrono::milliseconds connect{10'000};
    std::chrono::milliseconds total{30'000};
};

// Secrets added to the client (webhook tokens) are masked in every error text and display address it hands out;
// libcurl's own verbose output stays off.
class WebClient {
public:
    // The client the game's requests go through.
    static WebClient& Shared();

    WebClient();
    // Transfers still running end with an error text; their requests stay readable.
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // For requests made from now on.
    void SetTimeouts(WebTimeouts value) { timeouts = value; }
    WebTimeouts Timeouts() const { return timeouts; }
    // A text never to be shown in an error text or a display address; empty texts are ignored.
    void AddSecret(std::string secret);
    std::string Redact(std::string_view text) const;

    WebRequest Get(std::string url);
    // `body` is sent as it is; `headers` are "Name: value" lines.
    WebRequest Post(std::string url, std::string body, const std::vector<std::string>& headers);

    // Moves every transfer on and finishes those that have ended. The current scene's frame hook calls it; a host
    // without a scene may call it itself.
    void Pump();
    // Blocks until a transfer has something to do or `timeout` has passed, for a host idling between frames.
    void WaitForActivity(std::chrono::milliseconds timeout);
    size_t ActiveCount() const { return active.size(); }

private:
    friend struct WebTransfer;
    WebRequest Start(WebMethod method, std::string url, std::string body, const std::vector<std::string>& headers);
    void Remove(WebTransfer& transfer);
    // Hands the transfer to the platform's transport; false when it could not start, the transfer then ended with
    // the reason.
    bool Launch(WebTransfer& transfer, const std::string& url, const std::vector<std::string>& headers);
    // Ends every running transfer with an error, as the client shuts down.
    void EndActive();

    void* multi = nullptr;  // natively the CURLM handle (libcurl stays out of this header); unused in the browser
    WebTimeouts timeouts;
    std::vector<std::string> secrets;
    std::vector<WebTransfer*> active;
    FrameHookLink hook;
};

}  // namespace engine
