/*
 * Decodes a PNG held in memory to 8-bit RGB or RGBA and encodes those pixels into a new string.
 * Reading uses libpng's simplified API, which reports failure by return value. Writing uses the
 * classic API, which reports it by longjmp, so it sits in a function of its own whose false
 * becomes an exception in recompressPng.
 */
#include "PngRecompress.h"

#include <csetjmp>
#include <cstring>
#include <stdexcept>
#include <vector>

#include <png.h>

namespace assetgen {

namespace {

void appendOutput(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

// Needed although empty: for a null flush function libpng installs its stdio one, which would take
// the string pointer for a FILE*.
void flushOutput(png_structp) {}

// Only trivially destructible objects live in this frame: libpng leaves it by longjmp on errors.
bool writeUnfiltered(const unsigned char* pixels, unsigned width, unsigned height, bool alpha, std::string* out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // An error in the libpng calls below jumps back here and returns false. `png` and `info`
    // aren't changed after setjmp, so they are still valid for the cleanup.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, appendOutput, flushOutput);
    png_set_IHDR(png, info, width, height, 8, alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    const size_t stride = size_t(width) * (alpha ? 4 : 3);
    for (unsigned y = 0; y < height; ++y) png_write_row(png, pixels + stride * y);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::string recompressPng(const std::string& bytes) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        throw std::runtime_error(std::string("cannot read a PNG again: ") + image.message);
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // Setting the format asks libpng to convert, so palette and grey pictures are expanded as
    // well. It must precede PNG_IMAGE_SIZE, which depends on it: 100 x 50 pixels take 20000 bytes
    // as RGBA and 15000 as RGB.
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, which is the layout writeUnfiltered steps
    // through.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        throw std::runtime_error(std::string("cannot read a PNG again: ") + image.message);
    }
    std::string out;
    if (!writeUnfiltered(pixels.data(), image.width, image.height, alpha, &out))
        throw std::runtime_error("PNG encoding failed");
    return out;
}

}  // namespace assetgen
