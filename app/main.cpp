// The game's executable: a window at up to 60 frames a second, or a headless
// run with fixed 1/60 s frames and no waiting, on the software surface or,
// under --no-draw, drawing only what it saves (see CommandLine.hpp
// for the options and InputScript.hpp for the input replay format).
#include <SDL.h>

#include <signal.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.hpp"
#include "app/ContactSheet.hpp"
#include "app/GameBoot.hpp"
#include "services/ServiceObjects.hpp"
#include "app/InputScript.hpp"
#include "app/LaunchOptions.hpp"
#include "app/TestScene.hpp"
#include "level/LevelFile.hpp"
#include "content/scenes/LevelEditorScene.hpp"
#include "content/scenes/LevelSceneBuilder.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/imgui/HeadlessGui.hpp"
#include "platform/input/Input.hpp"
#include "platform/io/AppPaths.hpp"
#include "platform/io/DataFolderLock.hpp"
#include "platform/io/Prefs.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/audio/AudioBackend.hpp"
#include "platform/audio/SdlAudio.hpp"
#include "platform/services/Services.hpp"
#include "platform/ui/ServiceOverlay.hpp"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr const char* kNotKeptNotice = "Your progress cannot be saved here: this session's changes will not be kept";
constexpr const char* kNotSavedNotice = "Your progress could not be saved: ";

// Told to stop (SIGTERM from the system, Ctrl-C, the terminal closed), the
// run ends after its frame as a closed window ends it, so what the game keeps
// at its end is kept, headless as in a window.
volatile std::sig_atomic_t stopAsked = 0;

void askStop(int) { stopAsked = 1; }

void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = askStop;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

std::string framePath(const std::string& dir, int64_t frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06lld.png", static_cast<long long>(frame));
    return (std::filesystem::path(dir) / name).string();
}

// SDL falls back to drivers that show nothing when there is no display; a
// window there would run unseen for ever. A driver the user asked for by name
// (SDL_VIDEODRIVER) is taken at its word.
bool hasRealDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy" && name != "evdev") return true;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked && name == asked;
}

