#pragma once
// Shared bits of the fuzz targets: the input as text, a quiet log, and a
// scratch folder for the parsers that read files.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/core/Log.hpp"

namespace fuzz {

inline std::string text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// Every refusal is logged; a fuzzer would drown in it.
inline void quiet() {
    static const bool once = [] {
        engine::Log::setEcho(false);
        return true;
    }();
    (void)once;
}

// A folder of this process under the temporary folder, emptied per input.
inline const std::filesystem::path& scratch() {
    static const std::filesystem::path folder = [] {
        auto f = std::filesystem::temp_directory_path() / ("candy-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(f);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(std::filesystem::temp_directory_path() / ("candy-fuzz-" + std::to_string(::getpid())), ec);
        });
        return f;
    }();
    return folder;
}

inline void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::error_code ec;
    std::filesystem::remove_all(file, ec);
    std::ofstream(file, std::ios::binary) << bytes;
}

} // namespace fuzz
