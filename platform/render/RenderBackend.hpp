#pragma once
// The one interface the three back ends (window, software surface, null) implement.
//
// The draw pipeline (Graphics) calls, once a frame:
//   beginFrame(clear); { setClip(...); drawQuad(...) }*; endFrame();
// Quads arrive in output pixels, already sorted back to front. Textures are
// straight-alpha RGBA; blending is normal alpha blending, and the vertex
// colour multiplies the texture (a texture id of 0 draws the colour alone).
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/core/Math.hpp"
#include "platform/io/Image.hpp"
#include "platform/render/RenderTypes.hpp"
#include "platform/render/Texture.hpp"

namespace engine {

struct QuadVertex {
    Vec2 position; // output pixels, origin top-left
    Vec2 uv;       // 0..1 over the texture, origin top-left
    Color color;
};

// An integer rectangle in output pixels (origin top-left).
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

class RenderBackend : public std::enable_shared_from_this<RenderBackend> {
public:
    virtual ~RenderBackend() = default;

    virtual BackendKind kind() const = 0;
    // False for the null back end: textures then need only their size.
    virtual bool drawsPixels() const { return true; }

    // Size of the drawable surface in output pixels.
    virtual int outputWidth() const = 0;
    virtual int outputHeight() const = 0;
    // Where the screen (ScreenShape) lands inside the output (letterbox).
    virtual PixelRect viewport() const;

    // A texture from straight-alpha RGBA pixels. Never null; with the null
    // back end (or on failure, logged) the texture has id 0.
    std::shared_ptr<Texture> createTexture(const Image& image);
    // A w x h texture whose pixels are written a band of rows at a time
    // (writeTextureRows()), clear until then: the texture is made in one
    // call, its pixels in others. Id 0 where the back end makes none.
    std::shared_ptr<Texture> createBlankTexture(int w, int h);
    // How many textures were made so far (pictures, texts, a back end's own
    // copies), for checks of the draw path.
    int64_t texturesCreated() const { return texturesCreated_; }

    virtual void beginFrame(Color clear) = 0;
    // Draws are clipped to the rectangle until the next call; nothing = no clip.
    virtual void setClip(const std::optional<PixelRect>& clip) = 0;
    // The quads until the next call stand this many whole pixels away from
    // where their objects stand (Graphics::drawShifted): a back end that
    // keeps the last frame's pixels finds those that moved together by it.
    virtual void setShift(int, int) {}
    // Four corners in order bottom-left, bottom-right, top-right, top-left.
    virtual void drawQuad(TextureId texture, const QuadVertex corners[4]) = 0;
    virtual void endFrame() = 0;
    // Between frames: makes the copy a quad (as drawQuad() takes it) would be
    // drawn from, where a back end draws scaled pictures from copies at
    // their drawn size; the pixels made (0: none needed, or none made). A
    // copy larger than `most` pixels may be made a part a call (rows of
    // about `most` pixels), continued by the next call for the same quad:
    // it is done once a call for it makes nothing.
    virtual long long preparePicture(TextureId, const QuadVertex[4], long long /*most*/) { return 0; }

    // Between frames: a picture of some quads (a hidden panel at rest) made
    // apart from the frames, a band of rows at a time. The quads drawQuad()
    // takes from beginPictureQuads() to endPictureQuads() are the picture's
    // (they are not drawn); pictureRows() then draws rows y0..y1 of them
    // within `bounds` (output pixels) as the output would show them, over
    // nothing: straight-alpha RGBA, `pitch` bytes a row from `rgba`, the
    // first pixel that of (bounds.x, y0). False when the back end makes none.
    // The room pictureRows() draws in is made a part a call (an output-sized
    // picture cleared is a frame's share): true while this call made some,
    // false once all of it is there.
    virtual bool makePictureRoom() { return false; }
    // Of createBlankTexture(): rows y0.. y0 + rows - 1 of the texture from
    // straight-alpha RGBA, `pitch` bytes a row; false where it cannot.
    virtual bool writeTextureRows(TextureId, int /*y0*/, int /*rows*/, const uint8_t*, int /*pitch*/) { return false; }
    virtual bool beginPictureQuads() { return false; }
    virtual void endPictureQuads() {}
    virtual bool pictureRows(const PixelRect&, int, int, uint8_t*, int) { return false; }
    // Lets go of the quads and the room the pictures were drawn in.
    virtual void dropPictureQuads() {}
    // A texture made from such a picture, whose pixels in `core` (of its
    // own) are all opaque, as found while its rows were made: the back end
    // need not read it for that.
    virtual void knowOpaqueCore(TextureId, const PixelRect& /*core*/) {}

    // The last finished frame as RGBA, output pixels; nothing for the null back end.
    virtual std::optional<Image> readPixels() const { return std::nullopt; }

    // Window only.
    virtual void toggleFullscreen() {}
    // Window coordinates (as in mouse events) to output pixels; they differ on high-density displays.
    virtual Vec2 windowToOutput(Vec2 p) const { return p; }
    virtual Vec2 outputToWindow(Vec2 p) const { return p; }
    // The SDL id of the window events name, 0 without a window.
    virtual uint32_t windowId() const { return 0; }

    // Called by Texture when its last holder lets go.
    virtual void releaseTexture(TextureId id) = 0;

private:
    int64_t texturesCreated_ = 0;

protected:
    virtual TextureId uploadTexture(const Image& image) = 0;
    virtual TextureId makeBlankTexture(int /*w*/, int /*h*/) { return 0; }
    // A back end that makes a texture of its own says so.
    void countTextureMade() { ++texturesCreated_; }
};

} // namespace engine
