#include "platform/io/WebFakeClient.hpp"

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
    if (o.result == WebResult::Success && o.body.size() > limits.maxBytes) {
        o = WebOutcome{WebResult::DataProcessingError, r.status, "The answer is larger than " + std::to_string(limits.maxBytes) + " bytes", {}, {}};
    }
    o = WebRequest::decodeIfImage(request->kind(), std::move(o));
    courier.send(alive_.guard(), [request, o = std::move(o)]() mutable { request->finish(std::move(o)); });
}

} // namespace engine
