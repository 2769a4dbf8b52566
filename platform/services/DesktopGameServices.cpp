/*
 * Keeps the sign-in flag, achievement progress and best scores in memory and mirrors them in one
 * JSON store. The constructor loads the store; later changes are written out whole by save().
 * Reports need a signed-in player and a non-empty id, and replace a stored value only when they
 * beat it. Answers are posted through the guard of a fresh Subscription, and text for the player
 * goes to notices_ when there is one.
 */
#include "platform/services/DesktopGameServices.hpp"

#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/services/DataFile.hpp"

namespace engine {

DesktopGameServices::DesktopGameServices(std::filesystem::path dataFolder, std::shared_ptr<Notices> notices,
                                         std::function<std::string(const std::string&)> titleOf)
    : notices_(std::move(notices)), titleOf_(std::move(titleOf)) {
    if (!dataFolder.empty()) file_ = dataFolder / kStoreName;
    load();
}

void DesktopGameServices::load() {
    if (file_.empty()) return;
    nlohmann::json j = DataFile::readJsonObject(file_);
    // Bad entries are collected for a single log line while the good ones around them still load.
    // save() writes only the three known members, so dropped entries leave the file at the next
    // save.
    std::vector<std::string> dropped;
    for (const auto& [key, v] : j.items())
        if (key != "signedIn" && key != "achievements" && key != "leaderboards") dropped.push_back(key);
    if (j.contains("signedIn")) {
        if (j["signedIn"].is_boolean()) signedIn_ = j["signedIn"].get<bool>();
        else dropped.push_back("signedIn");
    }
    // A missing table is skipped, one that is not an object is dropped whole, and otherwise each
    // entry is judged alone: achievements holding a = 50 and b = "x" stores a and reports
    // achievements.b.
    auto readTable = [&](const char* table, auto accepts, auto store) {
        if (!j.contains(table)) return;
        if (!j[table].is_object()) {
            dropped.push_back(table);
            return;
        }
        for (auto& [id, v] : j[table].items()) {
            if (accepts(v)) store(id, v);
            else dropped.push_back(std::string(table) + "." + id);
        }
    };
    readTable("achievements", [](const nlohmann::json& v) { return v.is_number(); },
              [this](const std::string& id, const nlohmann::json& v) { progress_[id] = v.get<double>(); });
    readTable("leaderboards", [](const nlohmann::json& v) { return v.is_number_integer(); },
              [this](const std::string& id, const nlohmann::json& v) { scores_[id] = v.get<int64_t>(); });
    if (dropped.empty()) return;
    std::string names;
    for (const auto& d : dropped) names += (names.empty() ? "" : ", ") + d;
    Log::error(file_.string() + ": dropped entries that are unknown or of the wrong type: " + names);
}

void DesktopGameServices::save() const {
    if (file_.empty()) return;
    nlohmann::json j = {{"signedIn", signedIn_}, {"achievements", progress_}, {"leaderboards", scores_}};
    DataFile::writeJson(file_, j);
}

Subscription DesktopGameServices::answer(std::function<void(bool)> done, bool ok) {
    Subscription token = Subscription::make();
    if (done) token.guard().post([done = std::move(done), ok] { done(ok); });
    return token;
}

void DesktopGameServices::activate(bool debugLog) { debugLog_ = debugLog; }

Subscription DesktopGameServices::authenticate(std::function<void(bool)> done) {
    // Signing in again saves nothing and posts no notice, but still answers true.
    if (!signedIn_) {
        signedIn_ = true;
        save();
        if (notices_) notices_->post("Signed in to game services (local)");
    }
    return answer(std::move(done), true);
}

Subscription DesktopGameServices::loadFriends(std::function<void(bool)> done) { return answer(std::move(done), signedIn_); }

Subscription DesktopGameServices::reportProgress(const std::string& achievementId, double progress, std::function<void(bool)> done) {
    // NaN or an infinity would be written as JSON null, which load() drops, and a stored positive
    // infinity could not be beaten by later progress.
    if (!signedIn_ || achievementId.empty() || !std::isfinite(progress)) return answer(std::move(done), false);
    if (debugLog_) Log::info("Game services: progress " + std::to_string(progress) + " for " + achievementId);
    auto it = progress_.find(achievementId);
    // Worked out before the map changes: 60 and then 100 unlocks, while a later 100 or 120 is not
    // announced again.
    bool newlyUnlocked = progress >= 100 && (it == progress_.end() || it->second < 100);
    if (it == progress_.end() || progress > it->second) {
        progress_[achievementId] = progress;
        save();
    }
    if (newlyUnlocked && notices_) notices_->post("Achievement unlocked: " + title(achievementId));
    return answer(std::move(done), true);
}

Subscription DesktopGameServices::reportScore(int64_t score, const std::string& boardId, std::function<void(bool)> done) {
    if (!signedIn_ || boardId.empty()) return answer(std::move(done), false);
    if (debugLog_) Log::info("Game services: score " + std::to_string(score) + " on " + boardId);
    auto it = scores_.find(boardId);
    // A board's first score is kept whatever its sign: -5 is stored on a new board, 0 then
    // replaces it, and -3 does not.
    if (it == scores_.end() || score > it->second) {
        scores_[boardId] = score;
        save();
    }
    return answer(std::move(done), true);
}

void DesktopGameServices::showAchievementsUI() {
    int unlocked = 0, started = 0;
    // Progress of 100 or more counts as unlocked; anything lower, even 0, counts as started.
    for (const auto& [id, p] : progress_) (p >= 100 ? unlocked : started) += 1;
    if (notices_)
        notices_->post("Achievements: " + std::to_string(unlocked) + " unlocked, " + std::to_string(started) + " in progress");
}

void DesktopGameServices::showLeaderboardUI() {
    std::string text = "Best scores:";
    if (scores_.empty()) text += " none yet";
    for (const auto& [id, s] : scores_) text += " " + title(id) + " " + std::to_string(s) + ";";
    // Each score ends in a semicolon, so the last is cut: "Best scores: A 10; B 7".
    if (!scores_.empty()) text.pop_back();
    if (notices_) notices_->post(text);
}

std::string DesktopGameServices::title(const std::string& id) const { return titleOf_ ? titleOf_(id) : id; }

double DesktopGameServices::progress(const std::string& achievementId) const {
    auto it = progress_.find(achievementId);
    return it == progress_.end() ? 0 : it->second;
}

int64_t DesktopGameServices::bestScore(const std::string& boardId) const {
    auto it = scores_.find(boardId);
    return it == scores_.end() ? 0 : it->second;
}

// Progress and scores stay, but reports are refused until authenticate() is called again.
void DesktopGameServices::signOut() {
    signedIn_ = false;
    save();
}

} // namespace engine
