/*
 * Lays out text as textured quads taken from a bitmap font's page images. Setting up loads the
 * font description and its pages, then relayout() splits the text into lines, places the glyphs
 * and sets the content size. The setters store their value and run the same layout again, so
 * drawing just transforms the stored quads. A null config_ marks an unusable font and gives an
 * empty layout.
 */
#include "engine/text/LabelBMFont.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/render/TextureCache.h"
#include "engine/services/FileUtils.h"
#include "engine/text/FontLayout.h"

namespace engine {

namespace {

// The no-break space is not counted here, so it holds two words on one line.
bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

}  // namespace

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment) {
    auto* label = new LabelBMFont();
    return autoreleasedIfInitialised(label, label->initWithString(text, fntFile, width, alignment));
}

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile, float width,
                       TextHAlignment alignment) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    file_ = fntFile;
    // A negative width becomes 0, which turns wrapping off.
    width_ = std::max(0.0f, width);
    alignment_ = alignment;
    text_ = text;
    // A font that cannot be used leaves the label empty (see create).
    if (!loadFont()) {
        // Loading can fail after the description and some pages were already stored. Both are
        // dropped so that relayout() takes its empty path.
        config_.reset();
        pages_.clear();
    }
    relayout();
    return true;
}

bool LabelBMFont::loadFont() {
    config_ = BMFontConfig::load(file_);  // logs and reports its own failure
    if (!config_) return false;
    FileUtils& files = FileUtils::instance();
    const std::string dir = FileUtils::directoryOf(files.fullPathForFilename(file_));
    // Pages are stored in the order of the description, because a glyph's page number is used as
    // an index into pages_.
    for (const std::string& page : config_->pages) {
        const std::string path = files.findBeside(dir, page);
        if (path.empty()) {
            log("bitmap font %s: page image %s not found", file_.c_str(), page.c_str());
            trace::missing(page);
            return false;
        }
        Texture2D* texture = TextureCache::instance().addImage(path);  // logs an undecodable image
        if (!texture) return false;
        pages_.emplace_back(texture);
    }
    return true;
}

Texture2D* LabelBMFont::getTexture(int page) const {
    // The range check also covers an empty label, which has no pages.
    return page >= 0 && size_t(page) < pages_.size() ? pages_[size_t(page)].get() : nullptr;
}

void LabelBMFont::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void LabelBMFont::setWidth(float width) {
    width_ = std::max(0.0f, width);
    relayout();
}

void LabelBMFont::setAlignment(TextHAlignment alignment) {
    alignment_ = alignment;
    relayout();
}

