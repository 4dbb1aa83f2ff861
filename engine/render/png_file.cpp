/*
 * Checks a frame's dimensions, creates the target folder, and saves the pixels through a temporary
 * SDL surface that borrows the caller's buffer.
 */
#include "engine/render/png_file.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

namespace eng {

bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error) {
  // The product is taken in size_t because a 32-bit int would overflow for large images: 30000 x
  // 30000 x 4 is 3.6 billion bytes.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    error = fmt::format("screenshot {}: no {}x{} image to write", file.string(), width, height);
    return false;
  }
  std::error_code ec;
  // ec is not examined: if the folder cannot be made, the save below fails and gives the reason.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // SDL only reads the pixels here, whatever the pointer's constness says.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                      width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    error = fmt::format("screenshot {}: {}", file.string(), SDL_GetError());
    return false;
  }
  const bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
  if (!ok) error = fmt::format("screenshot {} could not be written: {}", file.string(), IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace eng
