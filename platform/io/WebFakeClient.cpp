/*
 * Answers web requests from a table of prepared responses, without any network. transfer records
 * the request, builds its outcome at once and either sends it or, while answers are held, queues
 * it until complete or completeInOrder lets it go. One mutex guards the table, the records and the
 * queue; outcomes are sent after it is released, so the courier is not called with the lock held.
 */
#include "platform/io/WebFakeClient.hpp"

#include <algorithm>

namespace engine {

WebFakeClient::WebFakeClient() : alive_(Subscription::make()) {}

void WebFakeClient::respond(const std::string& url, FakeWebResponse response) {
    std::lock_guard<std::mutex> lock(mutex_);
    table_[url] = std::move(response);
}

void WebFakeClient::respondText(const std::string& url, const std::string& body) { respond(url, {WebResult::Success, 200, body, {}}); }

void WebFakeClient::respondBytes(const std::string& url, const std::vector<uint8_t>& body) {
    respond(url, {WebResult::Success, 200, std::string(body.begin(), body.end()), {}});
}

void WebFakeClient::fail(const std::string& url, WebResult result, const std::string& error, long status) {
    respond(url, {result, status, {}, error});
}

std::vector<std::string> WebFakeClient::requested() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requested_;
}

std::vector<WebFormPart> WebFakeClient::lastFormParts() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lastForm_;
}

void WebFakeClient::transfer(const WebRequestPtr& request, const WebForm* form, const WebLimits& limits) {
    // An address with no prepared response answers as a 404.
    FakeWebResponse r{WebResult::ProtocolError, 404, {}, "HTTP 404"};
    {
        std::lock_guard<std::mutex> lock(mutex_);
        requested_.push_back(request->url());
        if (form) lastForm_ = form->parts();
        auto it = table_.find(request->url());
        if (it != table_.end()) r = it->second;
    }
    WebOutcome o;
    o.result = r.result;
    o.status = r.status;
    o.error = r.error;
    o.body.assign(r.body.begin(), r.body.end());
    // Only a successful body is measured against the limit. With maxBytes at 5, "abcde" passes and
    // "abcdef" becomes a DataProcessingError that keeps the prepared status.
    if (o.result == WebResult::Success && o.body.size() > limits.maxBytes) {
        o = WebOutcome{WebResult::DataProcessingError, r.status, "The answer is larger than " + std::to_string(limits.maxBytes) + " bytes", {}, {}};
    }
    o = WebRequest::decodeIfImage(request->kind(), std::move(o));
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (hold_) {
            // The finished outcome is what waits, so a later respond for the same address does not
            // change it.
            held_.push_back({request, std::move(o)});
            return;
        }
    }
    send(request, std::move(o));
}

void WebFakeClient::send(const WebRequestPtr& request, WebOutcome outcome) {
    courier.send(alive_.guard(), [request, o = std::move(outcome)]() mutable { request->finish(std::move(o)); });
}

void WebFakeClient::holdAnswers(bool hold) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Turning holding off does not release what is already held; those answers still wait for
    // complete or completeInOrder.
    hold_ = hold;
}

std::vector<std::string> WebFakeClient::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> urls;
    for (const Held& h : held_) urls.push_back(h.request->url());
    return urls;
}

bool WebFakeClient::complete(const std::string& url) {
    Held taken;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Of several held requests for one address, the oldest goes first.
        auto it = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.request->url() == url; });
        if (it == held_.end()) return false;
        taken = std::move(*it);
        held_.erase(it);
    }
    send(taken.request, std::move(taken.outcome));
    return true;
}

// Places index the queue as it stands at the call. Repeated places and those past the end are
// skipped: with A, B and C held, {2, 0, 2, 9} sends C, then A, leaves B held and returns 2.
size_t WebFakeClient::completeInOrder(const std::vector<size_t>& places) {
    std::vector<Held> chosen;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<bool> taken(held_.size(), false);
        for (size_t p : places)
            if (p < held_.size() && !taken[p]) {
                taken[p] = true;
                chosen.push_back(held_[p]);
            }
        std::vector<Held> rest;
        for (size_t i = 0; i < held_.size(); ++i)
            if (!taken[i]) rest.push_back(std::move(held_[i]));
        held_ = std::move(rest);
    }
    for (Held& h : chosen) send(h.request, std::move(h.outcome));
    return chosen.size();
}

} // namespace engine
