#pragma once
// The board's effect spawner, on the board object beside GameManager.
//
// It holds one effect template per kind of board effect (template paths; an
// empty path shows nothing) and puts a copy at a cell on request. Copies are
// fire and forget: the templates remove themselves (or go back to the
// "Particles" pool when the level pools). Placements:
//   cell        at the world position of cell (x, y), no rotation
//   own place   NOMOREMOVES keeps the template's own position
//   screen      COMBONICE .. MAGICTIME at world (x, y) as numbers, z = cell z - 10
//   COUNTDOWNBOOM at world (0, 0) whatever cell, z = cell z - 10
// ARROWVH shows both stripes at the cell; ARROWTX the cross of stripes over
// the cell and its four neighbours; both need both stripe templates.
#include <array>
#include <map>
#include <string>

#include "board/BoardEnums.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace game {

class GameManager;

class CustomAnimations : public engine::Component {
public:
    static constexpr const char* animPoolName = "Particles";

    std::string PieceDestroyEffect, noMoreMoves, horizontalAnim, verticalAnim, TRBLAnim, TLBRAnim, starAnim, rainbowAnim,
        bombAnim, rockAnim, lockAnim, iceAnim, shadedAnim, convertingAnim, treasureCollectedAnim, combo_nice, combo_great,
        combo_excellent, combo_amazing, magic_time, CountDownBoom, CountDownBoom_match, randomMonster_dead, hecheng_effect,
        piece_lanse, piece_hongse, piece_lvse, piece_huangse, piece_hese, piece_zise, plane_weihua, plane_bingshan,
        plane_shitouposui, plane_zhalan, plane_yinseposui;
    engine::Ref<GameManager> gm;

    void awake() override;
    void doAnim(animType type, int x, int y);
    void doAnim(animType type, const std::array<int, 2>& arrayRef) { doAnim(type, arrayRef[0], arrayRef[1]); }

    // The template of an effect kind that has one template ("" for 4, 5 and
    // values outside the table).
    const std::string& templateOf(animType type) const;
    // The 35 template fields with their names, in declaration order.
    static const std::array<std::pair<const char*, std::string CustomAnimations::*>, 35>& templateFields();

private:
    struct Place {
        engine::Vec3 position, rotation;
    };
    engine::SceneObject* place(const std::string& path, engine::Vec3 at, bool ownPlace);
    // The position and rotation a template gives its copies, learnt once.
    Place ownPlaceOf(const std::string& path);
    std::map<std::string, Place> ownPlaces_;
};

} // namespace game
