#pragma once
// Records every share for tests.
#include <vector>

#include "platform/services/ShareSheet.hpp"

namespace engine {

class FakeShareSheet : public ShareSheet {
public:
    void share(const ShareRequest& request) override { shares.push_back(request); }
    std::vector<ShareRequest> shares;
};

} // namespace engine
