/*
 * Sends requests to the social client and turns what comes back into calls on the hub's handlers.
 * A login goes from CallFBLogin to finishLogin, which, once the client has confirmed it, asks for
 * the player's picture, the friends and the scores. Those requests go through ask, which parses
 * the answer before a lambda picks out the fields. Login, picture, friends and scores each have a
 * subscription slot, and FBDisconnect empties all four. Picture downloads run as routines, and
 * those started for a list of urls share one Batch.
 */
#include "services/social/FacebookMainWrapper.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/io/ImageCapture.hpp"
#include "platform/io/ImageCodec.hpp"
#include "platform/render/SvgRaster.hpp"
#include "platform/services/Services.hpp"
#include "platform/ui/Screen.hpp"
#include "services/social/FacebookMainCallback.hpp"
#include "services/social/ZemSampleListener.hpp"

namespace game {

namespace {

// A profile picture is small: anything larger or slower is not one.
engine::WebLimits pictureLimits() {
    engine::WebLimits limits;
    // 2 MiB, or 2097152 bytes, and 15 seconds. Both apply to downloads only; pictures the client
    // keeps as files do not pass through here.
    limits.maxBytes = 2 * 1024 * 1024;
    limits.timeoutMs = 15000;
    return limits;
}

// Hands a failure text to a hub handler; dropped when no hub runs.
void report(void (FacebookMainCallback::*handler)(const std::string&), const std::string& text) {
    // The member pointer lets one helper serve the failure handlers that take a single text. The
    // hub is looked up at the moment of the call, because it may have gone since the request was
    // made.
    if (FacebookMainCallback* hub = FacebookMainCallback::hub()) (hub->*handler)(text);
}

// Empty pieces are kept: "a,,b" gives "a", "" and "b". An empty text gives one empty piece, so a
// caller that wants no pieces for it must test for that first.
std::vector<std::string> splitCommas(const std::string& text) {
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
        const size_t comma = text.find(',', from);
        out.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) return out;
        // After a trailing comma this equals the text's length; substr accepts that position and
        // returns the empty last piece.
        from = comma + 1;
    }
}

// A picture the social client keeps as a file of the art, drawn at its own size.
SocialPicture clientPicture(const std::filesystem::path& file, std::string* error) {
    std::optional<engine::Image> image = engine::SvgRaster::render(file.string(), 1, error);
    if (!image) return nullptr;
    return std::make_shared<const engine::Image>(std::move(*image));
}

} // namespace

// The progress of one list of urls, shared by its download routines and kept alive by them.
// pictures follows the order of the urls and holds null where a picture failed or has not come
// yet; pending counts the downloads still running; firstError keeps the text of the first failure
// only.
struct FacebookMainWrapper::Batch {
    std::vector<SocialPicture> pictures;
    size_t pending = 0;
    size_t failed = 0;
    std::string firstError;
};

FacebookMainWrapper* FacebookMainWrapper::ensure() {
    if (instance) return instance.get();
    engine::SceneObject* holder = engine::Engine::get().create("FacebookMain");
    auto* wrapper = holder->addComponent<FacebookMainWrapper>();
    FacebookMainCallback* hub = holder->addComponent<FacebookMainCallback>();
    // Without this line a report made before the hub's own start would find no hub and be dropped.
    FacebookMainCallback::instance = hub;
    holder->addComponent<ZemSampleListener>();
    // The instances are set before the first frame; callers of ensure() may
    // need them at once.
    instance = wrapper;
    engine::Engine::get().dontDestroyOnLoad(holder);
    return wrapper;
}

FacebookMainWrapper::FacebookMainWrapper() {
    registerMethod("initFacebook", std::function<void()>([this] { initFacebook(); }));
    registerMethod("CallFBLogin", std::function<void()>([this] { CallFBLogin(); }));
}

