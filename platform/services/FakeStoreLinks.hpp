#pragma once
// Records the addresses that passed the checks, for tests.
#include <vector>

#include "platform/services/StoreLinks.hpp"

namespace engine {

class FakeStoreLinks : public StoreLinks {
public:
    explicit FakeStoreLinks(std::string storeWebPrefix = "https://store.example.invalid/details?id=")
        : StoreLinks(std::move(storeWebPrefix)) {}
    std::vector<std::string> opened;
    bool launchSucceeds = true;

protected:
    bool launch(const std::string& browserUrl) override {
        opened.push_back(browserUrl);
        return launchSucceeds;
    }
};

} // namespace engine
