#include "engine/render/Image.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <png.h>
#include <zlib.h>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>
#include <jerror.h>

#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"

namespace engine {
namespace {

// Larger images are refused before any pixel memory is taken.
constexpr uint32_t kMaxSide = 16384;
constexpr uint64_t kMaxPixels = 64ull * 1024 * 1024;

bool sizeAcceptable(uint64_t w, uint64_t h) {
    return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && w * h <= kMaxPixels;
}

bool isPng(const uint8_t* data, size_t size) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return size >= 8 && std::memcmp(data, sig, 8) == 0;
}

bool isJpeg(const uint8_t* data, size_t size) {
    return size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff;
}

uint32_t bigEndian32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// Every chunk whole with its CRC right, from the IHDR chunk first to the IEND chunk: a file cut
// short or damaged is left to the full decode, which says what is wrong.
bool pngSize(const uint8_t* data, size_t size, uint32_t& w, uint32_t& h) {
    if (size < 8 + 25 + 12 || bigEndian32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
    for (size_t at = 8; at + 12 <= size;) {
        const size_t length = bigEndian32(data + at);
        if (length > size - at - 12) return false;
        const uint8_t* type = data + at + 4;
        if (uint32_t(crc32(0, type, uInt(length + 4))) != bigEndian32(type + 4 + length)) return false;
        if (std::memcmp(type, "IEND", 4) == 0) {
            w = bigEndian32(data + 16);
            h = bigEndian32(data + 20);
            return true;
        }
        at += 12 + length;
    }
    return false;
}

// The first start-of-frame marker gives the size; the file must end with its end-of-image marker.
bool jpegSize(const uint8_t* data, size_t size, uint32_t& w, uint32_t& h) {
    if (size < 4 || data[size - 2] != 0xff || data[size - 1] != 0xd9) return false;
    size_t at = 2;
    while (at + 9 < size) {
        if (data[at] != 0xff) return false;
        const uint8_t marker = data[at + 1];
        if (marker == 0xff) {  // fill byte
            ++at;
            continue;
        }
        const size_t length = size_t(data[at + 2]) << 8 | data[at + 3];
        const bool startOfFrame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (startOfFrame) {
            h = uint32_t(data[at + 5]) << 8 | data[at + 6];
            w = uint32_t(data[at + 7]) << 8 | data[at + 8];
            return true;
        }
        if (marker == 0xd9 || marker == 0xda || length < 2) return false;  // no frame before the scan
        at += 2 + length;
    }
    return false;
}

// libpng's simplified interface keeps its error jumps inside the library.
bool decodePng(const uint8_t* data, size_t size, Image& out, std::string& error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data, size)) {
        error = png.message;
        return false;
    }
    if (!sizeAcceptable(png.width, png.height)) {
        png_image_free(&png);
        error = "image too large";
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    out.pixels.assign(PNG_IMAGE_SIZE(png), 0);
    if (!png_image_finish_read(&png, nullptr, out.pixels.data(), 0, nullptr)) {
        error = png.message;
        png_image_free(&png);
        out.pixels.clear();
        return false;
    }
    out.width = int(png.width);
    out.height = int(png.height);
    out.premultiplied = false;
    return true;
}

struct JpegErrors {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool truncated;
};

[[noreturn]] void jpegErrorExit(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

void jpegEmitMessage(j_common_ptr info, int level) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    // A warning: the only one we refuse is a file that ends early (the rest of it would be grey).
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) errors->truncated = true;
}

void jpegOutputMessage(j_common_ptr) {}

