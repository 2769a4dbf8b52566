/*
 * Draws a grid of test buttons and runs the clicked one's action on the FacebookMainWrapper
 * instance. ensure() makes the object once, or returns null while allowed() is false; after that
 * onImmediateGui() draws the table from consoleButtons() with the sizes measure() took from the
 * screen. A button's place follows from its index in the table, so inserting an entry moves those
 * after it.
 */
#include "services/social/GuiManager.hpp"

#include <functional>
#include <map>

#include "platform/core/Engine.hpp"
#include "platform/imgui/GuiButtons.hpp"
#include "platform/services/Services.hpp"
#include "platform/ui/Screen.hpp"
#include "services/social/FacebookMainWrapper.hpp"

namespace game {

namespace {

struct ConsoleButton {
    const char* label;
    std::function<void(FacebookMainWrapper&)> action;
};

// Built at the first call and kept from then on. "submitScore" has an empty action, and
// "getDeepLink", "statusFeed", "deleteAppRequest" and "postQuery" reach wrapper methods with empty
// bodies, so a click on these has no effect.
const std::vector<ConsoleButton>& consoleButtons() {
    static const std::vector<ConsoleButton> buttons = [] {
        // Fetches the settings at the click, not when the table is built, so an action uses the
        // values of that moment. Actions capture s by copy, as this local is gone once the table
        // is returned.
        const auto& s = [] () -> const engine::ServiceSettings& { return engine::Services::settings(); };
        return std::vector<ConsoleButton>{
            {"init", [](FacebookMainWrapper& w) { w.initFacebook(); }},
            {"login", [](FacebookMainWrapper& w) { w.CallFBLogin(); }},
            {"TakeScreenshotWithMessage", [](FacebookMainWrapper& w) { w.TakeScreenshotWithMessage("Test Plugin"); }},
            {"getFriends", [](FacebookMainWrapper& w) { w.getFriends(); }},
            {"getFriendsLikes", [](FacebookMainWrapper& w) { w.getFriendsLikes(); }},
            {"getFriendsProfilePics", [](FacebookMainWrapper& w) { w.getFriendsProfilePics(); }},
            {"getFriendsLocation", [](FacebookMainWrapper& w) { w.getFriendsLocation(); }},
            {"submitScore", [](FacebookMainWrapper&) {}},
            {"getAllAppScore", [s](FacebookMainWrapper& w) { w.getAllAppScore(s().consoleAppId); }},
            {"getMyProfilePicture", [](FacebookMainWrapper& w) { w.getMyProfilePicture(); }},
            {"getAllAppRequests", [](FacebookMainWrapper& w) { w.getAllAppRequests(); }},
            {"Facebook Scene", [](FacebookMainWrapper&) { engine::Engine::get().loadScene("InteractiveConsole"); }},
            {"logout", [](FacebookMainWrapper& w) { w.FBDisconnect(); }},
            {"UnlockAchievement", [](FacebookMainWrapper& w) { w.unlockAchievement(""); }},
            {"getDeepLink", [](FacebookMainWrapper& w) { w.getDeepLink(); }},
            {"openFriendsSelector", [](FacebookMainWrapper& w) { w.openFriendsSelector("Title", "Message", "", "", "", "", 0); }},
            {"statusFeed",
             [](FacebookMainWrapper& w) { w.statusFeed("", "", "", "Name", "caption", "Description", "", "", "", ""); }},
            {"deleteAppRequest", [](FacebookMainWrapper& w) { w.deleteAppRequest(""); }},
            {"postQuery", [](FacebookMainWrapper& w) { w.postQuery("", {{"field1", "value1"}, {"field2", "value2"}}); }},
            {"CallAppRequestAsDirectRequest",
             [s](FacebookMainWrapper& w) {
                 w.CallAppRequestAsDirectRequest("Invitation", "Come and play this game", s().consoleTestRecipientId);
             }},
            {"convertUrlToTexture2d", [](FacebookMainWrapper& w) { w.convertUrlToTexture2d(std::vector<std::string>{"123456789"}); }},
            {"getAllAppAchievements", [s](FacebookMainWrapper& w) { w.getAllAppAchievements(s().consoleAppId); }},
            {"getInvitableFriends", [](FacebookMainWrapper& w) { w.getInvitableFriends(); }},
        };
    }();
    return buttons;
}

} // namespace

bool GuiManager::allowed() { return engine::Services::settings().socialDeveloperConsole; }

GuiManager* GuiManager::ensure() {
    if (!allowed()) return nullptr;
    // The console outlives scene changes, so one made earlier is reused; otherwise a second call
    // would add another on top.
    if (auto found = engine::Engine::get().findObjectsOfType<GuiManager>(true); !found.empty()) return found.front();
    engine::SceneObject* holder = engine::Engine::get().create("SocialConsole");
    engine::Engine::get().dontDestroyOnLoad(holder);
    return holder->addComponent<GuiManager>();
}

GuiManager::GuiManager() { measure(); }
void GuiManager::start() { measure(); }

// A 1280 x 720 screen gives buttons 620 wide and 48 high.
void GuiManager::measure() {
    ButtonHeight = float(engine::Screen::height() / 15);
    ButtonWidth = float(engine::Screen::width() / 2 - 20);
}

void GuiManager::onImmediateGui() {
    // Tested at each draw too, so a console that already exists disappears when the setting goes
    // off.
    if (!allowed()) return;
    const auto& buttons = consoleButtons();
    for (size_t k = 0; k < buttons.size(); ++k) {
        // Even indexes go left, odd ones right, two to a row. With 620 x 48 buttons, k = 5 stands
        // at x = 640, y = 10 + 2 * 53 = 116, and the last, k = 22, at y = 593.
        const float x = k % 2 == 0 ? 10 : ButtonWidth + 20;
        const float y = 10 + float(k / 2) * (ButtonHeight + 5);
        if (!engine::gui::button(engine::Rect{x, y, ButtonWidth, ButtonHeight}, buttons[k].label)) continue;
        // Without a wrapper a click does nothing, even on "Facebook Scene", whose action does not
        // use it.
        if (FacebookMainWrapper* wrapper = FacebookMainWrapper::instance.get()) buttons[k].action(*wrapper);
    }
}

} // namespace game
