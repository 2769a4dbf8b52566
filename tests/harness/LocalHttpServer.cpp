/*
 * Serves canned answers over a loopback socket so that downloads can be tested without a network.
 * One thread accepts connections and gives each its own worker, which reads a request, records it,
 * looks its path up and replies, then closes. The answers and the request records are shared with
 * the test's thread under one mutex; the stop flag ends the loops and cuts held answers short.
 */
#include "harness/LocalHttpServer.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace svc_test {

LocalHttpServer::LocalHttpServer() {
    listenFd_ = socket(AF_INET, SOCK_STREAM, 0);
    if (listenFd_ < 0) throw std::runtime_error("socket");
    int yes = 1;
    setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back below.
    addr.sin_port = 0;
    if (bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listenFd_, 16) != 0)
        throw std::runtime_error("bind/listen");
    socklen_t len = sizeof addr;
    getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, because the loop uses the listening socket at once.
    acceptor_ = std::thread([this] { acceptLoop(); });
}

LocalHttpServer::~LocalHttpServer() {
    {
        // Set under the mutex so that a worker cannot check the flag, miss the notification and
        // then sleep out its whole hold.
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    stopped_.notify_all();
    // The acceptor is joined first: it alone adds to workers_, so the list no longer changes while
    // the workers are joined.
    acceptor_.join();
    for (auto& w : workers_) w.join();
    close(listenFd_);
}

void LocalHttpServer::set(const std::string& path, HttpAnswer answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    answers_[path] = std::move(answer);
}

std::vector<std::string> LocalHttpServer::requested() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requested_;
}

int LocalHttpServer::count(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    int n = 0;
    for (const std::string& p : requested_) n += p == path;
    return n;
}

std::string LocalHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string LocalHttpServer::lastRequest() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lastRequest_;
}

void LocalHttpServer::acceptLoop() {
    while (!stop_) {
        pollfd p{listenFd_, POLLIN, 0};
        // Waits at most 20 ms at a time, so that stop_ is noticed soon even when nobody connects.
        if (poll(&p, 1, 20) <= 0) continue;
        int fd = accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        workers_.emplace_back([this, fd] { serve(fd); });
    }
}

void LocalHttpServer::serve(int fd) {
    std::string request;
    char buf[4096];
    // Read the headers, then as much body as Content-Length announces.
    size_t headerEnd = std::string::npos;
    size_t want = 0;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        // A client silent for 2 seconds ends the reading, and whatever has arrived is answered.
        if (poll(&p, 1, 2000) <= 0) break;
        ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        request.append(buf, size_t(n));
        if (headerEnd == std::string::npos) {
            headerEnd = request.find("\r\n\r\n");
            if (headerEnd != std::string::npos) {
                auto cl = request.find("Content-Length: ");
                // 16 is the length of "Content-Length: ", and stoul stops at the line's end.
                // Without the header, want stays 0 and the request ends at the blank line.
                if (cl != std::string::npos && cl < headerEnd) want = std::stoul(request.substr(cl + 16));
            }
        }
        // The 4 counts the blank line's bytes: with headerEnd at 100 and a body of 5, the request
        // is whole at 109 bytes.
        if (headerEnd != std::string::npos && request.size() >= headerEnd + 4 + want) break;
    }
    std::string path = "/";
    // The path lies between the first two spaces: "GET /a.bin HTTP/1.1" gives "/a.bin".
    auto sp1 = request.find(' ');
    auto sp2 = request.find(' ', sp1 + 1);
    if (sp1 != std::string::npos && sp2 != std::string::npos) path = request.substr(sp1 + 1, sp2 - sp1 - 1);

    HttpAnswer answer{404, "not found", "text/plain"};
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // Recorded before any hold, so a test can see the request while its answer is still held
        // back.
        lastRequest_ = request;
        requested_.push_back(path);
        auto it = answers_.find(path);
        if (it != answers_.end()) answer = it->second;
        if (answer.holdMs > 0) {
            // The wait releases the mutex, so other requests and the test go on meanwhile. The
            // answer is a copy, which a later set() does not touch.
            stopped_.wait_for(lock, std::chrono::milliseconds(answer.holdMs), [this] { return stop_.load(); });
        }
    }
    std::string head = "HTTP/1.1 " + std::to_string(answer.status) + (answer.status < 400 ? " OK" : " Error") + "\r\n";
    head += "Content-Type: " + answer.contentType + "\r\n";
    if (!answer.location.empty()) head += "Location: " + answer.location + "\r\n";
    if (answer.sendLength) head += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    std::string all = head + answer.body;
    size_t sent = 0;
    while (sent < all.size() && !stop_) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that
        // has hung up into an error instead of a SIGPIPE that would end the test process.
        ssize_t n = send(fd, all.data() + sent, all.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += size_t(n);
    }
    close(fd);
}

} // namespace svc_test
