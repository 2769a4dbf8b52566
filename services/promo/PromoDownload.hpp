#pragma once
// The downloads of the promotion pages: every one has a size limit, a time
// limit and one way to tell success from failure.
//
// A download succeeds only when the request succeeded and, for a picture,
// the picture decoded and is no larger than kMaxPictureSide on either side.
// A request that has not ended within its time is cancelled and counts as
// failed, whatever the client does later.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <string>

#include "platform/core/Routine.hpp"
#include "platform/io/WebClient.hpp"

namespace game::promo {

inline constexpr size_t kMaxPictureBytes = 2 * 1024 * 1024;
inline constexpr int kMaxPictureSide = 2048;
inline constexpr double kDownloadSeconds = 20;

struct DownloadResult {
    bool ok = false;
    std::string error;                           // why it failed
    std::string text;                            // a list's body
    std::shared_ptr<const engine::Image> picture; // a picture's pixels (without a `prepare`)
    std::vector<uint8_t> prepared;               // what `prepare` made of them
};

// What becomes of a downloaded picture before the main thread sees it (the
// bytes to store, say): run on the decoding thread, so it may touch nothing
// of the engine. Empty bytes with an error set fail the download.
using PreparePicture = std::function<std::vector<uint8_t>(const engine::Image&, std::string& error)>;

// The clock of the time limits: real seconds (a steady clock) unless a test
// puts its own; none puts the steady clock back.
void useDownloadClock(std::function<double()> clock);

// Starts the download of a list or a picture at `url` and waits for it;
// `out` holds the result once the routine has ended. A picture is decoded
// (and prepared) on a thread of its own, so a large one costs the frames
// nothing while it is read.
engine::Routine downloadText(std::string url, std::shared_ptr<DownloadResult> out);
engine::Routine downloadPicture(std::string url, std::shared_ptr<DownloadResult> out, PreparePicture prepare = {});

// How many downloaded pictures are being decoded now, away from the frames.
int picturesDecoding();

// A picture from bytes (a download or a cached file), within the size bound.
std::optional<engine::Image> decodePicture(const std::vector<uint8_t>& bytes, std::string& error);

// `host` + "/image/" + `name` (the name must have passed isSafeIconName).
std::string pictureUrl(const std::string& host, const std::string& name);

} // namespace game::promo