void LabelBMFont::relayout() {
    glyphs_.clear();
    if (!config_) {
        lineCount_ = 0;
        setContentSize(Size(0, 0));
        return;
    }
    const BMFontConfig& font = *config_;
    std::u32string text = decodeUtf8(text_);

    // Splits into lines: at "\n", and between words where a line would pass the width.
    auto advanceOf = [&](char32_t prev, char32_t c) {
        // A character the font lacks adds no advance of its own, and prev is 0 at the start of a
        // line, where there is nothing to kern against.
        const BMFontChar* ch = font.find(c);
        int k = prev ? font.kerning(prev, c) : 0;
        return float((ch ? ch->xadvance : 0) + k);
    };
    std::vector<std::u32string> lines;
    size_t start = 0;
    // The test includes text.size(), so "a\n" gives two lines, the second empty, and an empty text
    // gives one empty line.
    while (start <= text.size()) {
        size_t nl = text.find(U'\n', start);
        if (nl == std::u32string::npos) nl = text.size();
        std::u32string para = text.substr(start, nl - start);
        if (width_ <= 0) {
            lines.push_back(para);
        } else {
            // Words with the spaces before them.
            std::u32string current;
            float currentWidth = 0;
            size_t i = 0;
            while (i < para.size()) {
                // Takes one run of spaces plus the word after it, so "ab cd" is cut into "ab" and
                // " cd".
                size_t j = i;
                while (j < para.size() && isSpace(para[j])) ++j;
                while (j < para.size() && !isSpace(para[j])) ++j;
                std::u32string piece = para.substr(i, j - i);
                // Width of the piece when appended (kerning against the line's last character).
                float w = 0;
                char32_t prev = current.empty() ? 0 : current.back();
                for (char32_t c : piece) {
                    w += advanceOf(prev, c);
                    prev = c;
                }
                bool hasWord = std::any_of(piece.begin(), piece.end(), [](char32_t c) { return !isSpace(c); });
                // A word wider than the limit stays whole on its own line, since an empty line
                // accepts any piece, and trailing spaces alone do not start a new line. With a
                // width of 50 and 10 per character, "abc def" measures 30 + 40 = 70, so "def"
                // moves down.
                if (!current.empty() && hasWord && currentWidth + w > width_) {
                    lines.push_back(current);
                    // The new line starts at the word, without the spaces before it.
                    size_t k = 0;
                    while (k < piece.size() && isSpace(piece[k])) ++k;
                    current = piece.substr(k);
                    currentWidth = 0;
                    prev = 0;
                    // Measured afresh, because w included the dropped spaces and the kerning
                    // against the previous line.
                    for (char32_t c : current) {
                        currentWidth += advanceOf(prev, c);
                        prev = c;
                    }
                } else {
                    current += piece;
                    currentWidth += w;
                }
                i = j;
            }
            // Runs for an empty paragraph too, so blank lines keep their height.
            lines.push_back(current);
        }
        start = nl + 1;
    }

    // Places the glyphs, line by line from the top.
    lineCount_ = lines.size();
    float lineHeight = float(font.lineHeight);
    float height = lineHeight * float(lines.size());
    std::vector<float> lineWidths(lines.size(), 0);
    std::vector<size_t> lineStart(lines.size(), 0);
    for (size_t li = 0; li < lines.size(); ++li) {
        // Remembers where the line's glyphs begin, so that alignment can shift them once the
        // widest line is known.
        lineStart[li] = glyphs_.size();
        float pen = 0, inkRight = 0, lastAdvanceEnd = 0;
        char32_t prev = 0;
        // y grows upwards, so the first line has the highest top: three lines of 20 have their
        // tops at 60, 40 and 20.
        float top = height - lineHeight * float(li);
        for (char32_t c : lines[li]) {
            const BMFontChar* ch = font.find(c);
            if (!ch) {
                // The missing character takes no room, and its neighbours are not kerned across
                // it.
                prev = 0;
                continue;
            }
            if (prev) pen += float(font.kerning(prev, c));
            // Glyphs without a picture, such as a space, get no quad but still move the pen.
            if (ch->width > 0 && ch->height > 0) {
                Glyph g;
                g.codepoint = c;
                g.page = ch->page;
                g.line = int(li);
                // yoffset counts down from the top of the line, while the rectangle starts at its
                // lower edge. With top 60, yoffset 4 and height 12, the quad spans 44 to 56.
                g.quad = Rect(pen + float(ch->xoffset), top - float(ch->yoffset) - float(ch->height),
                              float(ch->width), float(ch->height));
                g.texRect = Rect(float(ch->x), float(ch->y), float(ch->width), float(ch->height));
                glyphs_.push_back(g);
                inkRight = std::max(inkRight, g.quad.getMaxX());
            }
            pen += float(ch->xadvance);
            // Trailing spaces are left out of the line's width, so they do not push centred or
            // right-aligned text aside.
            if (!isSpace(c)) lastAdvanceEnd = pen;
            prev = c;
        }
        lineWidths[li] = std::max(lastAdvanceEnd, inkRight);
    }
    float width = 0;
    for (float w : lineWidths) width = std::max(width, w);
    if (alignment_ != TextHAlignment::Left) {
        for (size_t li = 0; li < lines.size(); ++li) {
            float shift = width - lineWidths[li];
            // Rounded down to a whole unit: a line of 50 within 101 leaves 51 and moves by 25, not
            // 25.5.
            if (alignment_ == TextHAlignment::Center) shift = std::floor(shift / 2);
            // A line's glyphs end where the next line's begin; the last line runs to the end of
            // the list. A line without glyphs gives an empty range.
            size_t end = li + 1 < lines.size() ? lineStart[li + 1] : glyphs_.size();
            for (size_t g = lineStart[li]; g < end; ++g) glyphs_[g].quad.origin.x += shift;
        }
    }
    // An empty text still counts as one line, so its height is forced to zero here.
    setContentSize(Size(width, text_.empty() ? 0 : height));
}

void LabelBMFont::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (glyphs_.empty()) return;
    const Color4B c = vertexColor(color_, opacity_, blend_);
    const uint8_t r = c.r, g = c.g, b = c.b, a = c.a;
    // Quads are batched by page, because a draw call takes a single texture. Pages without glyphs
    // in this text cost no call.
    for (size_t page = 0; page < pages_.size(); ++page) {
        Texture2D* texture = pages_[page].get();
        // At least 1, so the divisions below cannot be by zero.
        float tw = float(std::max(1, texture->getPixelsWide())), th = float(std::max(1, texture->getPixelsHigh()));
        // The buffer is a member so that its memory can be reused from page to page and frame to
        // frame.
        vertices_.clear();
        for (const Glyph& gl : glyphs_) {
            if (size_t(gl.page) != page) continue;
            float u0 = gl.texRect.getMinX() / tw, u1 = gl.texRect.getMaxX() / tw;
            float v0 = gl.texRect.getMinY() / th, v1 = gl.texRect.getMaxY() / th;
            Vec2 p0 = nodeToWorld.apply(Vec2(gl.quad.getMinX(), gl.quad.getMinY()));
            Vec2 p1 = nodeToWorld.apply(Vec2(gl.quad.getMaxX(), gl.quad.getMinY()));
            Vec2 p2 = nodeToWorld.apply(Vec2(gl.quad.getMinX(), gl.quad.getMaxY()));
            Vec2 p3 = nodeToWorld.apply(Vec2(gl.quad.getMaxX(), gl.quad.getMaxY()));
            // The texture rectangle's y runs downwards, so the quad's lower corners take v1 and
            // its upper corners v0.
            vertices_.push_back(Vertex{p0.x, p0.y, r, g, b, a, u0, v1});
            vertices_.push_back(Vertex{p1.x, p1.y, r, g, b, a, u1, v1});
            vertices_.push_back(Vertex{p2.x, p2.y, r, g, b, a, u0, v0});
            vertices_.push_back(Vertex{p3.x, p3.y, r, g, b, a, u1, v0});
        }
        if (!vertices_.empty()) renderer.drawQuads(texture, blend_, vertices_.data(), vertices_.size() / 4);
    }
}

}  // namespace engine
