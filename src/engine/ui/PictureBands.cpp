#include "engine/ui/PictureBands.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>

#include "engine/ui/PictureFile.h"

namespace engine {

std::unique_ptr<PictureBands> PictureBands::Open(const std::string& file) {
    std::unique_ptr<PictureBands> bands(new PictureBands());
    bands->_file = file;
    std::string error;
    if (!picture_file::ReadBytes(file, bands->_bytes)) return nullptr;
    auto header = packed_picture::ReadHeader(bands->_bytes, error);
    if (!header || !packed_picture::CheckBands(bands->_bytes, *header, error)) return nullptr;
    bands->_header = std::move(*header);
    bands->_decoded.assign(bands->_header.bandSizes.size(), 0);
    bands->_size = size_t(bands->_header.width) * bands->_header.height * 4;
    // Kept for the first band: a picture is opened to be drawn, and reading it a second time at once would fault in
    // and fill a fresh buffer of its size again.
    return bands;
}

PictureBands::~PictureBands() {
    Release();
}

bool PictureBands::EnsureBuffer() {
    if (_pixels) return true;
    // An anonymous mapping reads as zeros (clear pixels) and takes memory only for the pages written.
    void* p = mmap(nullptr, _size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return false;
    _pixels = static_cast<uint8_t*>(p);
    return true;
}

std::pair<size_t, size_t> PictureBands::BandsUnder(int top, int bottom) const {
    const int rows = int(_header.bandRows);
    return {size_t(std::clamp(top, 0, height() - 1) / rows), size_t(std::clamp(bottom - 1, 0, height() - 1) / rows)};
}

size_t PictureBands::MissingBytes(int top, int bottom) const {
    const size_t rows = _header.bandRows;
    const auto [first, last] = BandsUnder(top, bottom);
    size_t bytes = 0;
    for (size_t band = first; band <= last && band < _decoded.size(); ++band)
        if (!_decoded[band]) bytes += std::min<size_t>(rows, size_t(height()) - band * rows) * size_t(width()) * 4;
    return bytes;
}

bool PictureBands::DecodeRows(int top, int bottom) {
    const int rows = int(_header.bandRows);
    const auto [first, last] = BandsUnder(top, bottom);
    bool ok = true;
    for (size_t band = first; band <= last && band < _decoded.size(); ++band) {
        if (_decoded[band]) continue;
        std::string error;
        if (_bytes.empty()) {
            if (!picture_file::ReadBytes(_file, _bytes)) return false;
            // The file was checked when opened; one that changed since it was let go must still hold together.
            auto header = packed_picture::ReadHeader(_bytes, error);
            if (!header || header->bandSizes != _header.bandSizes || header->width != _header.width ||
                header->height != _header.height) {
                std::vector<uint8_t>().swap(_bytes);
                return false;
            }
        }
        if (!EnsureBuffer()) return false;
        _decoded[band] = 1;
        if (!packed_picture::DecodeBand(_bytes, _header, band, packed_picture::BandOffset(_header, band), _pixels,
                                        error)) {
            const size_t from = band * rows * size_t(width()) * 4;
            std::memset(_pixels + from, 0, std::min(_size - from, size_t(rows) * size_t(width()) * 4));
            ok = false;
        }
        _decodedBytes += std::min<size_t>(rows, height() - band * rows) * size_t(width()) * 4;
    }
    if (_decodedBytes == _size) std::vector<uint8_t>().swap(_bytes);  // every band is in: the file is done with
    return ok;
}

bool PictureBands::CopyWhole(std::vector<uint8_t>& out) {
    const bool ok = DecodeRows(0, height());
    if (!_pixels) return false;
    out.assign(_pixels, _pixels + _size);
    return ok;
}

void PictureBands::Release() {
    if (_pixels) munmap(_pixels, _size);
    _pixels = nullptr;
    _decodedBytes = 0;
    std::fill(_decoded.begin(), _decoded.end(), 0);
    std::vector<uint8_t>().swap(_bytes);
}

}  // namespace engine
