/*
 * Renders text from font files into a coverage bitmap and draws it as one tinted quad. Changes to
 * the text, font or box go through rebuild(), which lays out in device pixels, fixes the bitmap
 * size, rasterises and marks the texture stale. The upload waits until the texture is asked for,
 * usually by draw(), and frees the bitmap afterwards. The layout is kept, so the bitmap can be
 * made again when needed.
 */
#include "engine/text/LabelTTF.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/text/FontTable.h"

namespace engine {

namespace {
// Upper limit for either side of the bitmap, in pixels.
constexpr int kMaxTexturePixels = 4096;
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(0, 0), TextHAlignment::Center, TextVAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    auto* label = new LabelTTF();
    return autoreleasedIfInitialised(label, label->initWithString(text, fontName, fontSize, dimensions, h, v));
}

LabelTTF::~LabelTTF() = default;

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                    const Size& dimensions, TextHAlignment h, TextVAlignment v) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    text_ = text;
    fontName_ = fontName;
    fontSize_ = std::clamp(fontSize, 1.0f, 512.0f);
    dimensions_ = dimensions;
    hAlign_ = h;
    vAlign_ = v;
    if (!loadFonts()) {
        log("label font '%s': no font file can be loaded", fontName.c_str());
        return false;
    }
    rebuild();
    return true;
}

bool LabelTTF::loadFonts() {
    chain_.clear();
    // Keeps the table's order, so the primary font comes before the fallbacks. Files that give no
    // face are skipped, and the load fails when none is left.
    for (const std::string& path : FontTable::instance().chainFor(fontName_))
        if (FontFace* face = FontFace::get(path)) chain_.push_back(face);
    return !chain_.empty();
}

void LabelTTF::rebuild() {
    scale_ = std::clamp(Director::instance().getFrameScale(), 1.0f, 4.0f);
    // An infinite scale is already limited by the clamp, but NaN passes through it and is caught
    // here.
    if (!std::isfinite(scale_)) scale_ = 1;
    // Everything from here to the bitmap size is in pixels: size 20 at scale 2 is laid out at 40.
    float pixelSize = fontSize_ * scale_;
    float wrap = dimensions_.width > 0 ? dimensions_.width * scale_ : 0;
    layout_ = layoutText(text_, chain_, pixelSize, wrap);
    bool empty = text_.empty();
    float w = dimensions_.width > 0 ? dimensions_.width * scale_ : (empty ? 0 : layout_.width);
    float h = dimensions_.height > 0 ? dimensions_.height * scale_ : (empty ? 0 : layout_.height);
    // The small allowance absorbs rounding noise: 100.005 gives 100 pixels rather than 101, while
    // 100.3 still rounds up to 101.
    pixelsWide_ = std::min(int(std::ceil(w - 0.01f)), kMaxTexturePixels);
    pixelsHigh_ = std::min(int(std::ceil(h - 0.01f)), kMaxTexturePixels);
    pixelsWide_ = std::max(pixelsWide_, 0);
    pixelsHigh_ = std::max(pixelsHigh_, 0);
    rasterise();
    // A full box is kept exactly as given. Otherwise the size comes from the rounded pixels, so
    // that it matches the bitmap.
    if (dimensions_.width > 0 && dimensions_.height > 0)
        setContentSize(dimensions_);
    else
        setContentSize(Size(float(pixelsWide_) / scale_, float(pixelsHigh_) / scale_));
    // Several changes before a draw thus share a single upload.
    textureDirty_ = true;
}

void LabelTTF::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    rebuild();
}

void LabelTTF::setFontName(const std::string& name) {
    if (name == fontName_) return;
    std::string old = fontName_;
    fontName_ = name;
    // loadFonts() empties the chain first, so after a failure the old name is put back and its
    // chain loaded again. The layout and texture were not touched and still show the old font.
    if (!loadFonts()) {
        log("label font '%s': no font file can be loaded", name.c_str());
        fontName_ = old;
        loadFonts();
        return;
    }
    rebuild();
}

