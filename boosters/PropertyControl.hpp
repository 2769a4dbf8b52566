#pragma once
// The level's boosters on the board, on the same object as PropertyBoom:
// the drag preview (the markers over the cells a booster in hand would hit)
// and the five effects, each of which spends its booster through the hub
// and refreshes its HUD counter.
//
// Effects and their timings (seconds after the release; pitch = one cell):
//   refresh  at once: sound, one spent, the board's booster shuffle
//   one cell the hammer swings; at 0.25 the cell is destroyed for 10 points
//            (a lollipop takes splash damage instead)
//   3 by 3   at once: the cells around the centre, clipped at the edges,
//            10 points each
//   row      the figure sweeps the row; column x goes at x * 0.2, the k-th
//            cell handled scoring 10 * k; cells of panel kind 1 are passed over
//   column   from the top row down, one row every 0.3, each normal or special
//            piece turns striped (goal and obstacle pieces keep their kinds);
//            then, in the same order and rhythm, every piece is destroyed,
//            the k-th for 10 * k points
// A row or column with nothing to hit costs nothing. All waits run in scaled
// time, so a paused level freezes a booster half-way. The routines belong to
// this component and end with the level.
#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace game {

class Board;
class GameManager;
class GameUIManager;
class AudioPlayer;

class PropertyControl : public engine::Component {
public:
    static constexpr const char* markerRoutine = "destroyInTimeRoutine";
    static constexpr float move_time_lucar = 0.2f;   // seconds per column of the row booster
    static constexpr float move_time_snowman = 0.3f; // seconds per row of the column booster
    enum EffectTag { effect_tag_moban = 0, effect_tag_snow1 = 1, effect_tag_snow6 = 6, effect_tag_nine = 7 };

    // --- scene values
    engine::Ref<GameUIManager> gum;
    engine::Ref<AudioPlayer> audioPlayer;
    std::string property_di;  // template of the cell marker (one cell, 3 by 3)
    std::string property_di1; // template of the line marker (row, column)
    engine::Ref<engine::SceneObject> one_moban;         // the hammer
    engine::Ref<engine::SceneObject> animation_lucar;   // the row figure
    engine::Ref<engine::SceneObject> animation_snowman; // the column figure
    std::string snow_road;                              // template of the column trail
    // Effect templates: the hammer's hit, the column bursts of colour slots 0..5, the 3 by 3 burst.
    std::string effect_wand, effect_nine;
    std::array<std::string, 6> effect_snow{};

    // --- state
    std::vector<std::string> ParticleExamples;
    std::vector<engine::Ref<engine::SceneObject>> onScreenParticles;
    std::vector<engine::Ref<engine::SceneObject>> property_array;
    int ver_y = -1;
    int height_x = -1;
    float leiji_time = 0;

    void awake() override;
    void start() override;

    // --- preview (PropertyControlPreview.cpp)
    void CreatePropertyMarkers(int current_tag);
    void ResetPropertyMarkerPositions(int current_tag, int u, int v);
    void HideAllproperty();
    engine::Routine destroyInTimeRoutine(engine::Ref<engine::SceneObject> obj, float delay);

    // --- effects (PropertyControl.cpp); those that test the count do nothing below 1
    void RefreshNotBuy();
    void ReFresh();
    void OneNotBuy(int i, int j);
    void BoomOne(int i, int j);
    // Whether the booster was used.
    bool BoomNine(int x, int y);
    void NineNotBuy(int x, int y);
    bool HorizontalNotBuy(int row);
    bool BoomHorizontal(int row);
    bool VerticalBuy(int column);
    bool BoomVertical(int column);

    void initEffect();
    void createEffect(int var, engine::Vec3 effect_pos);
    void Animation_lucar(engine::Vec3 begin, engine::Vec3 end, float move_time);
    void Animation_snowman(engine::Vec3 begin, engine::Vec3 end, float move_time);
    void destroyLucar();
    void destroySnowman();
    void oneAnimationFinish(engine::SceneObject* obj);
    void oneAnimationAlphaFinish(engine::SceneObject* obj);

    engine::Routine oneAnimation(float delay, Board* cell);
    engine::Routine show_snow_road(Board* cell, float delay);
    engine::Routine show_snow_Allroad(float delay, int column);
    engine::Routine CheckForDeletedParticles();

    // The distance between two neighbouring cells of the running board.
    static float cellPitch(const GameManager& gm);

private:
    void spend(int tag);
    void playSound(int tag);
    void sweep(engine::SceneObject* figure, engine::Vec3 begin, engine::Vec3 end, float time);
    bool takesMarker(const Board* cell) const;
    void placeMarker(engine::SceneObject* marker, const Board* cell) const;
    void lineWave(int tag, int line);
};

} // namespace game
