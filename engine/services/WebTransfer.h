// One web transfer as its request reads it; the platform's client (libcurl natively, the browser's fetch on the web)
// fills it in and keeps its own handles in the transport.
#pragma once

#include <memory>
#include <string>

#include "engine/services/WebClient.h"

namespace engine {

// The platform's handles of a running transfer, and their release (defined beside them).
struct WebTransport;
struct WebTransportRelease {
    void operator()(WebTransport* transport) const;
};

struct WebTransfer {
    WebClient* client = nullptr;  // set while the transfer runs on the client
    std::unique_ptr<WebTransport, WebTransportRelease> transport;
    WebMethod method = WebMethod::Get;
    std::string displayUrl;
    std::string requestBody;
    std::string responseBody;
    std::string error;
    long status = 0;
    bool done = false;

    WebTransfer();
    WebTransfer(const WebTransfer&) = delete;
    WebTransfer& operator=(const WebTransfer&) = delete;
    // Leaves the client first when still running.
    ~WebTransfer();

    // Marks the transfer done with `errorText` (empty for success) and releases its handles.
    void End(std::string errorText);
    // Marks an answered transfer done: an error "HTTP <status>" from status 400 up, as every platform reports it.
    void EndAnswered();
};

}  // namespace engine
