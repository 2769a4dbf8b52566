#pragma once
// The request side of the social network: one per process
// (FacebookMainWrapper::instance), on the persistent object that also carries
// the hub and the sample listener (ensure()).
//
// It prepares requests and sends few: the login goes to the social client
// (on the desktop a stand-in that signs in a local test player) and its
// answer to the hub; once a login is confirmed it asks the client for the
// player's picture, the friends with their pictures and the app scores
// (getMyProfilePicture, getFriendsProfilePics, getAllAppScore), whose answers
// reach the hub's success or failure handlers; and pictures are downloaded
// through the web client, or read from the client's own files when it keeps
// them (the stand-in's art). What each operation does otherwise: permission tests that
// report their failure to the hub, a prepared query path (ApiQuery),
// prepared form data, and a screenshot made into a form that is not posted.
//
// Picture downloads have limits (size, time, http or https only) and a
// failure path: a picture that did not arrive is reported to
// convertUrlToTexture2dFailed and stands as null in a batch's array.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.hpp"
#include "platform/core/Routine.hpp"
#include "platform/io/WebForm.hpp"
#include "platform/services/Subscription.hpp"
#include "services/social/SocialEvent.hpp"

namespace game {

class FacebookMainCallback;

class FacebookMainWrapper : public engine::Component {
public:
    static inline engine::Ref<FacebookMainWrapper> instance;

    std::vector<std::string> permissions;
    std::string ApiQuery;
    std::vector<SocialPicture> textures;
    // The last prepared form data and screenshot form (built, never sent).
    std::map<std::string, std::string> preparedForm;
    std::optional<engine::WebForm> screenshotForm;

    // Makes the persistent social object (wrapper, hub, sample listener) once.
    static FacebookMainWrapper* ensure();
    // Raised when initFacebook has made the client ready (the login screens
    // then ask for the login).
    static inline SocialEvent<void()> initComplete;
    // True only while the hub is handed a login the social client confirmed.
    static bool confirmingLogin() { return confirming_; }

    FacebookMainWrapper();
    void awake() override;
    void start() override;
    void onDestroy() override;

    void initFacebook();
    void OnInitComplete() {}
    void OnHideGame(bool isGameShown) {}
    void FBDisconnect();
    // Returns the login scope (the permissions joined by ",") it asked for.
    std::string CallFBLogin();
    void TakeScreenshotWithMessage(const std::string& message);
    engine::Routine TakeScreenshot(std::string message);
    void openGraphGetQuery(const std::string& query) {}
    void getInvitableFriends();
    void getFriends();
    void getFriendsLikes();
    void getFriendsProfilePics();
    void getFriendsLocation();
    void submitScore(const std::string& score);
    void submitScore(int score, int lv_num);
    void getAllAppScore(const std::string& appId);
    void statusFeed(const std::string& feedToId, const std::string& feedLink, const std::string& pictureLink,
                    const std::string& name, const std::string& caption, const std::string& description,
                    const std::string& feedMediaSource, const std::string& feedActionName, const std::string& feedActionLink,
                    const std::string& feedRef) {}
    void getMyId();
    void getMyDetails() {}
    void getMyProfilePicture();
    // A missing id list (nullopt) fails while the request is prepared.
    void openFriendsSelector(const std::string& FriendSelectorTitle, const std::string& FriendSelectorMessage,
                             const std::string& FriendSelectorFilters, const std::string& FriendSelectorData,
                             const std::optional<std::string>& FriendSelectorToIds,
                             const std::optional<std::string>& FriendSelectorExcludeIds, int FriendSelectorMax);
    void CallAppRequestAsFriendSelector(const std::string& FriendSelectorTitle, const std::string& FriendSelectorMessage,
                                        const std::string& FriendSelectorFilters, const std::string& FriendSelectorData,
                                        const std::optional<std::string>& FriendSelectorToIds,
                                        const std::optional<std::string>& FriendSelectorExcludeIds, int FriendSelectorMax);
    void getDeepLink() {}
    void getAllAppRequests();
    void deleteAppRequest(const std::string& appRequestId) {}
    void unlockAchievement(const std::string& url);
    void getAllAppAchievements(const std::string& appId);
    void updateAchievementActionProperty(const std::string& achievement_id, const std::string& fieldName,
                                        const std::string& fieldValue);
    void deleteAchievement(const std::string& appId);
    void postQuery(const std::string& query, const std::map<std::string, std::string>& data) {}
    bool containsPermission(const std::string& p) const;
    void CallAppRequestAsDirectRequest(const std::string& DirectRequestTitle, const std::string& DirectRequestMessage,
                                       const std::string& DirectRequestTo);
    void convertUrlToTexture2d(const std::vector<std::string>& urls);
    void convertUrlToTexture2d(const std::string& url);

private:
    struct Batch;
    engine::Routine downloadImage(std::string url, int i, std::shared_ptr<Batch> batch);
    engine::Routine downloadImageMy(std::string url);
    // One picture of the batch has come or failed; the last one reports the batch.
    void finishBatch(const std::shared_ptr<Batch>& batch);
    // The hub's failure report for a missing permission; false when it is there.
    bool lacks(const std::string& permission, void (FacebookMainCallback::*report)(const std::string&));
    void finishLogin(bool ok, const std::string& body, const std::string& error);
    // Asks the client; its answer's body, read as JSON, goes to `answered`,
    // a failure (or a body that is not JSON) to the hub's `failed` handler.
    void ask(engine::Subscription& slot, const std::string& path, std::function<void(const nlohmann::json&)> answered,
             void (FacebookMainCallback::*failed)(const std::string&));

    engine::Subscription loginSub_, pictureSub_, friendsSub_, scoresSub_;
    static inline bool confirming_ = false;
};

} // namespace game
