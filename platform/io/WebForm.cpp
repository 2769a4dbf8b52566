#include "platform/io/WebForm.hpp"

#include <algorithm>
#include <random>

namespace engine {
namespace {
std::string headerSafe(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '"') out += "%22";
        else if (c == '\r') out += "%0D";
        else if (c == '\n') out += "%0A";
        else out += c;
    }
    return out;
}

bool contains(const std::vector<uint8_t>& data, const std::string& needle) {
    return std::search(data.begin(), data.end(), needle.begin(), needle.end()) != data.end();
}

void append(std::vector<uint8_t>& out, const std::string& s) { out.insert(out.end(), s.begin(), s.end()); }
} // namespace

void WebForm::addField(const std::string& name, const std::string& value) {
    parts_.push_back({name, std::vector<uint8_t>(value.begin(), value.end()), {}, {}});
    boundary_.clear();
}

void WebForm::addFile(const std::string& name, std::vector<uint8_t> data, const std::string& fileName,
                      const std::string& contentType) {
    parts_.push_back({name, std::move(data), fileName.empty() ? "file" : fileName,
                      contentType.empty() ? "application/octet-stream" : contentType});
    boundary_.clear();
}

const WebFormPart* WebForm::find(const std::string& name) const {
    for (const auto& p : parts_)
        if (p.name == name) return &p;
    return nullptr;
}

const std::string& WebForm::boundary() const {
    if (!boundary_.empty()) return boundary_;
    std::random_device rd;
    std::mt19937_64 rng(rd());
    static constexpr char kAlphabet[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (;;) {
        std::string b = "----form-";
        for (int i = 0; i < 24; ++i) b += kAlphabet[rng() % (sizeof(kAlphabet) - 1)];
        bool clash = std::any_of(parts_.begin(), parts_.end(), [&](const WebFormPart& p) { return contains(p.data, b); });
        if (!clash) {
            boundary_ = b;
            return boundary_;
        }
    }
}

std::vector<uint8_t> WebForm::encode() const {
    const std::string& b = boundary();
    std::vector<uint8_t> out;
    for (const auto& p : parts_) {
        append(out, "--" + b + "\r\n");
        append(out, "Content-Disposition: form-data; name=\"" + headerSafe(p.name) + "\"");
        if (p.isFile()) {
            append(out, "; filename=\"" + headerSafe(p.fileName) + "\"\r\n");
            append(out, "Content-Type: " + headerSafe(p.contentType) + "\r\n");
        } else {
            append(out, "\r\n");
        }
        append(out, "\r\n");
        out.insert(out.end(), p.data.begin(), p.data.end());
        append(out, "\r\n");
    }
    append(out, "--" + b + "--\r\n");
    return out;
}

} // namespace engine