// The login request and the lacks checks both read this list, so a permission missing from the
// settings is neither asked for nor counted as available.
void FacebookMainWrapper::awake() { permissions = engine::Services::settings().socialPermissions; }

void FacebookMainWrapper::start() {
    int wrappers = 0;
    for (FacebookMainWrapper* w : engine::Engine::get().findObjectsOfType<FacebookMainWrapper>(true))
        if (!w->isDestroyed()) ++wrappers;
    // A wrapper that meets another, already registered one removes its whole object. The last test
    // keeps the registered wrapper from removing itself when it is the one that finds a duplicate.
    if (wrappers > 1 && instance && instance.get() != this) {
        engine::Engine::get().destroy(gameObject());
        return;
    }
    instance = this;
    engine::Engine::get().dontDestroyOnLoad(gameObject());
}

void FacebookMainWrapper::onDestroy() {
    // A duplicate removed by start must not clear the pointer to the wrapper that stays.
    if (instance.rawUnchecked() == this) instance.reset();
}

// The client needs no start-up: the screens waiting for it are told at once.
void FacebookMainWrapper::initFacebook() { initComplete.raise(); }

void FacebookMainWrapper::FBDisconnect() {
    // The slots are emptied before the logout, so the wrapper holds no subscription to a request
    // of the session that is ending.
    loginSub_ = {};
    pictureSub_ = {};
    friendsSub_ = {};
    scoresSub_ = {};
    engine::Services::social().logout();
}

// Returns the permissions joined by commas, such as "user_friends,user_likes", while the client
// gets the list itself. The outcome of the login comes through finishLogin, not through this
// return value.
std::string FacebookMainWrapper::CallFBLogin() {
    std::string scope;
    for (size_t i = 0; i < permissions.size(); ++i) scope += permissions[i] + (i + 1 < permissions.size() ? "," : "");
    // The answer may come after the wrapper is gone, so the callback holds a Ref and asks it for
    // the object instead of capturing this.
    engine::Ref<FacebookMainWrapper> self(this);
    loginSub_ = engine::Services::social().login(permissions, [self](const engine::SocialResult& r) {
        if (FacebookMainWrapper* me = self.get()) me->finishLogin(r.ok, r.body, r.error);
    });
    return scope;
}

// A login counts only when the client answered yes and says it is signed in.
void FacebookMainWrapper::finishLogin(bool ok, const std::string& body, const std::string& error) {
    FacebookMainCallback* hub = FacebookMainCallback::hub();
    // Without a hub the answer ends here: no session is stored and no further request is made.
    if (!hub) return;
    if (!ok || !engine::Services::social().isLoggedIn()) {
        // A refusal passes on the client's own error. A yes without a signed-in client has no
        // error to pass on, so it gets a text of its own.
        hub->loginFailed(ok ? std::string("The social network did not confirm the login") : error);
        return;
    }
    // The hub treats a success outside this window as a failed login, so the flag must be up
    // before loginSuccess and down again right after it.
    confirming_ = true;
    hub->loginSuccess(body);
    confirming_ = false;
    // Signed in: what the friends page shows.
    getMyProfilePicture();
    // The requests do not depend on each other: without "friends_photos" this one reports its
    // failure and the scores are still asked for.
    getFriendsProfilePics();
    getAllAppScore(engine::Services::settings().socialAppId);
}

// Sends one request and keeps its subscription in slot, in place of the one held before.
// `answered` is called only with a JSON object. A failed request goes to `failed` with the
// client's error; text that is not JSON, or JSON that is not an object, goes there with a fixed
// message.
void FacebookMainWrapper::ask(engine::Subscription& slot, const std::string& path,
                              std::function<void(const nlohmann::json&)> answered,
                              void (FacebookMainCallback::*failed)(const std::string&)) {
    // The callback captures the two functions and not the wrapper, so handling an answer touches
    // no member of it.
    slot = engine::Services::social().graphGet(path, [answered = std::move(answered), failed](const engine::SocialResult& r) {
        if (!r.ok) {
            report(failed, r.error);
            return;
        }
        // The false turns the parser's exceptions off: broken text gives a discarded value, which
        // the next line tests.
        const nlohmann::json body = nlohmann::json::parse(r.body, nullptr, false);
        if (body.is_discarded() || !body.is_object()) {
            report(failed, "The social network's answer could not be read");
            return;
        }
        answered(body);
    });
}

