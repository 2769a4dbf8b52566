#pragma once
// A scripted web client for tests: a table from address to answer, with the
// answers travelling through a courier (at once, late, or from another
// thread). Addresses not in the table answer 404. Image answers are decoded
// like real ones, so a malformed picture fails the same way.
//
// With holdAnswers(true) every answer waits until the test completes its
// request, so the requests of one batch can be answered in any order: by
// address, or by their places in pending() (the order they were made in).
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/io/WebClient.hpp"
#include "platform/services/FakeCourier.hpp"

namespace engine {

struct FakeWebResponse {
    WebResult result = WebResult::Success;
    long status = 200;
    std::string body;
    std::string error;
};

class WebFakeClient : public WebClient {
public:
    WebFakeClient();
    FakeCourier courier;

    void respond(const std::string& url, FakeWebResponse response);
    void respondText(const std::string& url, const std::string& body);
    void respondBytes(const std::string& url, const std::vector<uint8_t>& body);
    void fail(const std::string& url, WebResult result, const std::string& error, long status = 0);

    std::vector<std::string> requested() const;

    void holdAnswers(bool hold);
    // The addresses of the requests waiting for their answer, oldest first.
    std::vector<std::string> pending() const;
    // Sends the answer of the oldest waiting request for `url`; false when none waits.
    bool complete(const std::string& url);
    // Sends the answers of the waiting requests at these places of pending(),
    // in this order (places out of range or named twice are skipped). The
    // rest keep waiting. Returns how many were sent.
    size_t completeInOrder(const std::vector<size_t>& places);
    // The parts of the last form posted (empty when none).
    std::vector<WebFormPart> lastFormParts() const;

protected:
    void transfer(const WebRequestPtr& request, const WebForm* form, const WebLimits& limits) override;

private:
    mutable std::mutex mutex_;
    std::map<std::string, FakeWebResponse> table_;
    std::vector<std::string> requested_;
    std::vector<WebFormPart> lastForm_;
    struct Held {
        WebRequestPtr request;
        WebOutcome outcome;
    };
    bool hold_ = false;
    std::vector<Held> held_;
    void send(const WebRequestPtr& request, WebOutcome outcome);
    Subscription alive_;
};

} // namespace engine
