/*
 * Holds one list that other code expands with its own X macro, so declarations, subscriptions and
 * removals come from the same rows and can't drift apart. ZemSampleListener expands it three
 * times: in its class to declare the handlers, in onEnable to subscribe them and in onDisable to
 * remove them. Each expansion ignores the columns it has no use for and pastes the listener letter
 * onto a macro prefix to choose what a row becomes. A new event is therefore one new row here,
 * plus a handler body when its listener letter is O.
 */
#pragma once
// Every result the social hub can report, once: X(hub, listener, handler,
// event, sample, signature, arguments).
//   hub       P: the hub's handler only raises the event; C: it does more
//             (written in FacebookMainCallback.cpp); H: declared by hand too
//   listener  N: the sample listener does not subscribe; E: it subscribes a
//             handler that does nothing; O: its handler has an effect
// `handler` is the hub's handler, `event` its event, `sample` the listener's
// handler; `signature` is the event's payload.
#include <string>
#include <vector>

#include "services/social/SocialEvent.hpp"

// The payload lists are passed by const reference, so a raise hands its subscribers the caller's
// own vectors. A handler that wants to keep them must copy them before it returns, as the sample
// listener does when it assigns into GameData. The shorthand is expanded where a row is used, so
// it has to stay defined for as long as GAME_SOCIAL_EVENTS is used, and it can't be undefined at
// the end of this header.
#define GAME_SOCIAL_STRINGS const std::vector<std::string>&

