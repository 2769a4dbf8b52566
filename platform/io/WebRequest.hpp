#pragma once
// One web request and, once it is done, its result.
//
// A request is made by a WebClient and runs off the main thread; its result
// is handed to the main thread (MainThread) and only then does isDone()
// become true and the onDone callbacks run, so a routine that waits on
// isDone() and a callback see the same thing. Read it on the main thread.
//
// succeeded() is the one test callers need: a connection failure, an HTTP
// error status, a refused address, a body over the size limit or a picture
// that does not decode are all failures, each with an error text.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/io/Image.hpp"
#include "platform/services/ListenerSet.hpp"

namespace engine {

enum class WebResult {
    InProgress,
    Success,
    ConnectionError,     // no answer: unreachable, refused, timed out, cancelled
    ProtocolError,       // the server answered with an error status
    DataProcessingError, // the answer was too large or could not be decoded
    Refused,             // the address was not allowed (not http or https)
};
const char* name(WebResult r);

enum class WebRequestKind { Text, Image, Form };

struct WebOutcome {
    WebResult result = WebResult::ConnectionError;
    long status = 0;
    std::string error;
    std::vector<uint8_t> body;
    std::shared_ptr<const Image> image;
};

class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    // Made by clients with std::make_shared.
    WebRequest(std::string url, WebRequestKind kind) : url_(std::move(url)), kind_(kind) {}

    const std::string& url() const { return url_; }
    WebRequestKind kind() const { return kind_; }
    bool isDone() const { return done_; }
    WebResult result() const { return done_ ? outcome_.result : WebResult::InProgress; }
    bool succeeded() const { return result() == WebResult::Success; }
    long statusCode() const { return outcome_.status; }
    const std::string& error() const { return outcome_.error; }
    const std::vector<uint8_t>& body() const { return outcome_.body; }
    std::string text() const { return std::string(outcome_.body.begin(), outcome_.body.end()); }
    // The decoded picture of an image request that succeeded, else null.
    std::shared_ptr<const Image> image() const { return outcome_.image; }

    // Runs on the main thread once the request is done (at once, on the next
    // drain, if it already is).
    Subscription onDone(std::function<void(const WebRequest&)> callback);
    // Asks the client to stop; the request then ends as a ConnectionError.
    void cancel() { cancelled_ = true; }
    bool cancelRequested() const { return cancelled_; }

    // For clients: records the outcome on the main thread and tells listeners.
    void finish(WebOutcome outcome);
    // For clients: queues finish(outcome) for the main thread; any thread.
    static void deliver(const std::shared_ptr<WebRequest>& request, WebOutcome outcome);
    // For clients: an image request's outcome with its body decoded (a body
    // that does not decode turns the outcome into a DataProcessingError).
    static WebOutcome decodeIfImage(WebRequestKind kind, WebOutcome outcome);

private:
    std::string url_;
    WebRequestKind kind_;
    bool done_ = false;
    std::atomic<bool> cancelled_{false};
    WebOutcome outcome_;
    ListenerSet<std::function<void(const WebRequest&)>> listeners_;
};

using WebRequestPtr = std::shared_ptr<WebRequest>;

} // namespace engine
