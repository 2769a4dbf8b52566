/*
 * Tests web requests with the libcurl client, against an HTTP server inside the test process, and
 * with a scripted fake client. A call hands back a WebRequestPtr that is not done yet; the result
 * and the onDone listeners follow when the main thread drains its queue, so the tests have to pump
 * before they look. The cases cover text and image downloads, failures and limits, the exact bytes
 * of a form post, refused addresses and redirects, and the order in which the fake delivers its
 * answers.
 */
#include <gtest/gtest.h>

#include <thread>

#include "harness/LocalHttpServer.hpp"
#include "ServiceTestSupport.hpp"
#include "platform/io/ImageCodec.hpp"
#include "platform/io/WebCurlClient.hpp"
#include "platform/io/WebFakeClient.hpp"

using namespace engine;
using svc_test::pump;
using svc_test::pumpUntil;

class CurlClientTest : public svc_test::ServiceTest {
protected:
    // Declared before the client, so it is destroyed after it and is still there while the client
    // shuts down.
    svc_test::LocalHttpServer server;
    WebCurlClient client;

    // Drains the queue until the request is done. Simply blocking would not work, since completion
    // is delivered on this very thread. The pointer is handed back so that a call can be wrapped
    // directly. If time runs out, this records a failure but still returns the unfinished request.
    WebRequestPtr wait(WebRequestPtr r) {
        EXPECT_TRUE(pumpUntil([&] { return r->isDone(); })) << "request did not finish: " << r->url();
        return r;
    }
};

TEST_F(CurlClientTest, ATextDownloadArrivesOnTheMainThread) {
    server.set("/adsMore.json", {200, R"({"Version": 3, "games": []})", "application/json"});
    auto r = client.getText(server.url("/adsMore.json"));
    EXPECT_FALSE(r->isDone()) << "never done inside the call that started it";
    const auto mainThread = std::this_thread::get_id();
    std::thread::id seenOn;
    std::string seenText;
    // The answer cannot be delivered before the next drain, so registering after the request was
    // started misses nothing.
    Subscription s = r->onDone([&](const WebRequest& req) {
        seenOn = std::this_thread::get_id();
        seenText = req.text();
    });
    wait(r);
    EXPECT_TRUE(r->succeeded());
    EXPECT_EQ(r->statusCode(), 200);
    EXPECT_EQ(r->text(), R"({"Version": 3, "games": []})");
    EXPECT_EQ(seenText, r->text());
    // The transfer may use another thread, but listeners touch test or game state without locks
    // and therefore have to run here.
    EXPECT_EQ(seenOn, mainThread);
}

TEST_F(CurlClientTest, AnImageDownloadIsDecoded) {
    // Width and height differ and so do the four bytes of the colour, so a swap of either would
    // show in the checks below. Pixel (2, 1) is the last one of a 3 by 2 image.
    Image img(3, 2, 0x10203040);
    auto png = ImageCodec::encodePng(img);
    server.set("/image/icon1", {200, std::string(png.begin(), png.end()), "image/png"});
    auto r = wait(client.getImage(server.url("/image/icon1")));
    ASSERT_TRUE(r->succeeded()) << r->error();
    ASSERT_TRUE(r->image());
    EXPECT_EQ(r->image()->width(), 3);
    EXPECT_EQ(r->image()->pixel(2, 1), 0x10203040u);
}

// A server answer together with the failure it must lead to. The errorPart is looked for anywhere
// in the message, and empty limits mean the client's defaults.
struct FailureCase {
    const char* name;
    svc_test::HttpAnswer answer;
    bool image;
    WebLimits limits;
    WebResult expected;
    const char* errorPart;
};