namespace {
std::string textOf(const nlohmann::json& o, const char* key) {
    // A missing key and a value that is not a string both read as empty: an "id" sent as the
    // number 7 gives "". Callers can therefore push one entry per row without checking.
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}
// The entries of an answer's "data" array that are objects.
std::vector<nlohmann::json> dataOf(const nlohmann::json& body) {
    // When "data" is missing or not an array the list stays empty, so the caller reports a success
    // with no entries and not a failure.
    std::vector<nlohmann::json> out;
    if (auto it = body.find("data"); it != body.end() && it->is_array())
        for (const nlohmann::json& e : *it)
            if (e.is_object()) out.push_back(e);
    return out;
}
} // namespace

void FacebookMainWrapper::getMyProfilePicture() {
    // The fields are read from the answer itself, which here is the player's own object with no
    // "data" array around it.
    ask(pictureSub_, engine::SocialPaths::kPlayerPicture, [](const nlohmann::json& me) {
        if (FacebookMainCallback* hub = FacebookMainCallback::hub())
            hub->getMyProfilePictureSuccess(textOf(me, "id"), textOf(me, "url"), textOf(me, "name"));
    }, &FacebookMainCallback::getMyProfilePictureFailed);
}

void FacebookMainWrapper::TakeScreenshotWithMessage(const std::string& message) { startRoutine(TakeScreenshot(message)); }

// The message is taken by value because the routine goes on after its caller has returned; a
// reference could then point to a text that no longer exists.
engine::Routine FacebookMainWrapper::TakeScreenshot(std::string message) {
    // Reading before the end of the frame could catch a screen that is only partly drawn.
    co_await engine::EndOfFrame{};
    const int w = engine::Screen::width(), h = engine::Screen::height();
    std::optional<engine::Image> shot = engine::ImageCapture::read(0, 0, w, h);
    // Without pixels (no drawing) the screen reads as black, as an empty buffer would.
    engine::Image image = shot ? std::move(*shot) : engine::Image(w, h);
    engine::WebForm form;
    form.addFile("image", engine::ImageCodec::encodePng(image), "InteractiveConsole.png", "image/png");
    form.addField("message", message);
    // The finished form is kept in this member; the routine itself sends nothing.
    screenshotForm = std::move(form);
}

bool FacebookMainWrapper::containsPermission(const std::string& p) const {
    for (const std::string& entry : permissions)
        if (entry == p) return true;
    return false;
}

// True tells the caller to stop, and the failure has then already been reported.
bool FacebookMainWrapper::lacks(const std::string& permission, void (FacebookMainCallback::*handler)(const std::string&)) {
    if (containsPermission(permission)) return false;
    report(handler, "permission not available: " + permission);
    return true;
}

void FacebookMainWrapper::getInvitableFriends() { lacks("user_friends", &FacebookMainCallback::getInvitableFriendsFailed); }
void FacebookMainWrapper::getFriends() { lacks("user_friends", &FacebookMainCallback::getFriendsFailed); }
void FacebookMainWrapper::getFriendsLikes() { lacks("user_likes", &FacebookMainCallback::getFriendsLikesFailed); }
void FacebookMainWrapper::getFriendsProfilePics() {
    if (lacks("friends_photos", &FacebookMainCallback::getFriendsProfilePicsFailed)) return;
    ask(friendsSub_, engine::SocialPaths::kFriends, [](const nlohmann::json& body) {
        std::vector<std::string> ids, urls, names;
        for (const nlohmann::json& f : dataOf(body)) {
            // Each friend adds one entry to every list, even an empty one, so the same index means
            // the same friend in all three.
            ids.push_back(textOf(f, "id"));
            urls.push_back(textOf(f, "picture"));
            names.push_back(textOf(f, "name"));
        }
        if (FacebookMainCallback* hub = FacebookMainCallback::hub()) hub->getFriendsProfilePicsSuccess(ids, urls, names);
    }, &FacebookMainCallback::getFriendsProfilePicsFailed);
}

