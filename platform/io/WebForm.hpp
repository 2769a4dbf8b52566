#pragma once
// A multipart form ("multipart/form-data"): text fields and file parts in the
// order they were added, readable back for inspection, and encodable as a
// request body.
//
// Names, file names and content types are written into part headers, so
// quotes, CR and LF in them are percent-escaped rather than allowed to start
// a header of their own. The boundary is chosen so that it appears in no part.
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

    // A boundary that occurs in no part, fixed from the first call on.
    const std::string& boundary() const;
    std::string contentType() const { return "multipart/form-data; boundary=" + boundary(); }
    std::vector<uint8_t> encode() const;

private:
    std::vector<WebFormPart> parts_;
    mutable std::string boundary_;
};

} // namespace engine
