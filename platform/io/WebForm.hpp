#pragma once
// A multipart form ("multipart/form-data"): text fields and file parts in the
// order they were added, readable back for inspection. The web client hands
// the parts to libcurl, which frames them into the request body.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct WebFormPart {
    std::string name;
    std::vector<uint8_t> data;
    std::string fileName;    // empty for a plain field
    std::string contentType; // empty for a plain field
    bool isFile() const { return !fileName.empty(); }
    std::string text() const { return std::string(data.begin(), data.end()); }
};

class WebForm {
public:
    void addField(const std::string& name, const std::string& value);
    void addFile(const std::string& name, std::vector<uint8_t> data, const std::string& fileName,
                 const std::string& contentType = "application/octet-stream");

    const std::vector<WebFormPart>& parts() const { return parts_; }
    // The first part of that name, or null.
    const WebFormPart* find(const std::string& name) const;
    bool empty() const { return parts_.empty(); }

private:
    std::vector<WebFormPart> parts_;
};

} // namespace engine