void FacebookMainWrapper::getFriendsLocation() {
    // Returning at the first missing permission keeps the failure handler from being called twice
    // for one request.
    if (lacks("user_location", &FacebookMainCallback::getFriendsLocationFailed)) return;
    lacks("friends_location", &FacebookMainCallback::getFriendsLocationFailed);
}

void FacebookMainWrapper::submitScore(const std::string& score) {
    // Set before the permission check, so the form holds the new score even when the check reports
    // a failure.
    preparedForm = {{"score", score}};
    lacks("publish_actions", &FacebookMainCallback::submitScoreFailed);
}

void FacebookMainWrapper::submitScore(int score, int lv_num) {
    // The level number is part of the field's name: score 500 on level 3 becomes "score3" with the
    // value "500".
    preparedForm = {{"score" + std::to_string(lv_num), std::to_string(score)}};
    lacks("publish_actions", &FacebookMainCallback::submitScoreFailed);
}

void FacebookMainWrapper::getAllAppScore(const std::string& appId) {
    ApiQuery = "/" + appId + engine::SocialPaths::kScores;
    ask(scoresSub_, ApiQuery, [](const nlohmann::json& body) {
        std::vector<std::string> ids, names;
        std::vector<int> scores;
        for (const nlohmann::json& row : dataOf(body)) {
            auto user = row.find("user");
            auto score = row.find("score");
            // A row without a user object or with a score that is not an integer, such as 12.5, is
            // left out before anything is pushed, which keeps the three lists parallel.
            if (user == row.end() || !user->is_object() || score == row.end() || !score->is_number_integer()) continue;
            // Read as long long so that a score like 5000000000 fails the range test below instead
            // of being cut down to a wrong int. After that test the value lies between 0 and
            // 1000000, and the cast loses nothing.
            const long long value = score->get<long long>();
            if (value < 0 || value > 1000000) continue;
            ids.push_back(textOf(*user, "id"));
            names.push_back(textOf(*user, "name"));
            scores.push_back(int(value));
        }
        if (FacebookMainCallback* hub = FacebookMainCallback::hub()) hub->getAllAppScoreSuccess(ids, names, scores);
    }, &FacebookMainCallback::getAllAppScoreFailed);
}
void FacebookMainWrapper::getMyId() { ApiQuery = "/me"; }
void FacebookMainWrapper::getAllAppRequests() { ApiQuery = "/me/apprequests"; }

void FacebookMainWrapper::openFriendsSelector(const std::string& FriendSelectorTitle, const std::string& FriendSelectorMessage,
                                              const std::string& FriendSelectorFilters, const std::string& FriendSelectorData,
                                              const std::optional<std::string>& FriendSelectorToIds,
                                              const std::optional<std::string>& FriendSelectorExcludeIds,
                                              int FriendSelectorMax) {
    // The call throws when one of its id lists is missing; the exception stops here and reaches
    // the hub as a failure text.
    try {
        CallAppRequestAsFriendSelector(FriendSelectorTitle, FriendSelectorMessage, FriendSelectorFilters, FriendSelectorData,
                                       FriendSelectorToIds, FriendSelectorExcludeIds, FriendSelectorMax);
    } catch (const std::exception& e) {
        report(&FacebookMainCallback::AppRequestFailed, e.what());
    }
}

