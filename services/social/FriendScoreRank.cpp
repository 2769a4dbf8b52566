/*
 * Builds one ranking row per entry of GameData::friends_score, in the order that list already has.
 * start() runs a routine that polls until scores, names and pictures are present, then calls
 * InitFriendsRankPanel(), which raises initFriendok and so ends the poll. Names and ids come from
 * GameData lists read at the same index as the score; pictures come from ZemSampleListener, looked
 * up by id.
 */
#include "services/social/FriendScoreRank.hpp"

#include "platform/core/Engine.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UISprite.hpp"
#include "services/social/SocialPictures.hpp"
#include "services/social/ZemSampleListener.hpp"
#include "state/GameData.hpp"

namespace game {

namespace {

void setText(engine::SceneObject* row, const std::string& child, const std::string& text) {
    if (engine::SceneObject* o = row->findChild(child))
        if (auto* l = o->getComponent<engine::Label>()) l->setText(text);
}

// The picture of the friend with this id: the player's own, or that of the
// last friend of the friend list with the id.
SocialPicture pictureOf(const std::string& id, const ZemSampleListener* listener) {
    if (!listener) return nullptr;
    if (id == GameData::MyFbId) return listener->MyProfilePic;
    // friends_id and friends_img are matched by index, and the picture list may be the shorter
    // one, so an entry beyond its end is skipped. An id found nowhere gives a null picture.
    SocialPicture found;
    for (size_t j = 0; j < GameData::friends_id.size(); ++j)
        if (GameData::friends_id[j] == id && j < listener->friends_img.size()) found = listener->friends_img[j];
    return found;
}

} // namespace

FriendScoreRank::FriendScoreRank() {
    registerRoutine("InitFriendsRankPanel_1", [this](const std::any&) { return InitFriendsRankPanel_1(); });
}

void FriendScoreRank::start() { startRoutine("InitFriendsRankPanel_1"); }

engine::Routine FriendScoreRank::InitFriendsRankPanel_1() {
    while (!initFriendok) {
        co_await engine::WaitForSeconds(2);
        const ZemSampleListener* listener = ZemSampleListener::instance.get();
        // The player's own picture is waited for too, because pictureOf() answers the player's id
        // with it.
        if (!GameData::friends_score.empty() && !GameData::friends_name_score_rank.empty() && listener &&
            !listener->friends_img.empty() && listener->MyProfilePic)
            InitFriendsRankPanel();
    }
}

void FriendScoreRank::InitFriendsRankPanel() {
    if (!FriendScoreRankPrb) return;
    const ZemSampleListener* listener = ZemSampleListener::instance.get();
    const auto& scores = GameData::friends_score;
    for (size_t i = 0; i < scores.size(); ++i) {
        const float x = 180.0f * float(i) - 180.0f;
        engine::SceneObject* row = engine::Engine::get().instantiate(FriendScoreRankPrb.get(), gameObject());
        // Set only once a row exists: with no prefab or no scores the flag stays false and the
        // poll goes on.
        initFriendok = true;
        row->setActive(true);
        row->transform().setLocalPosition({x, -10, 0});
        row->transform().setLocalScale({1, 1, 1});
        if (i < GameData::friends_name_score_rank.size()) setText(row, "FriendName", GameData::friends_name_score_rank[i]);
        if (i < GameData::friends_id_score_rank.size())
            showSocialPicture(row->findChild("TouXiang"), pictureOf(GameData::friends_id_score_rank[i], listener));
        // The last digit of a score is its stars, the rest its level.
        const std::string s = std::to_string(scores[i]);
        // A score of 123 gives "Level 12" and "Star 3".
        setText(row, "Score_lv", "Level " + s.substr(0, s.size() - 1));
        setText(row, "Score_star", "Star " + s.substr(s.size() - 1));
        if (engine::SceneObject* rank = row->findChild("RankNum")) {
            if (auto* l = rank->getComponentInChildren<engine::Label>(true)) l->setText(std::to_string(i + 1));
            // Ranks from the third on share "dian3".
            if (auto* medal = rank->getComponent<engine::UISprite>())
                medal->setSpriteName(i == 0 ? "dian1" : i == 1 ? "dian2" : "dian3");
        }
        if (i == 0)
            if (engine::SceneObject* crown = row->findChild("HuangGuan")) crown->setActive(true);
    }
}

} // namespace game
