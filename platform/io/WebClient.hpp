#pragma once
// Web requests: text, pictures and multipart form posts.
//
// Every request is checked before it goes out: only http and https addresses
// are fetched (anything else ends at once as Refused). Results always arrive
// on the main thread (see WebRequest), never inside the call that started the
// request. Each request carries limits: a body over maxBytes, or a transfer
// over timeoutMs, ends it as a failure.
#include <cstddef>
#include <string>

#include "platform/io/WebForm.hpp"
#include "platform/io/WebRequest.hpp"

namespace engine {

struct WebLimits {
    size_t maxBytes = 8 * 1024 * 1024;
    long timeoutMs = 20000;
    long connectTimeoutMs = 8000;
};

class WebClient {
public:
    virtual ~WebClient() = default;
    WebRequestPtr getText(const std::string& url, WebLimits limits = {});
    // The body is decoded as PNG or JPEG before the request counts as done.
    WebRequestPtr getImage(const std::string& url, WebLimits limits = {});
    WebRequestPtr postForm(const std::string& url, const WebForm& form, WebLimits limits = {});

protected:
    // Carries out a request whose address passed the check. `form` is null
    // except for form posts.
    virtual void transfer(const WebRequestPtr& request, const WebForm* form, const WebLimits& limits) = 0;

private:
    WebRequestPtr start(const std::string& url, WebRequestKind kind, const WebForm* form, const WebLimits& limits);
};

// The client when no network client is installed: every request fails as a
// ConnectionError.
class WebOfflineClient : public WebClient {
protected:
    void transfer(const WebRequestPtr& request, const WebForm* form, const WebLimits& limits) override;
};

} // namespace engine
