#include "platform/io/FileBytes.hpp"

#include <fstream>

namespace engine {

std::optional<std::string> readFileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0 || !in.seekg(0)) return std::nullopt;
    std::string bytes(size_t(size), '\0');
    in.read(bytes.data(), size);
    if (in.bad()) return std::nullopt;
    bytes.resize(size_t(in.gcount())); // a file that shrank since its size was read
    return bytes;
}

} // namespace engine