class CurlFailures : public CurlClientTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(CurlFailures, AreReportedAsFailures) {
    const auto& c = GetParam();
    server.set("/thing", c.answer);
    auto r = wait(c.image ? client.getImage(server.url("/thing"), c.limits) : client.getText(server.url("/thing"), c.limits));
    EXPECT_FALSE(r->succeeded());
    EXPECT_EQ(r->result(), c.expected) << name(r->result()) << ": " << r->error();
    EXPECT_NE(r->error().find(c.errorPart), std::string::npos) << r->error();
    // A failed image request must not leave a partly decoded picture behind.
    if (c.image) {
        EXPECT_EQ(r->image(), nullptr);
    }
}

// Starts from the default limits and replaces only these two.
WebLimits limits(size_t maxBytes, long timeoutMs) {
    WebLimits l;
    l.maxBytes = maxBytes;
    l.timeoutMs = timeoutMs;
    return l;
}

// In the Timeout case the server waits 3000 ms while the request allows 300, and the limit of 1 <<
// 20 bytes keeps size out of it. The oversized cases send 300000 bytes against a limit of 100000.
// With a length header the excess can be known before the body; without one it shows only while
// bytes are counted, so both ways are needed. MalformedImage claims to be image/png, which must
// not matter, because the content decides.
INSTANTIATE_TEST_SUITE_P(
    Table, CurlFailures,
    ::testing::Values(
        FailureCase{"NotFound", {404, "no such file", "text/plain"}, false, {}, WebResult::ProtocolError, "HTTP 404"},
        FailureCase{"ServerError", {500, "oops", "text/plain"}, true, {}, WebResult::ProtocolError, "HTTP 500"},
        FailureCase{"Timeout", {200, "late", "text/plain", 3000}, false, limits(1 << 20, 300), WebResult::ConnectionError, "Timed out"},
        FailureCase{"OversizedWithLength", {200, std::string(300000, 'x'), "text/plain"}, false, limits(100000, 5000),
                    WebResult::DataProcessingError, "larger than 100000 bytes"},
        FailureCase{"OversizedWithoutLength", {200, std::string(300000, 'x'), "text/plain", 0, false}, false, limits(100000, 5000),
                    WebResult::DataProcessingError, "larger than 100000 bytes"},
        FailureCase{"MalformedImage", {200, "<html>not a picture</html>", "image/png"}, true, {}, WebResult::DataProcessingError,
                    "Not a PNG or JPEG"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CurlClientTest, NothingListensOnTheAddress) {
    int port = 0;
    {
        svc_test::LocalHttpServer closed; // take a free port, then let it go
        // Read while the server is alive; its destructor at the end of the block frees the port,
        // so the connection below finds nobody listening.
        port = closed.port();
    }
    auto r = wait(client.getText("http://127.0.0.1:" + std::to_string(port) + "/x"));
    EXPECT_EQ(r->result(), WebResult::ConnectionError);
    EXPECT_FALSE(r->error().empty());
}

namespace {

// What the server received of a form post: the boundary libcurl named in
// the Content-Type header and the body after the headers.
struct PostedForm {
    std::string boundary, body;
};

// Splits a raw request into boundary and body. An empty boundary tells the caller that the header
// was not found. A match behind the end of the headers is rejected, as a posted part could contain
// the same text.
PostedForm postedForm(const std::string& request) {
    // The leading line break ties the match to the start of a header line.
    static const std::string kType = "\r\nContent-Type: multipart/form-data; boundary=";
    PostedForm f;
    const size_t headersEnd = request.find("\r\n\r\n");
    const size_t type = request.find(kType);
    if (headersEnd == std::string::npos || type == std::string::npos || type > headersEnd) return f;
    const size_t from = type + kType.size();
    // The boundary runs to the end of its line. This also works for the last header, whose line
    // break is the first half of the blank line.
    f.boundary = request.substr(from, request.find("\r\n", from) - from);
    // Skips the four characters of "\r\n\r\n".
    f.body = request.substr(headersEnd + 4);
    return f;
}

} // namespace

TEST_F(CurlClientTest, FormsArePostedAsMultipart) {
    server.set("/upload", {200, "ok", "text/plain"});
    WebForm form;
    form.addField("message", "hi");
    form.addFile("image", {'P', 'N', 'G'}, "InteractiveConsole.png", "image/png");
    auto r = wait(client.postForm(server.url("/upload"), form));
    // Stops here on failure, because lastRequest() would then tell nothing about this form.
    ASSERT_TRUE(r->succeeded()) << r->error();
    std::string seen = server.lastRequest();
    EXPECT_EQ(seen.rfind("POST /upload ", 0), 0u);
    EXPECT_FALSE(postedForm(seen).boundary.empty()) << seen;
    EXPECT_NE(seen.find("filename=\"InteractiveConsole.png\""), std::string::npos);
}

TEST_F(CurlClientTest, TheFormBodyFramesEveryPartWithTheBoundary) {
    server.set("/upload", {200, "ok", "text/plain"});
    WebForm form;
    form.addField("score12", "123");
    form.addFile("image", {'a', 'b'}, "shot.png", "image/png");
    ASSERT_TRUE(wait(client.postForm(server.url("/upload"), form))->succeeded());
    const PostedForm posted = postedForm(server.lastRequest());
    const std::string& b = posted.boundary;
    ASSERT_FALSE(b.empty()) << server.lastRequest();
    // Compared byte for byte. Each part opens with "--" and the boundary, an empty line separates
    // its headers from the data, and the line break after the data belongs to the framing. The
    // last delimiter has two more dashes. A plain field carries no Content-Type line, while a file
    // does.
    std::string expected = "--" + b + "\r\nContent-Disposition: form-data; name=\"score12\"\r\n\r\n123\r\n" + "--" + b +
                           "\r\nContent-Disposition: form-data; name=\"image\"; filename=\"shot.png\"\r\nContent-Type: image/png\r\n\r\nab\r\n" +
                           "--" + b + "--\r\n";
    EXPECT_EQ(posted.body, expected);
}

TEST_F(CurlClientTest, FormNamesCannotInjectHeadersAndTheBoundaryIsNotInTheData) {
    server.set("/upload", {200, "ok", "text/plain"});
    WebForm form;
    // A quote would end the name and a line break would end the header, so that the rest would be
    // read as a header of its own.
    form.addField("a\"\r\nX-Evil: 1", "v");
    form.addFile("image", {'a'}, "shot\r\n.png", "image/png\r\nX-Evil: 2");
    std::string previous = "no boundary yet", body;
    for (int i = 0; i < 20; ++i) {
        // A copy for each round, so that "data" is added once and the number of parts stays at
        // three.
        WebForm f = form;
        f.addField("data", "--" + previous); // a part that contains the last post's boundary
        ASSERT_TRUE(wait(client.postForm(server.url("/upload"), f))->succeeded());
        const PostedForm posted = postedForm(server.lastRequest());
        ASSERT_FALSE(posted.boundary.empty()) << server.lastRequest();
        body = posted.body;
        // The delimiter occurs only where it frames parts: three times for
        // three parts, once more at the end.
        const std::string delimiter = "--" + posted.boundary;
        // Counts each place where the delimiter starts. The parts are the strange field, the image
        // and "data", so 3 openings and 1 closing make 4. If a boundary were used twice in a row,
        // the "data" part would contain it and the count would be 5.
        size_t count = 0;
        for (size_t at = body.find(delimiter); at != std::string::npos; at = body.find(delimiter, at + 1)) ++count;
        EXPECT_EQ(count, 4u);
        previous = posted.boundary;
    }
    EXPECT_EQ(body.find("\r\nX-Evil"), std::string::npos);
    // Quote, carriage return and line feed become %22, %0D and %0A; the colon and the space stay
    // as they are. The body checked here is that of the last round.
    EXPECT_NE(body.find("name=\"a%22%0D%0AX-Evil: 1\""), std::string::npos);
    EXPECT_NE(body.find("filename=\"shot%0D%0A.png\""), std::string::npos);
    // The line break at the end shows that the encoded text is still one header line.
    EXPECT_NE(body.find("Content-Type: image/png%0D%0AX-Evil: 2\r\n"), std::string::npos);
}

struct SchemeCase {
    const char* url;
};

// Has no server, because none of these requests may reach the network.
class RefusedSchemes : public svc_test::ServiceTest, public ::testing::WithParamInterface<SchemeCase> {};

TEST_P(RefusedSchemes, AreNeverFetched) {
    WebCurlClient client;
    auto r = client.getText(GetParam().url);
    // Even a refusal that is known at once is delivered through the queue, so callers see the same
    // order of events as with a real download.
    EXPECT_FALSE(r->isDone());
    // One drain is enough, as there is no transfer to wait for.
    pump();
    EXPECT_EQ(r->result(), WebResult::Refused);
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedSchemes,
                         ::testing::Values(SchemeCase{"file:///etc/passwd"}, SchemeCase{"ftp://127.0.0.1/x"},
                                           SchemeCase{"gopher://127.0.0.1/"}, SchemeCase{"market://details?id=com.example"},
                                           SchemeCase{"dict://127.0.0.1:11211/"}, SchemeCase{"/relative/path"},
                                           SchemeCase{""},
                                           // Placeholders: not even their name is looked up.
                                           SchemeCase{"https://promo.example.invalid/adsMore.json"},
                                           SchemeCase{"http://192.0.2.10/test.html"}, SchemeCase{"https://example.com/"}));

TEST_F(CurlClientTest, RedirectsAreFollowedOnlyToWebAddresses) {
    server.set("/target", {200, "arrived", "text/plain"});
    svc_test::HttpAnswer toWeb{302, "", "text/plain"};
    // Absolute, since the redirect target has to be a complete web address on the server's own
    // port.
    toWeb.location = server.url("/target");
    server.set("/moved", toWeb);
    svc_test::HttpAnswer toFile{302, "", "text/plain"};
    toFile.location = "file:///etc/hostname";
    server.set("/sneaky", toFile);

    auto good = wait(client.getText(server.url("/moved")));
    EXPECT_TRUE(good->succeeded());
    EXPECT_EQ(good->text(), "arrived");
    // The first address is a proper web address, so the check made at the start passes; the scheme
    // must be checked again for the redirect.
    auto bad = wait(client.getText(server.url("/sneaky")));
    EXPECT_FALSE(bad->succeeded());
    // Nothing of the local file may appear in the text.
    EXPECT_TRUE(bad->text().empty());
}

TEST_F(CurlClientTest, ACancelledRequestEndsAsAFailure) {
    // The long delay makes sure that the cancel comes before the answer.
    server.set("/slow", {200, "late", "text/plain", 3000});
    auto r = client.getText(server.url("/slow"));
    r->cancel();
    // A cancelled request still has to finish, so that code waiting for it is not left hanging. It
    // ends with the same result as a lost connection.
    wait(r);
    EXPECT_EQ(r->result(), WebResult::ConnectionError);
}

class FakeWebTest : public svc_test::ServiceTest {
protected:
    WebFakeClient web;
};

TEST_F(FakeWebTest, ScriptedAnswersArriveLateOrOffThreadInOrder) {
    // The fake fetches nothing, so it can answer placeholder addresses that WebCurlClient refuses.
    web.respondText("https://promo.example.invalid/a", "A");
    web.respondText("https://promo.example.invalid/b", "B");
    web.courier.setMode(FakeDelivery::Late);
    auto a = web.getText("https://promo.example.invalid/a");
    auto b = web.getText("https://promo.example.invalid/b");
    // No answer was scripted for this address, which must give an ordinary failure instead of a
    // request that never ends.
    auto missing = web.getText("https://promo.example.invalid/none");
    pump();
    EXPECT_FALSE(a->isDone());
    std::vector<std::string> order;
    Subscription sa = a->onDone([&](const WebRequest& r) { order.push_back(r.text()); });
    Subscription sb = b->onDone([&](const WebRequest& r) { order.push_back(r.text()); });
    // Changed before the release, so the held answers now go out by way of another thread and must
    // still keep their order.
    web.courier.setMode(FakeDelivery::OffThread);
    web.courier.releaseLate();
    pump();
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(missing->result(), WebResult::ProtocolError);
    // Requests without a scripted answer are counted too.
    EXPECT_EQ(web.requested().size(), 3u);
}

TEST_F(FakeWebTest, AListenerWhoseTokenIsGoneHearsNothing) {
    web.respondText("https://x.example.invalid/", "x");
    auto r = web.getText("https://x.example.invalid/");
    int calls = 0;
    {
        Subscription s = r->onDone([&](const WebRequest&) { ++calls; });
    }
    pump();
    // The request finishes whether or not somebody is still listening.
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(calls, 0);
    // A listener added after the end still hears, on the next drain.
    Subscription late = r->onDone([&](const WebRequest&) { ++calls; });
    EXPECT_EQ(calls, 0);
    pump();
    EXPECT_EQ(calls, 1);
}

TEST_F(FakeWebTest, FakeImagesAreDecodedLikeRealOnes) {
    // The bytes pass through the same kind of decoding check as a download, so garbage ends as
    // DataProcessingError and not as a successful request without a picture.
    web.respondText("https://img.example.invalid/bad", "garbage");
    web.respondBytes("https://img.example.invalid/good", ImageCodec::encodePng(Image(2, 2, 0xFF0000FF)));
    auto bad = web.getImage("https://img.example.invalid/bad");
    auto good = web.getImage("https://img.example.invalid/good");
    pump();
    EXPECT_EQ(bad->result(), WebResult::DataProcessingError);
    ASSERT_TRUE(good->succeeded());
    EXPECT_EQ(good->image()->pixel(1, 1), 0xFF0000FFu);
}

TEST_F(FakeWebTest, HeldAnswersOfABatchArriveInTheOrderTheTestPicks) {
    const std::string base = "https://img.example.invalid/";
    for (const char* n : {"a", "b", "c", "d"}) web.respondText(base + n, n);
    web.holdAnswers(true);
    std::vector<WebRequestPtr> batch;
    // Holds the tokens until the end of the test; without it each listener would be cancelled
    // right after it was added.
    std::vector<Subscription> subs;
    std::string order;
    for (const char* n : {"a", "b", "c", "d"}) {
        batch.push_back(web.getText(base + n));
        subs.push_back(batch.back()->onDone([&](const WebRequest& r) { order += r.text(); }));
    }
    pump();
    EXPECT_EQ(order, "") << "nothing arrives while held";
    EXPECT_EQ(web.pending(), (std::vector<std::string>{base + "a", base + "b", base + "c", base + "d"}));

    EXPECT_TRUE(web.complete(base + "c"));
    EXPECT_FALSE(web.complete(base + "c")) << "answered once";
    // complete() only queues the answer, so the listener runs in this drain.
    pump();
    EXPECT_EQ(order, "c");
    // Places in what is still pending (a, b, d); out of range and repeats are skipped.
    EXPECT_EQ(web.completeInOrder({2, 9, 0, 2}), 2u);
    pump();
    EXPECT_EQ(order, "cda");
    EXPECT_EQ(web.pending(), (std::vector<std::string>{base + "b"}));
    EXPECT_FALSE(batch[1]->isDone());
    // Ending the hold does not send what is already waiting: b is still pending and has to be
    // completed by hand.
    web.holdAnswers(false);
    EXPECT_TRUE(web.complete(base + "b"));
    pump();
    EXPECT_EQ(order, "cdab");
}
