#pragma once
// The saved picture: twice at the end of the story the visible scene is drawn into a picture
// file, "Image_Save.png" in the writable folder. Phase 5 saves the dressed baby, which the
// portrait designer then shows; the designer saves the decorated picture, which the game
// complete screen shows. The picture never leaves the app.
//
// Capturing, from a Next button's callback:
//
//   nextMenu->setTouchEnabled(false);   // so the button cannot fire twice
//   nextItem->setEnabled(false);
//   PictureCapture::capture(getParent(),                      // the scene holding the layer
//                           [this] { SettingHide(); ... },    // what the picture must not show
//                           [this] { SettingShow(); ... });   // and back again
//   KivNavigation::presentView(Next::scene());
//
// capture() runs, in this order:
//   1. empties the engine's texture cache (the next load of any file reads it again);
//   2. makes a 32-bit RGBA render target of the capture size, one pixel per point, centred on
//      the window;
//   3. calls `hide`, draws `scene` with all its children into the target (cleared to
//      transparent first, so what covers nothing stays transparent), then calls `show`;
//   4. writes the pixels as an upright PNG with straight alpha, 8 bits per channel, of exactly
//      captureSize() pixels, to picturePath(): a new file renamed over the old one, so a capture
//      that fails (or a kill during the write) leaves the previous picture whole;
//   5. logs "Image Captured Successfully" when the file was written, or "picture: the capture
//      could not be saved" when it was not.
// The trace shows the write as {"ev":"file","op":"save","name":"Image_Save.png","ok":B}.
// It returns whether the file was written. Nothing else changes: `show` is always called once
// `hide` was, and no node is added to or left in the scene.

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

class PictureCapture {
public:
    static constexpr const char* kFileName = "Image_Save.png";
    static constexpr const char* kSavedLog = "Image Captured Successfully";

    // The writable folder (ending in a separator) followed by "Image_Save.png".
    static std::string picturePath();
    // The window size in points, each side truncated to a whole number: also the picture's size
    // in pixels.
    static engine::Size captureSize();

    static bool capture(engine::Node* scene, const std::function<void()>& hide, const std::function<void()>& show);

    // The saved picture as a texture of captureSize() pixels, read from the file as it is now
    // (never from the texture cache). Null when the file is missing, cannot be decoded, or has
    // another size; a log line then says why.
    static engine::RefPtr<engine::Texture2D> loadPicture();
};
