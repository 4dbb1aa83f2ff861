#pragma once
// Writing a frame as a PNG file (SDL2_image).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace eng {

// rgba: width * height pixels, rows from the top. False with the reason.
bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error);

}  // namespace eng
