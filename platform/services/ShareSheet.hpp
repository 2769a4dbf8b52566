#pragma once
// The system share sheet: a subject, a text and the chooser's title.
#include <string>

namespace engine {

struct ShareRequest {
    std::string subject;
    std::string text;
    std::string chooserTitle;
};

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual void share(const ShareRequest& request) = 0;
};

} // namespace engine