// The parentheses round the last two columns keep a payload with several parameters as one macro
// argument; without them its commas would split the row. Event and sample names are spelled out
// because they can't be pasted from the handler: convertUrlToTexture2dSuccessMy goes with
// convertUrlToTexture2dSuccessEventMy. For example, the getFriendsSuccess row has E, so onEnable
// subscribes getFriendsSuccessSample to getFriendsSuccessEvent, while an N row expands to nothing
// there. Changing E to O drops the empty body, so one must be written. A // comment inside the
// list would swallow the rows after it, since lines are joined first.
#define GAME_SOCIAL_EVENTS(X)                                                                                               \
    X(C, E, loginFailed, loginFailedEvent, loginFailedSample, (const std::string& error), (error))                         \
    X(C, E, loginSuccess, loginSuccessEvent, loginSuccessSample, (const std::string& response), (response))                \
    X(P, E, postScreenshotFailed, postScreenshotFailedEvent, postScreenshotFailedSample, (const std::string& error), (error)) \
    X(P, E, postScreenshotSuccess, postScreenshotSuccessEvent, postScreenshotSuccessSample, (const std::string& response),  \
      (response))                                                                                                           \
    X(P, E, openGraphGetQuerySuccess, openGraphGetQuerySuccessEvent, openGraphGetQuerySuccessSample,                       \
      (const std::string& data), (data))                                                                                    \
    X(P, N, getInvitableFriendsSuccess, getInvitableFriendsSuccessEvent, getInvitableFriendsSuccessSample,                 \
      (GAME_SOCIAL_STRINGS tokenIds, GAME_SOCIAL_STRINGS names, const std::vector<bool>& isPictureNotAvailable,             \
       GAME_SOCIAL_STRINGS pictureUrls),                                                                                    \
      (tokenIds, names, isPictureNotAvailable, pictureUrls))                                                               \
    X(P, N, getInvitableFriendsFailed, getInvitableFriendsFailedEvent, getInvitableFriendsFailedSample,                    \
      (const std::string& error), (error))                                                                                  \
    X(P, E, openGraphGetQueryFailed, openGraphGetQueryFailedEvent, openGraphGetQueryFailedSample,                          \
      (const std::string& error), (error))                                                                                  \
    X(C, E, getFriendsSuccess, getFriendsSuccessEvent, getFriendsSuccessSample,                                            \
      (GAME_SOCIAL_STRINGS ids, GAME_SOCIAL_STRINGS names), (ids, names))                                                   \
    X(C, E, getFriendsFailed, getFriendsFailedEvent, getFriendsFailedSample, (const std::string& error), (error))          \
    X(P, E, getFriendsLikesSuccess, getFriendsLikesSuccessEvent, getFriendsLikesSuccessSample,                             \
      (GAME_SOCIAL_STRINGS pageCategories, GAME_SOCIAL_STRINGS pageNames, GAME_SOCIAL_STRINGS pagesCreated_time,            \
       GAME_SOCIAL_STRINGS PageIds),                                                                                        \
      (pageCategories, pageNames, pagesCreated_time, PageIds))                                                             \
    X(P, E, getFriendsLikesFailed, getFriendsLikesFailedEvent, getFriendsLikesFailedSample, (const std::string& error),     \
      (error))                                                                                                              \
    X(C, O, getFriendsProfilePicsSuccess, getFriendsProfilePicsSuccessEvent, getFriendsProfilePicsSuccessSample,           \
      (GAME_SOCIAL_STRINGS ids, GAME_SOCIAL_STRINGS urls, GAME_SOCIAL_STRINGS names), (ids, urls, names))                   \
    X(C, E, getFriendsProfilePicsFailed, getFriendsProfilePicsFailedEvent, getFriendsProfilePicsFailedSample,              \
      (const std::string& error), (error))                                                                                  \
    X(C, O, getMyProfilePictureSuccess, getMyProfilePictureSuccessEvent, getMyProfilePictureSuccessSample,                 \
      (const std::string& id, const std::string& url, const std::string& name), (id, url, name))                            \
    X(C, E, getMyProfilePictureFailed, getMyProfilePictureFailedEvent, getMyProfilePictureFailedSample,                    \
      (const std::string& error), (error))                                                                                  \
    X(P, E, getFriendsLocationSuccess, getFriendsLocationSuccessEvent, getFriendsLocationSuccessSample,                    \
      (GAME_SOCIAL_STRINGS profileIds, GAME_SOCIAL_STRINGS profileLocationName), (profileIds, profileLocationName))         \
    X(P, E, getFriendsLocationFailed, getFriendsLocationFailedEvent, getFriendsLocationFailedSample,                       \
      (const std::string& error), (error))                                                                                  \
    X(H, E, getMyDetailsSuccess, getMyDetailsSuccessEvent, getMyDetailsSuccessSample, (GAME_SOCIAL_STRINGS myDetails),      \
      (myDetails))                                                                                                          \
    X(C, E, getMyDetailsFailed, getMyDetailsFailedEvent, getMyDetailsFailedSample, (const std::string& error), (error))    \
    X(P, E, submitScoreFailed, submitScoreFailedEvent, submitScoreFailedSample, (const std::string& error), (error))       \
    X(P, E, submitScoreSuccess, submitScoreSuccessEvent, submitScoreSuccessSample, (const std::string& response),          \
      (response))                                                                                                           \
    X(P, E, wallPostFailed, wallPostFailedEvent, wallPostFailedSample, (const std::string& error), (error))                \
    X(P, E, wallPostSuccess, wallPostSuccessEvent, wallPostSuccessSample, (const std::string& response), (response))       \
    X(C, E, allAppRequestsReceiverFailed, allAppRequestsReceiverFailedEvent, allAppRequestsReceiverFailedSample,           \
      (const std::string& error), (error))                                                                                  \
    X(C, E, allAppRequestsReceiverSuccess, allAppRequestsReceiverSuccessEvent, allAppRequestsReceiverSuccessSample,        \
      (GAME_SOCIAL_STRINGS objectIdOfAppReq, GAME_SOCIAL_STRINGS from_id, GAME_SOCIAL_STRINGS from_name,                    \
       GAME_SOCIAL_STRINGS receivedData, GAME_SOCIAL_STRINGS receivedMessage),                                              \
      (objectIdOfAppReq, from_id, from_name, receivedData, receivedMessage))                                               \
    X(P, E, deleteAppRequestsReceiverFailed, deleteAppRequestsReceiverFailedEvent, deleteAppRequestsReceiverFailedSample,  \
      (const std::string& error), (error))                                                                                  \
    X(P, E, deleteAppRequestsReceiverSuccess, deleteAppRequestsReceiverSuccessEvent,                                       \
      deleteAppRequestsReceiverSuccessSample, (const std::string& response), (response))                                    \
    X(P, E, unlockAchievementFailed, unlockAchievementFailedEvent, unlockAchievementFailedSample,                          \
      (const std::string& error), (error))                                                                                  \
    X(P, E, unlockAchievementSuccess, unlockAchievementSuccessEvent, unlockAchievementSuccessSample,                       \
      (const std::string& response), (response))                                                                            \
    X(C, O, getAllAppScoreSuccess, getAllAppScoreSuccessEvent, getAllAppScoreSuccessSample,                                \
      (GAME_SOCIAL_STRINGS ids, GAME_SOCIAL_STRINGS names, const std::vector<int>& scores), (ids, names, scores))           \
    X(C, E, getAllAppScoreFailed, getAllAppScoreFailedEvent, getAllAppScoreFailedSample, (const std::string& error),       \
      (error))                                                                                                              \
    X(P, E, getAllAppAchievementsFailed, getAllAppAchievementsFailedEvent, getAllAppAchievementsFailedSample,              \
      (const std::string& error), (error))                                                                                  \
    X(P, O, getAllAppAchievementsSuccess, getAllAppAchievementsSuccessEvent, getAllAppAchievementsSuccessSample,           \
      (GAME_SOCIAL_STRINGS url, GAME_SOCIAL_STRINGS type, GAME_SOCIAL_STRINGS title, GAME_SOCIAL_STRINGS image_url,         \
       GAME_SOCIAL_STRINGS description, GAME_SOCIAL_STRINGS updated_time, GAME_SOCIAL_STRINGS points,                       \
       GAME_SOCIAL_STRINGS achievement_id),                                                                                 \
      (url, type, title, image_url, description, updated_time, points, achievement_id))                                    \
    X(P, E, updateActionPropertyFailed, updateActionPropertyFailedEvent, updateActionPropertyFailedSample,                 \
      (const std::string& error), (error))                                                                                  \
    X(P, E, updateActionPropertySuccess, updateActionPropertySuccessEvent, updateActionPropertySuccessSample,              \
      (const std::string& response), (response))                                                                            \
    X(P, E, getDeepLinkFailed, getDeepLinkFailedEvent, getDeepLinkFailedSample, (const std::string& deepLink), (deepLink)) \
    X(P, E, getDeepLinkSuccess, getDeepLinkSuccessEvent, getDeepLinkSuccessSample, (const std::string& link), (link))      \
    X(P, E, AppRequestFailed, AppRequestFailedEvent, AppRequestFailedSample, (const std::string& error), (error))          \
    X(P, E, AppRequestSuccess, AppRequestSuccessEvent, AppRequestSuccessSample, (const std::string& response), (response)) \
    X(P, E, statusFeedFailed, statusFeedFailedEvent, statusFeedFailedSample, (const std::string& error), (error))          \
    X(P, E, statusFeedSuccess, statusFeedSuccessEvent, statusFeedSuccessSample, (const std::string& response), (response)) \
    X(P, E, postQuerySuccess, postQuerySuccessEvent, postQuerySuccessSample, (const std::string& response), (response))    \
    X(P, E, postQueryFailed, postQueryFailedEvent, postQueryFailedSample, (const std::string& error), (error))             \
    X(C, E, CallAppRequestAsDirectRequestFailed, CallAppRequestAsDirectRequestFailedEvent,                                 \
      CallAppRequestAsDirectRequestFailedSample, (const std::string& error), (error))                                       \
    X(C, E, CallAppRequestAsDirectRequestSuccess, CallAppRequestAsDirectRequestSuccessEvent,                               \
      CallAppRequestAsDirectRequestSuccessSample, (const std::string& response), (response))                                \
    X(P, O, convertUrlToTexture2dSuccess, convertUrlToTexture2dSuccessEvent, convertUrlToTexture2dSuccessSample,           \
      (const std::vector<SocialPicture>& textures), (textures))                                                             \
    X(P, O, convertUrlToTexture2dSuccessMy, convertUrlToTexture2dSuccessEventMy, convertUrlToTexture2dSuccessSampleMy,     \
      (const SocialPicture& texture), (texture))                                                                            \
    X(P, E, convertUrlToTexture2dFailed, convertUrlToTexture2dFailedEvent, convertUrlToTexture2dFailedSample,              \
      (const std::string& error), (error))
