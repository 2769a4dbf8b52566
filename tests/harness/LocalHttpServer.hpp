#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for download tests: fixed answers per
// path, optionally held back (to provoke time-outs) or sent without a length.
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace svc_test {

struct HttpAnswer {
    HttpAnswer(int status_ = 200, std::string body_ = {}, std::string contentType_ = "application/octet-stream",
               int holdMs_ = 0, bool sendLength_ = true)
        : status(status_), body(std::move(body_)), contentType(std::move(contentType_)), holdMs(holdMs_), sendLength(sendLength_) {}
    int status = 200;
    std::string body;
    std::string contentType = "application/octet-stream";
    int holdMs = 0;             // wait this long before answering
    bool sendLength = true;     // false: the body ends when the connection closes
    std::string location;       // a Location header, for redirects
};

class LocalHttpServer {
public:
    LocalHttpServer();
    ~LocalHttpServer();
    void set(const std::string& path, HttpAnswer answer);
    std::string url(const std::string& path) const;
    int port() const { return port_; }
    // The raw bytes of the last request received (headers and body).
    std::string lastRequest() const;
    // The paths asked for, oldest first, and how often one was asked for.
    std::vector<std::string> requested() const;
    int count(const std::string& path) const;

private:
    void acceptLoop();
    void serve(int fd);
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    std::map<std::string, HttpAnswer> answers_;
    std::string lastRequest_;
    std::vector<std::string> requested_;
    std::thread acceptor_;
    std::vector<std::thread> workers_;
};

} // namespace svc_test
