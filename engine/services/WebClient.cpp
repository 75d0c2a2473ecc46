// What every platform's web client shares: the requests' reads, a transfer's end, the shared client, and the masking of
// secrets.
#include "engine/services/WebClient.h"

#include <algorithm>

#include "engine/services/WebTransfer.h"
#include "engine/text/Format.h"

namespace engine {

// Runs the part of a web request that does not depend on the platform. Start builds a heap-held
// transfer, and the request owns it while the client's active list keeps only a plain pointer,
// which stays good when the request is moved. A transfer leaves that list through Remove before it
// ends or is destroyed.
WebRequest::WebRequest(std::unique_ptr<WebTransfer> started) : transfer(std::move(started)) {}
WebRequest::WebRequest(WebRequest&& other) noexcept = default;
WebRequest& WebRequest::operator=(WebRequest&& other) noexcept = default;
WebRequest::~WebRequest() = default;

WebMethod WebRequest::Method() const {
    return transfer->method;
}
const std::string& WebRequest::DisplayUrl() const {
    return transfer->displayUrl;
}
bool WebRequest::IsDone() const {
    return transfer->done;
}
// An error is also empty while the transfer runs, so done has to be tested too.
bool WebRequest::Succeeded() const {
    return transfer->done && transfer->error.empty();
}
long WebRequest::Status() const {
    return transfer->status;
}
const std::string& WebRequest::Body() const {
    return transfer->responseBody;
}
const std::string& WebRequest::Error() const {
    return transfer->error;
}

WebTransfer::WebTransfer() = default;

// The client is null once Remove has run or when the launch failed, so a transfer is never taken
// off the list twice.
WebTransfer::~WebTransfer() {
    if (client) client->Remove(*this);
}

void WebTransfer::End(std::string errorText) {
    error = std::move(errorText);
    done = true;
    transport.reset();
}

// Status 404 ends with "HTTP 404"; 204 ends with an empty error and so counts as success.
void WebTransfer::EndAnswered() {
    End(status >= 400 ? Format("HTTP {0}", status) : std::string());
}

WebRequest WebClient::Start(WebMethod method, std::string url, std::string body,
                            const std::vector<std::string>& headers) {
    auto transfer = std::make_unique<WebTransfer>();
    transfer->method = method;
    transfer->displayUrl = Redact(url);
    transfer->requestBody = std::move(body);
    // A failed launch has already ended the transfer, so it is returned without joining the active
    // list.
    if (!Launch(*transfer, url, headers)) return WebRequest(std::move(transfer));
    transfer->client = this;
    active.push_back(transfer.get());
    hook.LinkToCurrentScene(FramePhase::Input, [this](float) { Pump(); });
    return WebRequest(std::move(transfer));
}

// Remove shortens the list on each pass, which ends the loop, and clears the client pointer so
// that requests may outlive the client.
void WebClient::EndActive() {
    while (!active.empty()) {
        WebTransfer& transfer = *active.back();
        Remove(transfer);
        transfer.End("the web client shut down before the transfer ended");
    }
}

WebClient& WebClient::Shared() {
    static WebClient client;
    return client;
}

// An empty secret would match at every position and keep Redact looping forever.
void WebClient::AddSecret(std::string secret) {
    if (!secret.empty() && std::find(secrets.begin(), secrets.end(), secret) == secrets.end())
        secrets.push_back(std::move(secret));
}

// The search resumes after the three mask characters, so a secret of "*" cannot match its own
// mask.
std::string WebClient::Redact(std::string_view text) const {
    std::string out(text);
    for (const std::string& secret : secrets)
        for (size_t at = out.find(secret); at != std::string::npos; at = out.find(secret, at + 3))
            out.replace(at, secret.size(), "***");
    return out;
}

WebRequest WebClient::Get(std::string url) {
    return Start(WebMethod::Get, std::move(url), {}, {});
}

WebRequest WebClient::Post(std::string url, std::string body, const std::vector<std::string>& headers) {
    return Start(WebMethod::Post, std::move(url), std::move(body), headers);
}

}  // namespace engine
