#pragma once
// A text label drawn from font files: shaped with HarfBuzz, bidirectional text with FriBidi,
// rasterised by FreeType into an alpha texture tinted by the node's colour and opacity.
// Font names resolve through the font table. "\n" breaks lines; with dimensions, lines wrap at
// spaces within the width and align in the box. Anchor (0.5, 0.5); content size = the rendered
// text, or the dimensions when given (a zero height takes the text's height).
// The text is rendered at the frame's pixel density so it stays sharp on the device.

#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/text/FontLayout.h"
#include "engine/text/FontTypes.h"

namespace engine {

class LabelTTF : public Node {
public:
    // Null when no font of the name's chain (nor a fallback) can be loaded.
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment h = TextHAlignment::Center,
                            TextVAlignment v = TextVAlignment::Top);
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
              TextHAlignment h, TextVAlignment v);
    ~LabelTTF() override;

    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextHAlignment h);
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    void setVerticalAlignment(TextVAlignment v);
    TextVAlignment getVerticalAlignment() const { return vAlign_; }
    void setBlendFunc(const BlendFunc& f) { blend_ = f; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    // The last layout (pixels at renderScale()), its coverage bitmap and its size. The bitmap is
    // let go once it is on the GPU and drawn again when asked for.
    const TextLayout& getLayout() const { return layout_; }
    const std::vector<uint8_t>& coverage() const;
    int pixelsWide() const { return pixelsWide_; }
    int pixelsHigh() const { return pixelsHigh_; }
    float renderScale() const { return scale_; }
    // The texture, uploaded on first use (null without a GL context or for empty text).
    Texture2D* getTexture();

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    LabelTTF() = default;

private:
    bool loadFonts();
    void rebuild();
    void rasterise() const;
    // Uploads the coverage into `texture` and lets go of the bitmap.
    bool uploadCoverage(Texture2D& texture);

    std::string text_;
    std::string fontName_;
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::Center;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    BlendFunc blend_ = BlendFunc::premultiplied();
    std::vector<FontFace*> chain_;
    TextLayout layout_;
    mutable std::vector<uint8_t> coverage_;
    int pixelsWide_ = 0, pixelsHigh_ = 0;
    float scale_ = 1;
    RefPtr<Texture2D> texture_;
    bool textureDirty_ = true;
};

}  // namespace engine
