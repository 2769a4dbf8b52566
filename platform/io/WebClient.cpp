/*
 * Brings the three kinds of request onto one path: each public call goes through start, which
 * makes the request object, checks the address, and then either delivers a Refused outcome or
 * hands the request to the virtual transfer of the client in use.
 */
#include "platform/io/WebClient.hpp"

#include "platform/services/UrlPolicy.hpp"

namespace engine {

WebRequestPtr WebClient::getText(const std::string& url, WebLimits limits) {
    return start(url, WebRequestKind::Text, nullptr, limits);
}

WebRequestPtr WebClient::getImage(const std::string& url, WebLimits limits) {
    return start(url, WebRequestKind::Image, nullptr, limits);
}

WebRequestPtr WebClient::postForm(const std::string& url, const WebForm& form, WebLimits limits) {
    return start(url, WebRequestKind::Form, &form, limits);
}

WebRequestPtr WebClient::start(const std::string& url, WebRequestKind kind, const WebForm* form, const WebLimits& limits) {
    auto request = std::make_shared<WebRequest>(url, kind);
    // A refused address still yields a request object, never null, and its outcome takes the same
    // deliver route, so callers need no separate error path.
    if (!UrlPolicy::isWebUrl(url)) {
        WebOutcome refused;
        refused.result = WebResult::Refused;
        refused.error = "Only http and https addresses are fetched: \"" + url + "\"";
        WebRequest::deliver(request, std::move(refused));
        return request;
    }
    transfer(request, form, limits);
    return request;
}

void WebOfflineClient::transfer(const WebRequestPtr& request, const WebForm*, const WebLimits&) {
    WebOutcome o;
    o.result = WebResult::ConnectionError;
    o.error = "No network client is installed";
    WebRequest::deliver(request, std::move(o));
}

} // namespace engine
