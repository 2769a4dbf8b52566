/*
 * Stores form parts in a vector as raw bytes; find() returns a pointer into it, which a later add
 * can invalidate by growing the vector.
 */
#include "platform/io/WebForm.hpp"

namespace engine {

void WebForm::addField(const std::string& name, const std::string& value) {
    parts_.push_back({name, std::vector<uint8_t>(value.begin(), value.end()), {}, {}});
}

void WebForm::addFile(const std::string& name, std::vector<uint8_t> data, const std::string& fileName,
                      const std::string& contentType) {
    // isFile() tests for a file name, so an empty one is replaced by "file".
    parts_.push_back({name, std::move(data), fileName.empty() ? "file" : fileName,
                      contentType.empty() ? "application/octet-stream" : contentType});
}

const WebFormPart* WebForm::find(const std::string& name) const {
    for (const auto& p : parts_)
        if (p.name == name) return &p;
    return nullptr;
}

} // namespace engine
