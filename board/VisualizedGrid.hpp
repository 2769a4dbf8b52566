#pragma once
// An authoring aid on the level's board object: when the level editor draws
// its guide graphics it outlines the board of its GameManager with red
// marks at the four corners, a green box per cell and a blue box per cell
// shrunk by the board's padding. It draws nothing in the running game.
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace game {

class GameManager;

// Where the editor draws guide graphics (lines and wire boxes in a colour).
class GuideDraw {
public:
    virtual ~GuideDraw() = default;
    virtual void line(engine::Vec3 from, engine::Vec3 to, engine::Color colour) = 0;
    virtual void wireBox(engine::Vec3 centre, engine::Vec3 size, engine::Color colour) = 0;
};

class VisualizedGrid : public engine::Component {
public:
    struct VectorFrame {
        engine::Vec2 TopL{}, TopR{}, BottomL{}, BottomR{};
        float z = 0;

        VectorFrame() = default;
        VectorFrame(float tlx, float tly, float trx, float try_, float blx, float bly, float brx, float bry, float z = 0);
        VectorFrame Set(float tlx, float tly, float trx, float try_, float blx, float bly, float brx, float bry, float z);

        engine::Vec3 CalculatePosFromBottomLeft(int x, int y, float step) const;
        engine::Vec3 CalculatePosFromBottomLeftHex(int x, int y, float step) const;
        engine::Vec3 CalculatePosFromTopLeft(int x, int y, float step) const;
        engine::Vec3 CalculatePosFromTopRight(int x, int y, float step) const;
        engine::Vec3 CalculatePosFromBottomRight(int x, int y, float step) const;
    };

    int refreshRate = 7;
    int internalTimer = 99;
    engine::Ref<GameManager> gm;
    VectorFrame Corners;

    float ratio() const;
    float yOffset() const;
    engine::Vec3 TileSize2D() const;
    engine::Vec3 TileSize2DPadded() const;
    // The centre of cell (x, y).
    engine::Vec3 operator()(int x, int y) const;
    void SetValues();
    // The editor's guide drawing; nothing without a board.
    void OnDrawGizmos(GuideDraw& draw);
};

} // namespace game