// Only trivially destructible objects live in this frame, so the jump out of libjpeg is safe.
bool decodeJpegInto(const uint8_t* data, size_t size, Image& out, char* message) {
    jpeg_decompress_struct info;
    JpegErrors errors;
    std::memset(&info, 0, sizeof info);
    std::memset(&errors, 0, sizeof errors);
    info.err = jpeg_std_error(&errors.mgr);
    errors.mgr.error_exit = jpegErrorExit;
    errors.mgr.emit_message = jpegEmitMessage;
    errors.mgr.output_message = jpegOutputMessage;
    if (setjmp(errors.jump)) {
        std::memcpy(message, errors.message, JMSG_LENGTH_MAX);
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (!sizeAcceptable(info.image_width, info.image_height)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "image too large");
        jpeg_destroy_decompress(&info);
        return false;
    }
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    const size_t w = info.output_width;
    const size_t h = info.output_height;
    out.pixels.assign(w * h * 4, 0);
    while (info.output_scanline < info.output_height && !errors.truncated) {
        JSAMPROW row = out.pixels.data() + size_t(info.output_scanline) * w * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    if (errors.truncated) {
        std::snprintf(message, JMSG_LENGTH_MAX, "the file ends early");
        jpeg_destroy_decompress(&info);
        return false;
    }
    const bool adobeInverted = info.saw_Adobe_marker;
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (cmyk) {
        for (size_t i = 0; i < w * h; ++i) {
            uint8_t* p = &out.pixels[i * 4];
            unsigned c = p[0], m = p[1], y = p[2], k = p[3];
            if (!adobeInverted) { c = 255 - c; m = 255 - m; y = 255 - y; k = 255 - k; }
            p[0] = uint8_t(c * k / 255);
            p[1] = uint8_t(m * k / 255);
            p[2] = uint8_t(y * k / 255);
            p[3] = 255;
        }
    }
    out.width = int(w);
    out.height = int(h);
    out.premultiplied = false;
    return true;
}

bool decodeJpeg(const uint8_t* data, size_t size, Image& out, std::string& error) {
    char message[JMSG_LENGTH_MAX] = {0};
    if (decodeJpegInto(data, size, out, message)) return true;
    out.pixels.clear();
    error = message;
    return false;
}

}  // namespace

bool Image::loadFile(const std::string& path) {
    auto data = FileUtils::instance().getFileData(path);
    if (!data) {
        log("image: cannot read %s", path.c_str());
        return false;
    }
    return loadMemory(data->data(), data->size(), path);
}

bool Image::loadMemory(const uint8_t* data, size_t size, const std::string& nameForLog) {
    std::string error;
    if (decodeMemory(data, size, error)) return true;
    log("image: cannot decode %s: %s", nameForLog.c_str(), error.c_str());
    return false;
}

bool Image::decodeMemory(const uint8_t* data, size_t size, std::string& error) {
    Image decoded;
    bool ok = false;
    if (data && isPng(data, size)) {
        ok = decodePng(data, size, decoded, error);
    } else if (data && isJpeg(data, size)) {
        ok = decodeJpeg(data, size, decoded, error);
    } else {
        error = "neither PNG nor JPEG";
    }
    if (ok) *this = std::move(decoded);
    return ok;
}

bool Image::readSize(const uint8_t* data, size_t size, int& width, int& height) {
    uint32_t w = 0, h = 0;
    const bool ok = data && ((isPng(data, size) && pngSize(data, size, w, h)) ||
                             (isJpeg(data, size) && jpegSize(data, size, w, h)));
    if (!ok || !sizeAcceptable(w, h)) return false;
    width = int(w);
    height = int(h);
    return true;
}

void Image::premultiply() {
    if (premultiplied) return;
    // Through a plain pointer: every picture of a scene passes here, and an unoptimised build
    // (the sanitizer tests) would otherwise pay a call for each byte.
    uint8_t* p = pixels.data();
    for (uint8_t* end = p + pixels.size() / 4 * 4; p != end; p += 4) {
        const unsigned a = p[3];
        if (a == 255) continue;
        p[0] = uint8_t((p[0] * a + 127) / 255);
        p[1] = uint8_t((p[1] * a + 127) / 255);
        p[2] = uint8_t((p[2] * a + 127) / 255);
    }
    premultiplied = true;
}

bool Image::isOpaque() const {
    for (size_t i = 3; i < pixels.size(); i += 4)
        if (pixels[i] != 255) return false;
    return !pixels.empty();
}

PixelBox Image::largestOpaqueBox() const {
    PixelBox best;
    if (width <= 0 || height <= 0 || pixels.size() < size_t(width) * size_t(height) * 4) return best;
    // Row by row, the run of opaque pixels ending at this row in each column; the largest
    // rectangle under that skyline, found with a stack of rising runs. A column without a run
    // empties the stack, so each stretch of columns with runs is searched on its own, and only
    // when it could hold a rectangle larger than the best so far.
    std::vector<int> run(size_t(width), 0);
    std::vector<int> stack;
    stack.reserve(size_t(width));
    const uint8_t* row = pixels.data();
    for (int y = 0; y < height; ++y, row += size_t(width) * 4) {
        int* runs = run.data();
        for (int x = 0; x < width; ++x) runs[x] = row[size_t(x) * 4 + 3] == 255 ? runs[x] + 1 : 0;
        for (int start = 0; start < width;) {
            if (runs[start] == 0) {
                ++start;
                continue;
            }
            int end = start, tallest = 0;
            for (; end < width && runs[end] > 0; ++end) tallest = std::max(tallest, runs[end]);
            if (long(tallest) * long(end - start) > best.area()) {
                stack.clear();
                for (int x = start; x <= end; ++x) {
                    const int here = x < end ? runs[x] : 0;
                    while (!stack.empty() && runs[stack.back()] >= here) {
                        const int h = runs[stack.back()];
                        stack.pop_back();
                        const int left = stack.empty() ? start : stack.back() + 1;
                        if (long(h) * long(x - left) > best.area()) best = PixelBox{left, y + 1 - h, x, y + 1};
                    }
                    stack.push_back(x);
                }
            }
            start = end;
        }
    }
    return best;
}

