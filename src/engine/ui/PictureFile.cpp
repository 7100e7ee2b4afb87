/*
 * Loads picture files into RGBA8 pixels, telling PNG from the packed form by the leading bytes
 * rather than the file name, and writes PNG. Decode reads the whole file and passes it to
 * DecodeBytes, which hands it to packed_picture or to libpng; ReadSize looks at the first 32 bytes
 * and decodes nothing. On the PNG path each step that parses or writes sets its own setjmp first,
 * because Fail jumps there on any libpng error.
 */
#include "engine/ui/PictureFile.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <span>

#include "engine/ui/PackedPicture.h"

namespace engine::picture_file {

namespace {
// Larger than any atlas the game ships; libpng refuses a file claiming more before its pixels are allocated.
constexpr png_uint_32 kMaxSide = packed_picture::kMaxSide;
constexpr uint8_t kPngMark[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

bool IsPng(std::span<const uint8_t> bytes) {
    return bytes.size() >= sizeof kPngMark && std::memcmp(bytes.data(), kPngMark, sizeof kPngMark) == 0;
}

// The first `limit` bytes of a file, or all of it when `limit` is 0.
bool ReadFile(const std::string& path, std::vector<uint8_t>& out, size_t limit = 0) {
    out.clear();
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    size_t want = limit;
    // Only a zero limit measures the file. If that fails or finds nothing, want stays 0 and the
    // result is true with an empty buffer, which DecodeBytes then refuses as not a picture.
    if (!want && std::fseek(f, 0, SEEK_END) == 0) {
        long end = std::ftell(f);
        want = end > 0 ? size_t(end) : 0;
        std::fseek(f, 0, SEEK_SET);
    }
    out.resize(want);
    // Cut to what was really read: a file shorter than the limit gives fewer bytes, so ReadSize
    // has to test head.size() before it indexes.
    out.resize(want ? std::fread(out.data(), 1, want, f) : 0);
    std::fclose(f);
    return true;
}

// PNG stores its numbers high byte first, unlike the packed form.
uint32_t ReadU32BigEndian(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

void IgnoreWarning(png_structp, png_const_charp) {}
// The caller logs the path; libpng's own message would go to stderr.
[[noreturn]] void Fail(png_structp png, png_const_charp) {
    // libpng requires that an error handler never returns. The jump lands in whichever step set
    // png_jmpbuf last, and that step returns false.
    png_longjmp(png, 1);
}

struct MemoryReader {
    std::span<const uint8_t> bytes;
    size_t at = 0;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    // Compared by subtraction because at never passes the size, while at + length could wrap.
    // png_error does not return, so the copy below runs only when its bytes are there.
    if (reader->bytes.size() - reader->at < length) png_error(png, "truncated");
    std::memcpy(out, reader->bytes.data() + reader->at, length);
    reader->at += length;
}

// Frees both structs on every way out of DecodePng, including when creation stopped half way and a
// pointer is still null.
struct PngReader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngReader() { png_destroy_read_struct(&png, &info, nullptr); }
};

// libpng reports a fault by longjmp back to the setjmp below, so the two reading steps keep nothing with a
// destructor in their own frames. The pixels come out as stored: palette, grey, tRNS and low bit depths
// expanded to RGBA8, 16-bit samples cut to their high byte, no gamma or colour conversion.
bool ReadPngHeader(png_structp png, png_infop info, png_uint_32* width, png_uint_32* height) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_read_info(png, info);
    int depth = png_get_bit_depth(png, info);
    int color = png_get_color_type(png, info);
    if (depth == 16) png_set_strip_16(png);
    if (color == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (color == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (color == PNG_COLOR_TYPE_GRAY || color == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // Adds the fourth byte where nothing else supplies it: an 8-bit RGB pixel becomes R, G, B,
    // 0xff, while a file with an alpha channel or tRNS already has its alpha.
    if (!(color & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    // Has to be set before the update below, so that png_read_image makes every pass of an
    // interlaced file.
    png_set_interlace_handling(png);
    // Applies the chosen transforms to info; before this call the row size still describes the
    // stored format.
    png_read_update_info(png, info);
    *width = png_get_image_width(png, info);
    *height = png_get_image_height(png, info);
    // DecodePng gives libpng rows of exactly width * 4 bytes, so any other row size has to be
    // refused here, before pixels are written.
    return png_get_rowbytes(png, info) == size_t(*width) * 4;
}

bool ReadPngPixels(png_structp png, png_infop info, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    // Reads on to the closing chunk, so a file cut off after its pixel data fails too.
    png_read_end(png, nullptr);
    return true;
}

bool WriteRows(png_structp png, png_infop info, FILE* file, int width, int height, const uint8_t* rgba, size_t stride) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // The stride may be larger than width * 4, which lets a part of a wider picture be written
    // without copying it.
    for (int y = 0; y < height; ++y) png_write_row(png, rgba + size_t(y) * stride);
    png_write_end(png, nullptr);
    return true;
}

bool DecodePng(std::span<const uint8_t> bytes, int& width, int& height, std::vector<uint8_t>& pixels) {
    MemoryReader reader{bytes};
    PngReader r;
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, IgnoreWarning);
    if (r.png) r.info = png_create_info_struct(r.png);
    // info also stays null when png could not be created, so one test covers both.
    if (!r.info) return false;
    png_set_read_fn(r.png, &reader, ReadFromMemory);
    png_uint_32 w = 0, h = 0;
    if (!ReadPngHeader(r.png, r.info, &w, &h)) return false;
    // The user limits set in ReadPngHeader hold this to 8192 * 8192 * 4 bytes, 256 MiB.
    pixels.assign(size_t(w) * size_t(h) * 4, 0);
    std::vector<png_bytep> rows(h);
    // These point into pixels, which must not be resized until reading has ended.
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = pixels.data() + size_t(y) * size_t(w) * 4;
    if (!ReadPngPixels(r.png, r.info, rows.data())) {
        std::vector<uint8_t>().swap(pixels);
        return false;
    }
    width = int(w);
    height = int(h);
    return true;
}
}  // namespace

std::optional<Size> ReadSize(const std::string& file) {
    // A PNG states its size in its first chunk (IHDR); the packed form in its fixed header.
    std::vector<uint8_t> head;
    // 32 bytes cover both layouts: the size ends at byte 24 in a PNG and at byte 16 in the packed
    // form.
    if (!ReadFile(file, head, 32)) return std::nullopt;
    Size size;
    if (IsPng(head) && head.size() >= 24 && std::memcmp(head.data() + 12, "IHDR", 4) == 0) {
        size.width = int(ReadU32BigEndian(head.data() + 16) & 0x7fffffff);
        size.height = int(ReadU32BigEndian(head.data() + 20) & 0x7fffffff);
    } else if (packed_picture::HasMark(head) && head.size() >= 16) {
        // Low byte first: 0, 4, 0, 0 gives 1024. Masking the top byte keeps the shift out of the
        // int's sign bit.
        size.width = int(head[8] | head[9] << 8 | head[10] << 16 | (head[11] & 0x7f) << 24);
        size.height = int(head[12] | head[13] << 8 | head[14] << 16 | (head[15] & 0x7f) << 24);
    } else {
        return std::nullopt;
    }
    if (size.width < 1 || size.height < 1 || size.width > int(kMaxSide) || size.height > int(kMaxSide))
        return std::nullopt;
    return size;
}

bool ReadBytes(const std::string& file, std::vector<uint8_t>& out) {
    return ReadFile(file, out);
}

bool DecodeBytes(const std::vector<uint8_t>& bytes, int& width, int& height, std::vector<uint8_t>& pixels,
                 std::string& error) {
    // Cleared up front so that every failing return leaves pixels empty, whichever decoder was
    // chosen.
    pixels.clear();
    if (packed_picture::HasMark(bytes)) {
        uint32_t w = 0, h = 0;
        if (!packed_picture::Decode(bytes, w, h, pixels, error)) return false;
        width = int(w);
        height = int(h);
        return true;
    }
    if (!IsPng(bytes)) {
        error = "not a picture";
        return false;
    }
    if (!DecodePng(bytes, width, height, pixels)) {
        error = "not a readable PNG";
        return false;
    }
    return true;
}

bool WritePng(const std::string& file, int width, int height, const uint8_t* rgba, size_t stride, std::string& error) {
    if (width < 1 || height < 1 || !rgba || stride < size_t(width) * 4) {
        error = "no picture to write";
        return false;
    }
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) {
        error = "cannot be opened for writing";
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, IgnoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = info && WriteRows(png, info, f, width, height, rgba, stride);
    png_destroy_write_struct(&png, &info);
    // fclose stands first so that the file is closed even after a failed write. It also flushes,
    // so a full disk may show up only here.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) error = "cannot be written";
    return ok;
}

bool Decode(const std::string& file, int& width, int& height, std::vector<uint8_t>& pixels, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!ReadFile(file, bytes)) {
        pixels.clear();
        error = "cannot be read";
        return false;
    }
    return DecodeBytes(bytes, width, height, pixels, error);
}

}  // namespace engine::picture_file
