// The browser's web client: each transfer is one emscripten fetch (an XMLHttpRequest of the page). The browser calls
// back between frames; the client's pump hands the ended transfers over in the frame's input phase, as natively.
#include <emscripten/fetch.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "engine/services/WebClient.h"
#include "engine/services/WebTransfer.h"
#include "engine/text/Format.h"

namespace engine {

struct WebTransport {
    emscripten_fetch_t* fetch = nullptr;
    // Header names and values, and the null-ended list of pointers to them the fetch reads.
    std::vector<std::string> headerTexts;
    std::vector<const char*> headers;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    // Set by the browser's callback; the pump ends the transfer with it.
    bool ended = false;
    std::string failure;

    WebTransport() = default;
    WebTransport(const WebTransport&) = delete;
    WebTransport& operator=(const WebTransport&) = delete;
    // Closing a running fetch aborts it and calls its error callback at once, which finds no transfer to fill.
    ~WebTransport() {
        if (!fetch) return;
        fetch->userData = nullptr;
        emscripten_fetch_close(fetch);
    }
};

void WebTransportRelease::operator()(WebTransport* transport) const {
    delete transport;
}

namespace {

WebTransfer* TransferOf(emscripten_fetch_t* fetch) {
    return static_cast<WebTransfer*>(fetch->userData);
}

void Answered(emscripten_fetch_t* fetch) {
    WebTransfer* transfer = TransferOf(fetch);
    if (!transfer) return;
    transfer->status = fetch->status;
    transfer->responseBody.assign(fetch->data ? fetch->data : "", static_cast<size_t>(fetch->numBytes));
    transfer->transport->ended = true;
}

// The fetch reports every answer outside 200..299 as an error; any answer counts as one, as with libcurl. No answer
// at all (status 0) is a failure the browser does not explain to the page: named by whether the time ran out.
void Failed(emscripten_fetch_t* fetch) {
    WebTransfer* transfer = TransferOf(fetch);
    if (!transfer) return;
    if (fetch->status > 0) {
        Answered(fetch);
        return;
    }
    WebTransport& transport = *transfer->transport;
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                              transport.started);
    const auto limit = std::chrono::milliseconds(fetch->__attributes.timeoutMSecs);
    transport.failure = limit.count() > 0 && waited >= limit
                            ? Format("Operation timed out after {0} milliseconds", waited.count())
                            : std::string("the browser could not reach the address (no connection, refused, or not "
                                          "allowed from this page)");
    transport.ended = true;
}

}  // namespace

WebClient::WebClient() = default;

WebClient::~WebClient() {
    EndActive();
}

// Headers "Name: value" go as a name and a value; a line without a colon is left out, as libcurl leaves it.
bool WebClient::Launch(WebTransfer& transfer, const std::string& url, const std::vector<std::string>& headers) {
    transfer.transport.reset(new WebTransport());
    WebTransport& transport = *transfer.transport;
    for (const std::string& header : headers) {
        const size_t colon = header.find(':');
        if (colon == std::string::npos || colon == 0) continue;
        const size_t value = header.find_first_not_of(' ', colon + 1);
        transport.headerTexts.push_back(header.substr(0, colon));
        transport.headerTexts.push_back(value == std::string::npos ? std::string() : header.substr(value));
    }
    for (const std::string& text : transport.headerTexts)
        transport.headers.push_back(text.c_str());
    transport.headers.push_back(nullptr);

    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, transfer.method == WebMethod::Post ? "POST" : "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.onsuccess = Answered;
    attributes.onerror = Failed;
    attributes.userData = &transfer;
    attributes.timeoutMSecs = static_cast<uint32_t>(timeouts.total.count());
    attributes.requestHeaders = transport.headers.data();
    if (transfer.method == WebMethod::Post) {
        attributes.requestData = transfer.requestBody.data();
        attributes.requestDataSize = transfer.requestBody.size();
    }
    transport.fetch = emscripten_fetch(&attributes, url.c_str());
    if (!transport.fetch) {
        transfer.End("the browser could not start the transfer; web requests are unavailable");
        return false;
    }
    return true;
}

void WebClient::Remove(WebTransfer& transfer) {
    active.erase(std::find(active.begin(), active.end(), &transfer));
    transfer.client = nullptr;
}

void WebClient::Pump() {
    for (size_t at = active.size(); at-- > 0;) {
        WebTransfer& transfer = *active[at];
        if (!transfer.transport->ended) continue;
        std::string failure = Redact(transfer.transport->failure);
        Remove(transfer);
        if (!failure.empty())
            transfer.End(std::move(failure));
        else
            transfer.EndAnswered();
    }
}

// The browser delivers its callbacks only between frames, so there is nothing to wait for inside one.
void WebClient::WaitForActivity(std::chrono::milliseconds) {}

}  // namespace engine
