// What the social stand-in keeps in the data folder for its session: the
// test player's picture and friends, read at its sign-in.
#include "FuzzSupport.hpp"
#include "platform/services/DesktopSocialClient.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    const auto file = fuzz::scratch() / "friends.json";
    fuzz::writeFile(file, fuzz::text(data, size));
    std::string picture;
    const auto friends = engine::DesktopSocialClient::readFriends(file, &picture);
    for (const auto& f : friends)
        if (f.id.empty()) std::abort(); // a friend always has an id
    return 0;
}
