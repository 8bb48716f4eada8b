#include "portrait/Canvas.h"

#include <cmath>

namespace paint {

engine::RenderTexture* Canvas::createTarget(engine::Size window, float pixelsPerPoint) {
    return engine::RenderTexture::create(int(window.width), int(2 * window.height + kMargin), pixelsPerPoint);
}

Canvas* Canvas::create(engine::RenderTexture* target, Part part, engine::Size window) {
    if (!target) return nullptr;
    auto* canvas = new Canvas();
    canvas->target_ = target;
    canvas->offsetY_ = part == Part::Lower ? 0 : window.height + kMargin;
    // Render targets keep their rows bottom to top: the part starts offsetY_ points up from the
    // texture's first row, and shows upright flipped.
    const engine::Rect rect(0, canvas->offsetY_, window.width, window.height);
    if (!canvas->initWithTexture(target->getTexture(), rect)) {
        delete canvas;
        return nullptr;
    }
    canvas->autorelease();
    canvas->setFlipY(true);
    canvas->setPosition(window.width / 2, window.height / 2);
    return canvas;
}

engine::Image Canvas::readPixels() const {
    engine::Image whole = target_->readPixels();
    if (whole.pixels.empty()) return whole;
    const float pixelsPerPoint = float(whole.width) / getContentSize().width;
    // Rows run top to bottom: the upper part comes first.
    const float topPoints = target_->getSizeInPoints().height - offsetY_ - getContentSize().height;
    const int firstRow = int(std::lround(topPoints * pixelsPerPoint));
    const int rows = int(std::lround(getContentSize().height * pixelsPerPoint));
    engine::Image part;
    part.width = whole.width;
    part.height = rows;
    const size_t rowBytes = size_t(whole.width) * 4;
    part.pixels.assign(whole.pixels.begin() + std::ptrdiff_t(size_t(firstRow) * rowBytes),
                       whole.pixels.begin() + std::ptrdiff_t(size_t(firstRow + rows) * rowBytes));
    return part;
}

}  // namespace paint
