#pragma once
// The friends ranked by their score in the social network (level x 10 +
// stars): one row per score, rank 1 at x = -180 and each further rank 180 to
// the right, with the friend's name, picture, level, stars and rank medal
// (gold with the crown, silver, then bronze). Before its first frame it
// starts polling every 2 s for the scores and pictures, and builds the row
// once they are all there.
#include "platform/core/Component.hpp"
#include "platform/core/Routine.hpp"

namespace game {

class FriendScoreRank : public engine::Component {
public:
    engine::Ref<engine::SceneObject> FriendScoreRankPrb;
    bool initFriendok = false;

    FriendScoreRank();
    void start() override;
    void InitFriendsRankPanel();

private:
    engine::Routine InitFriendsRankPanel_1();
};

} // namespace game
