#include "services/promo/PromoDownload.hpp"

#include <atomic>
#include <chrono>
#include <future>

#include "platform/io/ImageCodec.hpp"
#include "platform/services/Services.hpp"
#include "services/promo/PromoFeed.hpp"

namespace game::promo {

namespace {

std::function<double()>& downloadClock() {
    static std::function<double()> clock;
    return clock;
}

std::atomic<int> decoding{0};

double now() { return downloadClock() ? downloadClock()() : engine::Services::steadySeconds(); }

// The picture of `bytes` decoded, then prepared when asked, into `out`:
// touches nothing but its arguments, as it runs away from the main thread.
void decodeInto(const std::vector<uint8_t>& bytes, const PreparePicture& prepare, DownloadResult& out) {
    auto decoded = decodePicture(bytes, out.error);
    if (!decoded) return;
    if (!prepare) {
        out.picture = std::make_shared<const engine::Image>(std::move(*decoded));
        out.ok = true;
        return;
    }
    out.prepared = prepare(*decoded, out.error);
    out.ok = !out.prepared.empty();
}

engine::Routine awaitRequest(engine::WebRequestPtr request, bool picture, PreparePicture prepare, std::shared_ptr<DownloadResult> out) {
    // The network keeps the wall's time, not the game's: a headless run's
    // frames pass far faster than seconds do.
    const double deadline = now() + kDownloadSeconds;
    // A named awaitable: the compiler keeps temporaries of a co_await
    // expression badly, and this one holds the request.
    const engine::WebRequest* pending = request.get();
    engine::WaitUntil answered([pending, deadline] {
        return pending->isDone() || now() >= deadline;
    });
    co_await answered;
    if (!request->isDone()) {
        request->cancel();
        out->error = "no answer within " + std::to_string(int(kDownloadSeconds)) + " s";
        co_return;
    }
    if (!request->succeeded()) {
        out->error = request->error().empty() ? std::string(engine::name(request->result())) : request->error();
        co_return;
    }
    if (!picture) {
        out->text = request->text();
        out->ok = true;
        co_return;
    }
    // The thread fills a result of its own, handed over once it has ended; a
    // routine stopped meanwhile leaves it to finish (the future waits for it
    // when the last holder lets go).
    auto job = std::make_shared<std::future<DownloadResult>>(
        std::async(std::launch::async, [bytes = request->body(), prepare = std::move(prepare)] {
            DownloadResult r;
            decodeInto(bytes, prepare, r);
            return r;
        }));
    ++decoding;
    struct Done {
        ~Done() { --decoding; }
    } done; // also when the routine is stopped while it waits
    request.reset();
    engine::WaitUntil decoded([job] { return job->wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    co_await decoded;
    *out = job->get();
}

engine::WebLimits limits(size_t bytes) {
    engine::WebLimits l;
    l.maxBytes = bytes;
    l.timeoutMs = long(kDownloadSeconds * 1000);
    return l;
}

} // namespace

int picturesDecoding() { return decoding.load(); }

void useDownloadClock(std::function<double()> clock) { downloadClock() = std::move(clock); }

engine::Routine downloadText(std::string url, std::shared_ptr<DownloadResult> out) {
    return awaitRequest(engine::Services::web().getText(url, limits(kMaxFeedBytes)), false, {}, std::move(out));
}

engine::Routine downloadPicture(std::string url, std::shared_ptr<DownloadResult> out, PreparePicture prepare) {
    // Fetched as bytes and decoded here, so the picture's own size bound applies
    // before any pixels are made.
    return awaitRequest(engine::Services::web().getText(url, limits(kMaxPictureBytes)), true, std::move(prepare), std::move(out));
}

std::optional<engine::Image> decodePicture(const std::vector<uint8_t>& bytes, std::string& error) {
    auto image = engine::ImageCodec::decode(bytes, &error, int64_t(kMaxPictureSide) * kMaxPictureSide);
    if (image && (image->width() > kMaxPictureSide || image->height() > kMaxPictureSide)) {
        error = "the picture is larger than " + std::to_string(kMaxPictureSide) + " pixels a side";
        return std::nullopt;
    }
    return image;
}

std::string pictureUrl(const std::string& host, const std::string& name) {
    std::string base = host;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/image/" + name;
}

} // namespace game::promo