void LabelTTF::setFontSize(float size) {
    // Clamped before comparing, so asking for 600 on a label already at 512 does no work.
    size = std::clamp(size, 1.0f, 512.0f);
    if (size == fontSize_) return;
    fontSize_ = size;
    rebuild();
}

void LabelTTF::setDimensions(const Size& dimensions) {
    dimensions_ = dimensions;
    rebuild();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment h) {
    if (h == hAlign_) return;
    hAlign_ = h;
    rebuild();
}

void LabelTTF::setVerticalAlignment(TextVAlignment v) {
    if (v == vAlign_) return;
    vAlign_ = v;
    rebuild();
}

void LabelTTF::rasterise() const {
    rasteriseLayout(layout_, fontSize_ * scale_, pixelsWide_, pixelsHigh_, hAlign_, vAlign_, coverage_);
}

const std::vector<uint8_t>& LabelTTF::coverage() const {
    // The bitmap is gone after an upload and is redrawn from the stored layout. The returned
    // reference is to the member, so its contents vanish at the next upload.
    if (coverage_.empty() && pixelsWide_ > 0 && pixelsHigh_ > 0) rasterise();
    return coverage_;
}

bool LabelTTF::uploadCoverage(Texture2D& texture) {
    const bool ok = texture.initWithCoverage(coverage().data(), pixelsWide_, pixelsHigh_);
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<uint8_t>().swap(coverage_);
    return ok;
}

Texture2D* LabelTTF::getTexture() {
    if (!textureDirty_) return texture_.get();
    textureDirty_ = false;
    texture_.reset();
    if (pixelsWide_ <= 0 || pixelsHigh_ <= 0 || !Renderer::current()) return nullptr;
    RefPtr<Texture2D> texture(new Texture2D());
    // Drops the creator's reference, leaving the RefPtr as the owner, so an early return frees the
    // texture.
    texture->release();
    if (!uploadCoverage(*texture)) return nullptr;
    // After a lost GL context the texture is drawn again from the layout, while the label lives.
    WeakPtr<LabelTTF> self(this);
    // The weak pointer lets the label die before its texture. The identity test keeps a texture
    // that the label has since replaced from being filled with the current text.
    texture->setRestorer([self](Texture2D& t) {
        if (LabelTTF* label = self.get(); label && label->texture_.get() == &t) label->uploadCoverage(t);
    });
    texture_ = texture;
    return texture_.get();
}

void LabelTTF::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    Texture2D* texture = getTexture();
    if (!texture) return;
    // Back from pixels to the label's units, so one bitmap pixel covers one device pixel at the
    // frame's scale.
    float w = float(pixelsWide_) / scale_, h = float(pixelsHigh_) / scale_;
    // With dimensions, the bitmap covers the box exactly.
    if (dimensions_.width > 0 && dimensions_.height > 0) {
        w = size_.width;
        h = size_.height;
    }
    const Color4B c = vertexColor(color_, opacity_, blend_);
    const uint8_t r = c.r, g = c.g, b = c.b, a = c.a;
    Vec2 p[4] = {nodeToWorld.apply(Vec2(0, 0)), nodeToWorld.apply(Vec2(w, 0)), nodeToWorld.apply(Vec2(0, h)),
                 nodeToWorld.apply(Vec2(w, h))};
    // Corners run bottom left, bottom right, top left, top right. The bitmap's first row is the
    // top of the text, so the lower corners use v = 1.
    Vertex quad[4] = {{p[0].x, p[0].y, r, g, b, a, 0, 1},
                      {p[1].x, p[1].y, r, g, b, a, 1, 1},
                      {p[2].x, p[2].y, r, g, b, a, 0, 0},
                      {p[3].x, p[3].y, r, g, b, a, 1, 0}};
    renderer.drawQuads(texture, blend_, quad, 1, ShaderKind::AlphaTexture);
}

}  // namespace engine