// The options every later step and scene reads, and the data folder they use.
void applyLaunchOptions(const app::CommandLine& cl) {
    auto& launch = game::LaunchOptions::current();
    launch.startLevel = cl.level;
    launch.headless = cl.headless;
    launch.dataDir = cl.dataDir;
    launch.seed = cl.seed.value_or(0);
    if (!cl.dataDir.empty()) engine::AppPaths::setDataDir(cl.dataDir);
    // The level editor's play-tests keep their hearts, coins and records
    // apart from the player's own progress.
    else if (cl.editLevel > 0) engine::AppPaths::setDataDir(engine::AppPaths::dataDir() / "level-editor");
    engine::Random::seed(cl.seed ? *cl.seed
                                 : static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

// The input script and the screenshot folder, checked before anything opens:
// false (with the reason printed) when the run cannot do what it was asked.
bool prepareRunFiles(const app::CommandLine& cl, std::optional<app::InputScript>& script) {
    if (!cl.script.empty()) {
        std::string error;
        script = app::InputScript::load(cl.script, &error);
        if (!script) {
            std::fprintf(stderr, "candy_grove: the input script is unusable: %s\n", error.c_str());
            return false;
        }
    }
    if (cl.screenshotEvery > 0) {
        std::error_code ec;
        std::filesystem::create_directories(cl.screenshotDir, ec);
        if (ec) {
            std::fprintf(stderr, "candy_grove: cannot make the screenshot folder '%s': %s\n", cl.screenshotDir.c_str(), ec.message().c_str());
            return false;
        }
    }
    return true;
}

// The window or the headless surface; null (after saying why) when a window
// was asked for and none can be seen.
engine::Graphics* openGraphics(engine::Engine& engine, const app::CommandLine& cl, int frames) {
    using namespace engine;
    GraphicsOptions go;
    go.artDir = AppPaths::contentPath("art").string();
    // The window's (or the headless surface's) shape is the screen's.
    if (cl.windowWidth > 0) go.width = cl.windowWidth, go.height = cl.windowHeight;
    go.fitShape = true;
    Graphics& gfx = Graphics::init(engine, cl.backend(), go);
    if (!cl.headless && (gfx.kind() != BackendKind::Window || !hasRealDisplay())) {
        std::fprintf(stderr, "candy_grove: no window could be opened (is there a display?); try --headless\n");
        Graphics::shutdown();
        SDL_Quit();
        return nullptr;
    }
    if (cl.noDraw)
        std::printf("Running headless without drawing: %d frames of 1/60 s%s\n", frames,
                    gfx.kind() == BackendKind::Software ? ", drawing only the frames saved as screenshots" : "");
    else if (cl.headless)
        std::printf("Running headless: %d frames of 1/60 s, software drawing at %d x %d\n", frames, gfx.backend().outputWidth(),
                    gfx.backend().outputHeight());
    std::fflush(stdout);
    return &gfx;
}

// Sound and the phone services' desktop stand-ins.
void installPlatform(engine::Engine& engine, const app::CommandLine& cl, const engine::DataFolderLock& folderLock) {
    using namespace engine;
    // Sound through the speakers in a window; headless runs stay silent.
    if (!cl.headless) {
        std::string audioError;
        if (auto speakers = SdlAudio::open(audioError))
            Audio::setBackend(speakers);
        else
            Log::warning("No sound: " + audioError);
    }
    Services::installDesktop({AppPaths::dataDir(), ServiceSettings::shipped(), {}, {}});
    engine.addPhaseHook(FramePhase::Input, [] { Services::update(); });
    ServiceOverlay::install();
    // A data folder the game may not write still shows the stored progress;
    // the player is told at once that nothing of this session will be kept.
    if (folderLock.readOnly() || !Prefs::store().isPersistent()) {
        Log::warning("The data folder " + AppPaths::dataDir().string() +
                     " cannot be written, so this session's changes will not be kept");
        Services::notices().post(kNotKeptNotice);
    }
    // A store that took changes and then refuses them (a full disk, the
    // file taken away) must not leave the player believing the game saved.
    PrefsStore::setWriteFailureListener([](const std::string& why) { Services::notices().post(kNotSavedNotice + why); });
}

struct FirstScene {
    std::string name = app::kTestSceneName;
    std::string error; // set when the run must end instead of starting
};

// The scene the run opens with. --level N opens that level's scene; otherwise
// the game starts on its loading scene (the level map's scene, then the
// built-in test scene, when no scene of that name is registered).
FirstScene chooseFirstScene(engine::Engine& engine, const app::CommandLine& cl) {
    FirstScene first;
    if (!cl.scene.empty()) {
        // --scene NAME opens that scene, the developer scenes among them.
        if (engine.hasScene(cl.scene))
            first.name = cl.scene;
        else
            first.error = "there is no scene named '" + cl.scene + "'";
    } else if (!cl.testScene && cl.editLevel > 0) {
        // --edit N opens level N's file in the level editor; its saves go back to that file.
        content::LevelEditorSession& editor = content::LevelEditorSession::get();
        const std::string path = content::levelFilePath(cl.editLevel);
        if (editor.open(path, std::filesystem::path(path).parent_path()))
            first.name = content::kLevelEditorScene;
        else
            first.error = "cannot edit level " + std::to_string(cl.editLevel) + ": " + editor.editor().message();
    } else if (!cl.testScene) {
        if (cl.level > 0 && engine.hasScene(std::to_string(cl.level)))
            first.name = std::to_string(cl.level);
        if (first.name == app::kTestSceneName && engine.hasScene("LoadScene")) first.name = "LoadScene";
        if (first.name == app::kTestSceneName && engine.hasScene("LevelScene")) first.name = "LevelScene";
        if (first.name == app::kTestSceneName) engine::Log::info("No game scene is registered; showing the built-in test scene");
    }
    // --level N asks for that level: a missing or broken file ends the run
    // with the loader's own words instead of a quiet start elsewhere.
    if (cl.editLevel <= 0 && cl.level > 0) {
        std::string levelError;
        if (first.name != std::to_string(cl.level))
            levelError = "there is no level " + std::to_string(cl.level);
        else
            levelError = game::readLevelFile(content::levelFilePath(cl.level)).error;
        if (!levelError.empty()) first.error = "cannot open level " + std::to_string(cl.level) + ": " + levelError;
    }
    return first;
}

// Steps the engine for `frames` frames (every frame when negative) or until
// the script or the window ends the run, saving the frames asked for.
// Returns 1 when a screenshot could not be saved, else 0.
int runFrames(engine::Engine& engine, engine::Graphics& gfx, const app::CommandLine& cl, int frames,
              std::optional<app::InputScript>& script, int64_t& frame) {
    app::EventQueueSink sink;
    bool scriptQuit = false;
    double runTime = 0;
    auto last = std::chrono::steady_clock::now();
    int status = 0;
    while (frames < 0 || frame < frames) {
        double dt = kFrameSeconds;
        if (!cl.headless) {
            // Up to 60 frames a second; a long stall counts as a tenth of a second at most.
            auto now = std::chrono::steady_clock::now();
            double elapsed = std::chrono::duration<double>(now - last).count();
            if (elapsed < kFrameSeconds) {
                SDL_Delay(static_cast<Uint32>((kFrameSeconds - elapsed) * 1000));
                now = std::chrono::steady_clock::now();
                elapsed = std::chrono::duration<double>(now - last).count();
            }
            last = now;
            dt = std::min(elapsed, 0.1);
        }
        if (script && !script->deliver(runTime, sink)) scriptQuit = true;
        gfx.setDrawPassEnabled(cl.drawsFrame(frame + 1, frames));
        engine.step(dt);
        runTime += dt;
        ++frame;
        if (cl.screenshotEvery > 0 && frame % cl.screenshotEvery == 0 && !gfx.saveScreenshot(framePath(cl.screenshotDir, frame))) status = 1;
        if (scriptQuit || gfx.quitRequested() || stopAsked) break;
    }
    return status;
}

// --screenshot FILE: the last frame. False when it could not be saved.
bool saveLastFrame(engine::Graphics& gfx, const app::CommandLine& cl, int64_t frame, int frames) {
    if (cl.screenshot.empty()) return true;
    // A script that quits early leaves the last frame undrawn under --no-draw.
    if (!cl.drawsFrame(frame, frames)) gfx.renderFrame();
    if (!gfx.saveScreenshot(cl.screenshot)) return false;
    std::printf("Screenshot saved to %s\n", cl.screenshot.c_str());
    return true;
}

void shutDown(engine::Engine& engine) {
    engine.destroyAll();
    engine::PrefsStore::setWriteFailureListener({});
    engine::Services::reset();
    engine::Audio::setBackend(nullptr);
    engine::Graphics::shutdown();
    // SDL keeps system connections (D-Bus, X) until it is told to quit.
    SDL_Quit();
}

int run(const app::CommandLine& cl) {
    using namespace engine;
    applyLaunchOptions(cl);
    std::string lockError;
    const auto folderLock = DataFolderLock::acquire(AppPaths::dataDir(), lockError);
    if (!folderLock) {
        std::fprintf(stderr, "candy_grove: %s\n", lockError.c_str());
        return 1;
    }
    std::optional<app::InputScript> script;
    if (!prepareRunFiles(cl, script)) return 2;

    const int frames = cl.frames > 0 ? cl.frames : cl.headless ? app::CommandLine::kDefaultHeadlessFrames : -1;
    Engine engine;
    Graphics* gfx = openGraphics(engine, cl, frames);
    if (!gfx) return 1;
    Input::ensureInstalled();
    // Headless runs draw the immediate-mode GUI into their frames too.
    std::unique_ptr<HeadlessGui> headlessGui;
    if (cl.headless) headlessGui = std::make_unique<HeadlessGui>(gfx->backend().outputWidth(), gfx->backend().outputHeight());
    installPlatform(engine, cl, *folderLock);

    game::registerGame(engine);
    game::startServiceObjects();
    app::registerTestScene(engine);
    FirstScene first = chooseFirstScene(engine, cl);
    if (!cl.contactSheet.empty() && first.error.empty() && !app::writeContactSheet(engine, *gfx, cl.contactSheet))
        first.error = "no contact sheet was made";
    if (!first.error.empty() || !cl.contactSheet.empty()) {
        if (!first.error.empty()) std::fprintf(stderr, "candy_grove: %s\n", first.error.c_str());
        shutDown(engine);
        return first.error.empty() ? 0 : 2;
    }
    engine.loadSceneNow(first.name);

    int64_t frame = 0;
    int status = runFrames(engine, *gfx, cl, frames, script, frame);
    engine.sendApplicationQuit();
    if (!saveLastFrame(*gfx, cl, frame, frames)) status = 1;
    content::LevelEditorSession::get().keepUnsaved();
    shutDown(engine);
    return status;
}

} // namespace

int main(int argc, char** argv) {
    catchStopSignals();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto cl = app::CommandLine::parse(args, &error);
    if (!cl) {
        std::fprintf(stderr, "candy_grove: %s\n%s", error.c_str(), app::CommandLine::usage());
        return 2;
    }
    if (cl->help) {
        std::printf("%s", app::CommandLine::usage());
        return 0;
    }
    return run(*cl);
}
