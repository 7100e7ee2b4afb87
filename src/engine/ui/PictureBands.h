#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/PackedPicture.h"

namespace engine {

// A packed picture decoded band by band, as the rows its sprites draw from are asked for: a screen that draws a
// few sprites of a large atlas pays for the bands under them only. The pixels lie in one buffer of the whole
// picture's size, mapped so that the pages of bands not decoded take no memory.
class PictureBands {
public:
    // The file's header checked; null when the file is not a packed picture or does not hold together.
    static std::unique_ptr<PictureBands> Open(const std::string& file);
    ~PictureBands();
    PictureBands(const PictureBands&) = delete;
    PictureBands& operator=(const PictureBands&) = delete;

    int width() const { return int(_header.width); }
    int height() const { return int(_header.height); }
    // Decodes the bands that rows [top, bottom) lie on, those not decoded yet. False when a band does not decode
    // (the file changed or was damaged after it was opened); its rows then stay clear.
    bool DecodeRows(int top, int bottom);
    // The bytes that decoding rows [top, bottom) would add: those of the bands under them not decoded yet.
    size_t MissingBytes(int top, int bottom) const;
    // The whole picture, decoding the bands still missing.
    bool CopyWhole(std::vector<uint8_t>& out);
    // Lets the decoded bands go; asked for again, they are decoded again from the file.
    void Release();
    size_t decodedBytes() const { return _decodedBytes; }

private:
    PictureBands() = default;
    bool EnsureBuffer();
    // The bands rows [top, bottom) lie on, first and last.
    std::pair<size_t, size_t> BandsUnder(int top, int bottom) const;

    std::string _file;
    std::vector<uint8_t> _bytes;  // the file, read while any band is decoded
    packed_picture::Header _header;
    std::vector<uint8_t> _decoded;  // by band: 1 once decoded
    uint8_t* _pixels = nullptr;
    size_t _size = 0;
    size_t _decodedBytes = 0;
};

}  // namespace engine
