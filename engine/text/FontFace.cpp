/*
 * Opens font files with FreeType, pairs them with HarfBuzz fonts for shaping, and renders glyphs
 * to coverage bitmaps on demand. get() hands out raw pointers to faces owned by a process-wide map
 * and keeps failed paths in a separate set. A face has one current size that metrics, shaping and
 * rendering all depend on, so code sharing a face sets the size before using it.
 */
#include "engine/text/FontFace.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <sys/stat.h>

#include <hb-ft.h>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/services/FileUtils.h"

namespace engine {

namespace {

// Limit per face, counted across all its sizes.
constexpr size_t kMaxCachedGlyphs = 8192;

// The initialiser runs once, so a failed start leaves null for the rest of the process; get() then
// keeps rc at -1 and reports the font as failed.
FT_Library library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) {
            log("FreeType cannot start");
            return static_cast<FT_Library>(nullptr);
        }
        return l;
    }();
    return lib;
}

std::unordered_map<std::string, std::unique_ptr<FontFace>>& faces() {
    static std::unordered_map<std::string, std::unique_ptr<FontFace>> map;
    return map;
}

std::set<std::string>& failed() {
    static std::set<std::string> set;
    return set;
}

// A font of the assets is reported under its plain name, as every other asset is.
std::string assetName(const std::string& path) {
    const std::string& root = FileUtils::instance().assetsRoot();
    if (!root.empty() && path.size() > root.size() && path.compare(0, root.size(), root) == 0)
        return path.substr(root.size());
    return path;
}

}  // namespace

FontFace* FontFace::get(const std::string& path) {
    auto& map = faces();
    if (auto it = map.find(path); it != map.end()) return it->second.get();
    // A failed path is not retried until purgeAll(); without this test a repeated request would
    // read the file and log again.
    if (failed().count(path)) return nullptr;

    std::string file;
    long index = 0;
    splitFaceIndex(path, file, index);
    FT_Library lib = library();
    std::unique_ptr<FontFace> face(new FontFace());
    face->path_ = path;
    // A file on disk is read by FreeType as it needs it (a CJK collection is some 20 MB);
    // anything else (packed assets) is read into memory first.
    std::string full = FileUtils::instance().fullPathForFilename(file);
    struct stat st {};
    bool onDisk = ::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    int rc = -1;
    if (lib && onDisk) {
        rc = FT_New_Face(lib, full.c_str(), index, &face->face_);
    } else if (lib) {
        // FreeType does not copy a memory font, so the bytes move into the face object and must
        // live as long as face_.
        if (auto data = FileUtils::instance().getFileData(file)) face->data_ = std::move(*data);
        if (!face->data_.empty())
            rc = FT_New_Memory_Face(lib, face->data_.data(), FT_Long(face->data_.size()), index, &face->face_);
    }
    if (rc != 0) {
        face->face_ = nullptr;
        log("font %s cannot be loaded", path.c_str());
        trace::missing(assetName(file));
        failed().insert(path);
        return nullptr;
    }
    FT_Select_Charmap(face->face_, FT_ENCODING_UNICODE);
    // Must come before setPixelSize(), which notifies hb_ of the new size.
    face->hb_ = hb_ft_font_create_referenced(face->face_);
    face->setPixelSize(16);
    FontFace* raw = face.get();
    map.emplace(path, std::move(face));
    return raw;
}

bool FontFace::splitFaceIndex(const std::string& path, std::string& file, long& index) {
    file = path;
    index = 0;
    const size_t hash = path.rfind('#');
    if (hash == std::string::npos) return false;
    const std::string digits = path.substr(hash + 1);
    // At most three digits keeps stol in range. "a.ttc#12" gives "a.ttc" and 12, while "a.ttc#256"
    // passes here, fails the next test and stays a whole path.
    if (digits.empty() || digits.size() > 3 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const long n = std::stol(digits);
    if (n > 255) return false;
    file = path.substr(0, hash);
    index = n;
    return true;
}

void FontFace::clearGlyphCaches() {
    for (auto& [path, face] : faces()) face->bitmaps_.clear();
}

// Deletes the faces, so pointers from get(), including those kept in a TextLayout, dangle
// afterwards. Failed paths may be tried again.
void FontFace::purgeAll() {
    faces().clear();
    failed().clear();
}

// data_ is released only after this body, so a memory font still has its bytes while FreeType
// closes it.
FontFace::~FontFace() {
    if (hb_) hb_font_destroy(hb_);
    if (face_) FT_Done_Face(face_);
}

void FontFace::setPixelSize(float pixels) {
    // Written as a negation so that NaN also becomes 1.
    if (!(pixels > 0)) pixels = 1;
    pixels = std::min(pixels, 2048.0f);
    if (pixels == pixelSize_) return;
    pixelSize_ = pixels;
    if (FT_IS_SCALABLE(face_)) {
        // At 72 dpi a point equals a pixel, and sizes are in 1/64 units: 16.5 pixels becomes 1056.
        FT_Set_Char_Size(face_, 0, FT_F26Dot6(std::lround(pixels * 64)), 72, 72);
    } else if (face_->num_fixed_sizes > 0) {
        FT_Select_Size(face_, 0);
    }
    // HarfBuzz holds on to the scale of the face, so shaping would use the old size without this
    // call.
    hb_ft_font_changed(hb_);
}

float FontFace::ascender() const { return float(face_->size->metrics.ascender) / 64.0f; }
// FreeType gives a negative value below the baseline, hence the sign change.
float FontFace::descender() const { return -float(face_->size->metrics.descender) / 64.0f; }
float FontFace::lineHeight() const { return float(face_->size->metrics.height) / 64.0f; }

const FontFace::Bitmap& FontFace::glyphBitmap(uint32_t glyph) {
    // The size in 1/64 pixel fills the high half and the glyph index the low half, so one cache
    // serves several sizes.
    uint64_t key = (uint64_t(std::lround(pixelSize_ * 64)) << 32) | glyph;
    if (auto it = bitmaps_.find(key); it != bitmaps_.end()) return it->second;
    // Emptying the cache invalidates references returned earlier; use a bitmap before asking for
    // the next.
    if (bitmaps_.size() >= kMaxCachedGlyphs) bitmaps_.clear();
    // The entry exists before loading starts, so a glyph that fails stays cached as an empty
    // bitmap and is not tried again.
    Bitmap& bitmap = bitmaps_[key];
    if (FT_Load_Glyph(face_, glyph, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return bitmap;
    if (FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL) != 0) return bitmap;
    const FT_Bitmap& src = face_->glyph->bitmap;
    if (src.pixel_mode != FT_PIXEL_MODE_GRAY) return bitmap;
    bitmap.left = face_->glyph->bitmap_left;
    bitmap.top = face_->glyph->bitmap_top;
    bitmap.width = int(src.width);
    bitmap.height = int(src.rows);
    bitmap.coverage.resize(size_t(bitmap.width) * size_t(bitmap.height));
    for (int row = 0; row < bitmap.height; ++row) {
        // Source rows are pitch bytes apart, which can exceed the width; the copy is tightly
        // packed.
        const uint8_t* line = src.buffer + long(row) * src.pitch;
        std::copy(line, line + bitmap.width, bitmap.coverage.begin() + long(row) * bitmap.width);
    }
    return bitmap;
}

}  // namespace engine
