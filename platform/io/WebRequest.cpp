/*
 * Carries an outcome from the thread that produced it to listeners on the main thread. deliver()
 * queues finish(), which stores the outcome, marks the request done and calls the listeners;
 * onDone() on a finished request posts its callback instead of calling it inside the caller.
 * decodeIfImage() works on an outcome value alone, so it can run before delivery.
 */
#include "platform/io/WebRequest.hpp"

#include "platform/core/MainThread.hpp"
#include "platform/io/ImageCodec.hpp"

namespace engine {

const char* name(WebResult r) {
    switch (r) {
    case WebResult::InProgress: return "InProgress";
    case WebResult::Success: return "Success";
    case WebResult::ConnectionError: return "ConnectionError";
    case WebResult::ProtocolError: return "ProtocolError";
    case WebResult::DataProcessingError: return "DataProcessingError";
    case WebResult::Refused: return "Refused";
    }
    return "Unknown";
}

Subscription WebRequest::onDone(std::function<void(const WebRequest&)> callback) {
    if (!done_) return listeners_.add(std::move(callback));
    Subscription token = Subscription::make();
    // Keep the request alive until the late listener has seen it.
    token.guard().post([self = shared_from_this(), callback = std::move(callback)] {
        if (callback) callback(*self);
    });
    return token;
}

void WebRequest::finish(WebOutcome outcome) {
    // The first outcome wins; a later one is dropped, so listeners are not told twice.
    if (done_) return;
    outcome_ = std::move(outcome);
    done_ = true;
    // Listeners get the result in the same drain, after isDone() turned true.
    listeners_.visit([this](const SubscriptionGuard& guard, const std::function<void(const WebRequest&)>& l) {
        if (guard.alive() && l) l(*this);
    });
}

void WebRequest::deliver(const std::shared_ptr<WebRequest>& request, WebOutcome outcome) {
    // The captured pointer keeps the request alive while it is queued.
    MainThread::post([request, outcome = std::move(outcome)]() mutable { request->finish(std::move(outcome)); });
}

WebOutcome WebRequest::decodeIfImage(WebRequestKind kind, WebOutcome outcome) {
    // Failures pass through, so the body of a 404 is not decoded. A picture that fails to decode
    // keeps its status, for example 200; only the result and error change.
    if (kind != WebRequestKind::Image || outcome.result != WebResult::Success) return outcome;
    std::string error;
    auto image = ImageCodec::decode(outcome.body, &error);
    if (!image) {
        outcome.result = WebResult::DataProcessingError;
        outcome.error = error;
        return outcome;
    }
    outcome.image = std::make_shared<const Image>(std::move(*image));
    return outcome;
}

} // namespace engine
