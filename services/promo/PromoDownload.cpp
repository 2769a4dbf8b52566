#include "services/promo/PromoDownload.hpp"

#include "platform/io/ImageCodec.hpp"
#include "platform/services/Services.hpp"
#include "services/promo/PromoFeed.hpp"

namespace game::promo {

namespace {

std::function<double()>& downloadClock() {
    static std::function<double()> clock;
    return clock;
}

double now() { return downloadClock() ? downloadClock()() : engine::Services::steadySeconds(); }

engine::Routine awaitRequest(engine::WebRequestPtr request, bool picture, std::shared_ptr<DownloadResult> out) {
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
    if (picture) {
        auto decoded = decodePicture(request->body(), out->error);
        if (!decoded) co_return;
        out->picture = std::make_shared<const engine::Image>(std::move(*decoded));
    } else {
        out->text = request->text();
    }
    out->ok = true;
}

engine::WebLimits limits(size_t bytes) {
    engine::WebLimits l;
    l.maxBytes = bytes;
    l.timeoutMs = long(kDownloadSeconds * 1000);
    return l;
}

} // namespace

void useDownloadClock(std::function<double()> clock) { downloadClock() = std::move(clock); }

engine::Routine downloadText(std::string url, std::shared_ptr<DownloadResult> out) {
    return awaitRequest(engine::Services::web().getText(url, limits(kMaxFeedBytes)), false, std::move(out));
}

engine::Routine downloadPicture(std::string url, std::shared_ptr<DownloadResult> out) {
    // Fetched as bytes and decoded here, so the picture's own size bound applies
    // before any pixels are made.
    return awaitRequest(engine::Services::web().getText(url, limits(kMaxPictureBytes)), true, std::move(out));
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