void Image::unpremultiply() {
    if (!premultiplied) return;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        unsigned a = pixels[i + 3];
        if (a == 255) continue;
        if (a == 0) {
            pixels[i] = pixels[i + 1] = pixels[i + 2] = 0;
            continue;
        }
        for (int c = 0; c < 3; ++c) {
            unsigned v = (pixels[i + c] * 255u + a / 2) / a;
            pixels[i + c] = uint8_t(v > 255 ? 255 : v);
        }
    }
    premultiplied = false;
}

void Image::flipVertically() {
    const size_t stride = size_t(width) * 4;
    if (stride == 0 || pixels.size() < stride * size_t(height)) return;
    std::vector<uint8_t> row(stride);
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = pixels.data() + size_t(top) * stride;
        uint8_t* b = pixels.data() + size_t(bottom) * stride;
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
}

bool Image::savePng(const std::string& path) const {
    std::string error;
    if (writePng(path, error)) return true;
    log("image: %s %s%s%s", error.empty() ? "nothing to save into" : "cannot write", path.c_str(),
        error.empty() ? "" : ": ", error.c_str());
    return false;
}

namespace {

struct PngWriteErrors {
    std::jmp_buf jump;
    char message[200];
};

[[noreturn]] void pngWriteError(png_structp png, png_const_charp message) {
    auto* errors = static_cast<PngWriteErrors*>(png_get_error_ptr(png));
    std::snprintf(errors->message, sizeof errors->message, "%s", message ? message : "libpng error");
    std::longjmp(errors->jump, 1);
}

void pngWriteWarning(png_structp, png_const_charp) {}

// Rows of four bytes a pixel, RGBA or (dropping the fourth byte) RGB. Only trivially destructible
// objects live in this frame, so the jump out of libpng is safe.
bool encodePng(FILE* file, const uint8_t* rgba, int width, int height, bool dropAlpha, char* message) {
    PngWriteErrors errors;
    errors.message[0] = '\0';
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &errors, pngWriteError, pngWriteWarning);
    if (!png) {
        std::snprintf(message, sizeof errors.message, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(errors.jump)) {
        std::memcpy(message, errors.message, sizeof errors.message);
        if (!message[0]) std::snprintf(message, sizeof errors.message, "out of memory");
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
                 dropAlpha ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    // Written for speed: zlib's fastest level on unfiltered rows compresses a frame in half the
    // time of a filtered level 3, to about the same size. The pixels are the same either way.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    if (dropAlpha) png_set_filler(png, 0, PNG_FILLER_AFTER);  // each row's fourth bytes are left out
    const size_t stride = size_t(width) * 4;
    for (int y = 0; y < height; ++y) png_write_row(png, rgba + size_t(y) * stride);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool Image::writePng(const std::string& path, std::string& error, OpaqueAlpha opaque) const {
    error.clear();
    if (width <= 0 || height <= 0 || pixels.size() < size_t(width) * size_t(height) * 4) return false;
    const Image* source = this;
    Image straight;
    if (premultiplied) {
        straight = *this;
        straight.unpremultiply();
        source = &straight;
    }
    // An opaque picture may go without its alpha channel: its colours three bytes a pixel.
    const bool dropAlpha = opaque == OpaqueAlpha::Drop && source->isOpaque();

    // Written beside the target and renamed over it: a failure leaves the old file whole.
    std::string temp = path + ".XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    fchmod(fd, 0644);
    FILE* file = fdopen(fd, "wb");
    if (!file) {
        error = std::strerror(errno);
        close(fd);
        unlink(temp.c_str());
        return false;
    }
    char message[200] = {0};
    bool ok = encodePng(file, source->pixels.data(), width, height, dropAlpha, message);
    if (!ok) error = message;
    if (ok && std::fflush(file) != 0) { ok = false; error = std::strerror(errno); }
    if (ok && fsync(fileno(file)) != 0) { ok = false; error = std::strerror(errno); }
    if (std::fclose(file) != 0 && ok) { ok = false; error = std::strerror(errno); }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) { ok = false; error = std::strerror(errno); }
    if (!ok) {
        unlink(temp.c_str());
        if (error.empty()) error = "unknown error";
    }
    return ok;
}

}  // namespace engine
