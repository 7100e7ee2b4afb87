#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The form the game's own art is stored in for fast loading: RGBA8 pixels (not premultiplied, rows from the top)
// cut into bands of whole rows, each band one zstd frame, so a band decodes on its own and a reader needs no
// row filters. All numbers are little-endian uint32:
//
//   "VTZRGBA1"  width  height  bandRows  bandCount  bandCount x (compressed size of the band)  the frames
//
// Band i holds rows [i * bandRows, min(height, (i + 1) * bandRows)). The files are written by tools/artgen (which
// builds this file into itself) and read by the texture cache; anyone can replace a file in the assets folder, so
// the reader takes nothing in it on trust.
namespace engine::packed_picture {

inline constexpr char kExtension[] = ".zrgba";
// The largest side a file may state, as for PNG files: more than any atlas the game ships.
inline constexpr uint32_t kMaxSide = 8192;

struct Header {
    uint32_t width = 0, height = 0, bandRows = 0;
    std::vector<uint32_t> bandSizes;  // compressed bytes of each band
    size_t dataOffset = 0;            // where the first band's frame starts
};

// True when the bytes start with the format's mark (the caller then reads them as this format, not as PNG).
bool HasMark(std::span<const uint8_t> bytes);
// The header, checked against the file's length; nullopt and the reason in `error` when it does not hold.
std::optional<Header> ReadHeader(std::span<const uint8_t> bytes, std::string& error);
// The whole picture: width * height * 4 bytes. False, with `pixels` empty and the reason in `error`, when any band
// does not decode to exactly its rows.
bool Decode(std::span<const uint8_t> bytes, uint32_t& width, uint32_t& height, std::vector<uint8_t>& pixels,
            std::string& error);
// Whether every band's frame states exactly its rows' size (the header already read); checked before any pixels
// are allocated.
bool CheckBands(std::span<const uint8_t> bytes, const Header& header, std::string& error);
// Where band `band`'s frame starts in the file.
size_t BandOffset(const Header& header, size_t band);
// Decodes one band into its rows of `pixels` (the whole picture's width * height * 4 bytes); its frame starts at
// `offset`. False, with the reason, when it does not decode to exactly its rows.
bool DecodeBand(std::span<const uint8_t> bytes, const Header& header, size_t band, size_t offset, uint8_t* pixels,
                std::string& error);
// The file's bytes for the picture; `level` is zstd's compression level.
std::vector<uint8_t> Encode(uint32_t width, uint32_t height, std::span<const uint8_t> rgba, int level = 12);

}  // namespace engine::packed_picture