void FacebookMainWrapper::CallAppRequestAsFriendSelector(const std::string&, const std::string&,
                                                         const std::string& FriendSelectorFilters, const std::string&,
                                                         const std::optional<std::string>& FriendSelectorToIds,
                                                         const std::optional<std::string>& FriendSelectorExcludeIds, int) {
    // Missing and empty are different: a missing list is an error, an empty one means no ids. When
    // both are missing, only this first message is reported.
    if (!FriendSelectorExcludeIds) throw std::invalid_argument("FriendSelectorExcludeIds is missing");
    if (!FriendSelectorToIds) throw std::invalid_argument("FriendSelectorToIds is missing");
    // Prepared and dropped: nothing is sent.
    std::vector<std::string> exclude, to;
    // Without the test an empty text would become one empty id.
    if (!FriendSelectorExcludeIds->empty()) exclude = splitCommas(*FriendSelectorExcludeIds);
    if (!FriendSelectorToIds->empty()) to = splitCommas(*FriendSelectorToIds);
    [[maybe_unused]] const bool noFilters = FriendSelectorFilters.empty();
}

void FacebookMainWrapper::unlockAchievement(const std::string& url) {
    // Checked before the form and the query are touched, so a refused call leaves their earlier
    // values in place.
    if (url.empty()) {
        report(&FacebookMainCallback::unlockAchievementFailed, "url is null");
        return;
    }
    preparedForm = {{"achievement", url}};
    ApiQuery = "/me/achievements";
}

void FacebookMainWrapper::getAllAppAchievements(const std::string& appId) {
    if (appId.empty()) {
        report(&FacebookMainCallback::getAllAppAchievementsFailed, "App Id is null");
        return;
    }
    ApiQuery = "/" + appId + "/achievements";
}

void FacebookMainWrapper::updateAchievementActionProperty(const std::string&, const std::string& fieldName,
                                                         const std::string& fieldValue) {
    preparedForm = {{fieldName, fieldValue}};
}

void FacebookMainWrapper::deleteAchievement(const std::string& appId) {
    // Which achievement is meant comes from the settings; appId only forms the path, the same one
    // getAllAppAchievements uses.
    preparedForm = {{"achievement", engine::Services::settings().socialAchievementObjectUrl}};
    ApiQuery = "/" + appId + "/achievements";
}

void FacebookMainWrapper::CallAppRequestAsDirectRequest(const std::string&, const std::string&,
                                                        const std::string& DirectRequestTo) {
    if (DirectRequestTo.empty())
        report(&FacebookMainCallback::CallAppRequestAsDirectRequestFailed, "\"To Comma Ids\" must be specificed");
}

void FacebookMainWrapper::convertUrlToTexture2d(const std::vector<std::string>& urls) {
    if (urls.empty()) {
        report(&FacebookMainCallback::convertUrlToTexture2dFailed, "urls is empty");
        return;
    }
    auto batch = std::make_shared<Batch>();
    batch->pictures.assign(urls.size(), nullptr);
    // The full count must be set before the first routine starts. Counting up one by one would let
    // an early finish bring it to 0 and close the batch too soon.
    batch->pending = urls.size();
    // Until the batch is finished, textures has one null per url. When batches overlap, the one
    // that finishes last decides what stays here.
    textures = batch->pictures;
    for (size_t i = 0; i < urls.size(); ++i) startRoutine(downloadImage(urls[i], int(i), batch));
}

// A single picture needs no Batch: it goes to convertUrlToTexture2dSuccessMy and leaves textures
// as it is.
void FacebookMainWrapper::convertUrlToTexture2d(const std::string& url) {
    if (url.empty()) {
        report(&FacebookMainCallback::convertUrlToTexture2dFailed, "url is empty");
        return;
    }
    startRoutine(downloadImageMy(url));
}

