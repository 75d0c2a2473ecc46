// The native web client: transfers on libcurl's multi interface, each transport on the heap because libcurl keeps
// pointers into it; a transfer leaves the multi handle when it ends, when its request is dropped, or when the client
// goes.
#include <curl/curl.h>

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/services/WebClient.h"
#include "engine/services/WebTransfer.h"
#include "engine/text/Format.h"

namespace engine {

// Runs HTTP transfers without blocking the caller. Launch sets up an easy handle for a transfer
// and adds it to the multi handle; Pump, which has to be called repeatedly, moves the data and
// hands each finished transfer its outcome. The transport owns what libcurl points into, so its
// destructor cleans up the easy handle before freeing the header list.
struct WebTransport {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    WebTransport() = default;
    WebTransport(const WebTransport&) = delete;
    WebTransport& operator=(const WebTransport&) = delete;
    ~WebTransport() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

void WebTransportRelease::operator()(WebTransport* transport) const {
    delete transport;
}

namespace {

CURLM* Multi(void* handle) {
    return static_cast<CURLM*>(handle);
}

// libcurl calls this once per chunk, so the body grows piece by piece. Returning any other count
// than it was given would abort the transfer.
size_t AppendBody(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

void AppendHeader(curl_slist*& list, const char* header) {
    // On failure curl_slist_append returns null and leaves the old list intact; assigning that
    // null would leak the list.
    if (curl_slist* grown = curl_slist_append(list, header)) list = grown;
}

void* CreateMulti() {
    // Initialised once per process, and the result is remembered: after a failure each later
    // client gets a null multi handle as well.
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (initialised != CURLE_OK) {
        Log::Error(
            Format("Web requests are off: libcurl could not be initialised ({0})", curl_easy_strerror(initialised)));
        return nullptr;
    }
    return curl_multi_init();
}

}  // namespace

WebClient::WebClient() : multi(CreateMulti()) {}

WebClient::~WebClient() {
    // Must come before the cleanup, as libcurl wants easy handles removed from a multi handle
    // before it is freed.
    EndActive();
    if (multi) curl_multi_cleanup(Multi(multi));
}

// Returns false after ending the transfer with an error, so the caller needs no report of its own.
bool WebClient::Launch(WebTransfer& transfer, const std::string& url, const std::vector<std::string>& headers) {
    CURL* easy = multi ? curl_easy_init() : nullptr;
    if (!easy) {
        transfer.End("libcurl could not start a transfer; web requests are unavailable");
        return false;
    }
    transfer.transport.reset(new WebTransport());
    WebTransport& transport = *transfer.transport;
    // From here the transport owns the handle, which covers the failure return below too.
    transport.easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_VERBOSE, 0L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transport.errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer.responseBody);
    // Pump gets the transfer back through this pointer, so the transfer must stay at its address
    // while it is active.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts.connect.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeouts.total.count()));
    for (const std::string& header : headers)
        AppendHeader(transport.headers, header.c_str());
    if (transfer.method == WebMethod::Post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // libcurl does not copy this body; it must stay unchanged until the transfer ends. The
        // explicit size lets it contain zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.requestBody.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.requestBody.size()));
        // Otherwise libcurl may hold a larger body back for a "100 Continue" that plain servers never send.
        AppendHeader(transport.headers, "Expect:");
    }
    // Set after the last append, because the list has no head until its first header is added.
    if (transport.headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transport.headers);
    if (const CURLMcode added = curl_multi_add_handle(Multi(multi), easy); added != CURLM_OK) {
        transfer.End(Format("libcurl refused the transfer ({0})", curl_multi_strerror(added)));
        return false;
    }
    return true;
}

// The transfer must be in active, or the erase is undefined. The transport is not freed here, so
// Pump can still read its error buffer afterwards.
void WebClient::Remove(WebTransfer& transfer) {
    curl_multi_remove_handle(Multi(multi), transfer.transport->easy);
    active.erase(std::find(active.begin(), active.end(), &transfer));
    transfer.client = nullptr;
}

void WebClient::Pump() {
    if (active.empty()) return;
    int running = 0;
    curl_multi_perform(Multi(multi), &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(multi), &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        // The message does not outlive the removal of its handle.
        CURL* easy = message->easy_handle;
        const CURLcode result = message->data.result;
        WebTransfer* transfer = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &transfer);
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &transfer->status);
        Remove(*transfer);
        const char* errorBuffer = transfer->transport->errorBuffer;
        // Only transport failures count as errors: a 404 is CURLE_OK here and goes to EndAnswered
        // with its status. The error buffer may be empty, in which case the general text for the
        // code is used.
        if (result != CURLE_OK)
            transfer->End(Redact(errorBuffer[0] ? errorBuffer : curl_easy_strerror(result)));
        else
            transfer->EndAnswered();
    }
}

// Only waits, until a socket is ready or the time is up; Pump must still be called to move data.
// Without a multi handle it returns at once.
void WebClient::WaitForActivity(std::chrono::milliseconds timeout) {
    if (multi) curl_multi_poll(Multi(multi), nullptr, 0, static_cast<int>(timeout.count()), nullptr);
}

}  // namespace engine
