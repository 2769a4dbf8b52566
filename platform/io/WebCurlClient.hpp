#pragma once
// Web requests over libcurl on one worker thread of their own.
//
// All transfers of the client run side by side on that thread (a curl multi
// handle); limits are enforced there: the total time and the connect time by
// curl, the body size as the bytes arrive (the transfer is cut off the moment
// it goes over). Redirects are followed (up to 5) only to http and https.
// Destroying the client stops its thread; requests still running end as a
// ConnectionError.
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/io/WebClient.hpp"

namespace engine {

class WebCurlClient : public WebClient {
public:
    WebCurlClient();
    ~WebCurlClient() override;
    WebCurlClient(const WebCurlClient&) = delete;
    WebCurlClient& operator=(const WebCurlClient&) = delete;

    struct Job;

protected:
    void transfer(const WebRequestPtr& request, const WebForm* form, const WebLimits& limits) override;

private:
    void run();
    std::mutex mutex_;
    std::deque<std::unique_ptr<Job>> incoming_;
    bool stopping_ = false;
    void* multi_ = nullptr;
    std::thread worker_;
};

} // namespace engine
