#pragma once
// A whole file read in one go, by its size: the art and sound files checked
// at every start are read this way, not a character at a time.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The file's bytes, or none when it cannot be opened or read.
std::optional<std::string> readFileBytes(const std::filesystem::path& file);

} // namespace engine