// The url is a copy and the batch a shared pointer, because the routine outlives the call that
// started it.
engine::Routine FacebookMainWrapper::downloadImage(std::string url, int i, std::shared_ptr<Batch> batch) {
    if (const std::filesystem::path file = engine::Services::social().pictureFile(url); !file.empty()) {
        // Even a picture at hand waits a frame, so the hub is not called while
        // convertUrlToTexture2d is still starting routines.
        co_await engine::NextFrame{};
        std::string error;
        // failed++ gives the count before the increase, so only the first failure of the batch
        // stores its text.
        if (SocialPicture picture = clientPicture(file, &error)) batch->pictures[size_t(i)] = picture;
        else if (batch->failed++ == 0) batch->firstError = error;
        // Every url must reach finishBatch exactly once, whether it succeeded or not; a missed
        // call would keep pending above 0 and the batch would never be reported.
        finishBatch(batch);
        co_return;
    }
    // This local keeps the request alive during the wait, which the plain pointer below depends
    // on.
    engine::WebRequestPtr request = engine::Services::web().getImage(url, pictureLimits());
    // A named wait holding a plain pointer: temporaries with owning captures
    // inside a co_await are not safe with every compiler.
    engine::WaitUntil arrived([r = request.get()] { return r->isDone(); });
    co_await arrived;
    if (request->succeeded()) {
        // Each routine writes only its own index, so the pictures keep the order of the urls
        // whichever download ends first.
        batch->pictures[size_t(i)] = request->image();
    } else if (batch->failed++ == 0) {
        batch->firstError = request->error();
    }
    finishBatch(batch);
}

void FacebookMainWrapper::finishBatch(const std::shared_ptr<Batch>& batch) {
    // Only the last download gets past this line. With 3 urls and one failure, pending goes to 2
    // and 1 and returns; at 0 the hub hears "1 of 3 pictures" failed and then gets a list of 3
    // entries, one of them null.
    if (--batch->pending > 0) return;
    textures = batch->pictures;
    // The pictures that came are reported; the others as one failure of the batch.
    if (batch->failed > 0)
        report(&FacebookMainCallback::convertUrlToTexture2dFailed,
               std::to_string(batch->failed) + " of " + std::to_string(batch->pictures.size()) +
                   " pictures could not be downloaded: " + batch->firstError);
    // When every picture failed there is no success call. In a mixed batch both handlers run, the
    // failure first, and listeners must expect null entries.
    if (batch->failed < batch->pictures.size())
        if (FacebookMainCallback* hub = FacebookMainCallback::hub()) hub->convertUrlToTexture2dSuccess(batch->pictures);
}

// Ends in a single call to the hub, either with the picture or with a failure text that tells an
// unreadable file from a failed download.
engine::Routine FacebookMainWrapper::downloadImageMy(std::string url) {
    if (const std::filesystem::path file = engine::Services::social().pictureFile(url); !file.empty()) {
        // As in downloadImage, a local picture is reported a frame later and not from within the
        // call that asked for it.
        co_await engine::NextFrame{};
        std::string error;
        SocialPicture picture = clientPicture(file, &error);
        if (!picture) report(&FacebookMainCallback::convertUrlToTexture2dFailed, "The picture could not be read: " + error);
        else if (FacebookMainCallback* hub = FacebookMainCallback::hub()) hub->convertUrlToTexture2dSuccessMy(picture);
        co_return;
    }
    // Held here until the routine ends, since the wait keeps only a plain pointer to it.
    engine::WebRequestPtr request = engine::Services::web().getImage(url, pictureLimits());
    // A named wait holding a plain pointer: temporaries with owning captures
    // inside a co_await are not safe with every compiler.
    engine::WaitUntil arrived([r = request.get()] { return r->isDone(); });
    co_await arrived;
    if (!request->succeeded()) {
        report(&FacebookMainCallback::convertUrlToTexture2dFailed, "The picture could not be downloaded: " + request->error());
        co_return;
    }
    if (FacebookMainCallback* hub = FacebookMainCallback::hub()) hub->convertUrlToTexture2dSuccessMy(request->image());
}

} // namespace game
