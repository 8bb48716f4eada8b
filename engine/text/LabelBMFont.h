#pragma once
// A label drawn from a bitmap font (AngelCode .fnt, text form): one quad per glyph from the
// font's page texture, all drawn in one call. "\n" breaks lines; a positive line width wraps
// lines only between words. Anchor (0.5, 0.5); content size = the widest line by the number of
// lines times the line height; lines align within the widest one. Font units are points.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/text/BMFontConfig.h"
#include "engine/text/FontTypes.h"

namespace engine {

class LabelBMFont : public Node {
public:
    // A font that is missing or malformed, or whose page image cannot be loaded, is said in one
    // log line and a "missing" trace event, and gives an empty label: it keeps its text but shows
    // nothing and has size zero, so the scene around it is still built.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile, float width = 0,
                               TextHAlignment alignment = TextHAlignment::Left);
    bool initWithString(const std::string& text, const std::string& fntFile, float width, TextHAlignment alignment);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setWidth(float width);
    float getWidth() const { return width_; }
    void setAlignment(TextHAlignment alignment);
    TextHAlignment getAlignment() const { return alignment_; }
    void setBlendFunc(const BlendFunc& f) { blend_ = f; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    const BMFontConfig* getConfig() const { return config_.get(); }
    Texture2D* getTexture(int page = 0) const;

    // One laid-out glyph: its quad in the label's space and its texture rectangle (pixels).
    struct Glyph {
        uint32_t codepoint = 0;
        Rect quad;
        Rect texRect;
        int page = 0;
        int line = 0;
    };
    const std::vector<Glyph>& glyphs() const { return glyphs_; }
    size_t lineCount() const { return lineCount_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    LabelBMFont() = default;
    void relayout();
    bool loadFont();

    std::string text_;
    std::string file_;
    float width_ = 0;
    TextHAlignment alignment_ = TextHAlignment::Left;
    BlendFunc blend_ = BlendFunc::premultiplied();
    std::shared_ptr<const BMFontConfig> config_;
    std::vector<RefPtr<Texture2D>> pages_;
    std::vector<Glyph> glyphs_;
    size_t lineCount_ = 0;
    std::vector<Vertex> vertices_;
};

}  // namespace engine
