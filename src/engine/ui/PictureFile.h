#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Picture files as the texture cache reads them: the game's own art in the packed form (engine/ui/PackedPicture.h)
// and PNG files (screenshots, test pictures, anything a player drops in). The form is told by the file's first
// bytes, not by its name.
namespace engine::picture_file {

struct Size {
    int width = 0, height = 0;
};

// The whole file; false when it cannot be read.
bool ReadBytes(const std::string& file, std::vector<uint8_t>& out);
// The picture's size from its header alone; nullopt when the file is missing, of neither form, or states a size
// out of bounds.
std::optional<Size> ReadSize(const std::string& file);
// The whole picture as RGBA8, rows from the top. False (pixels empty, the reason in `error`) on any fault.
bool Decode(const std::string& file, int& width, int& height, std::vector<uint8_t>& pixels, std::string& error);
// The same from bytes already read.
bool DecodeBytes(const std::vector<uint8_t>& bytes, int& width, int& height, std::vector<uint8_t>& pixels,
                 std::string& error);

// Writes RGBA8 rows (`stride` bytes apart) as a PNG file, for screenshots and captures. False, with the reason,
// when the file cannot be written.
bool WritePng(const std::string& file, int width, int height, const uint8_t* rgba, size_t stride, std::string& error);

}  // namespace engine::picture_file
