#include "content/scenes/LevelEditorScene.hpp"

#include <algorithm>

#include "board/Board.hpp"
#include "board/GameManager.hpp"
#include "board/StartRuns.hpp"
#include "board/VisualizedGrid.hpp"
#include "content/scenes/LevelEditorWindow.hpp"
#include "content/scenes/LevelSceneBuilder.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/io/AppFiles.hpp"
#include "platform/render/Camera.hpp"
#include "services/ads/MobileAdsManager.hpp"

namespace content {

namespace {

constexpr int kEditorBuildIndex = 1000;

// Where a close keeps the edits not saved, in the data folder.
std::string keptName(int level) { return "editor/" + std::to_string(level) + ".unsaved.json"; }
// The board keeps the top of the screen; the editor window sits below it.
constexpr float kBoardShare = 0.62f;

// Fits the board into the top of the screen.
void frameBoard(const game::GameManager& gm) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const float ratio = gm.boardType == game::BoardType::Hexagon ? 0.865f : 1.0f;
    const float boardW = gm.size * (float(gm.boardWidth) * ratio + 0.5f), boardH = gm.size * (float(gm.boardHeight) + 0.7f);
    const float half = std::max({cam->orthographicSize(), boardH / (2 * (kBoardShare - 0.06f)), boardW / (2 * cam->aspect())});
    cam->setOrthographicSize(half);
    // The board's centre at the middle of the top share of the screen.
    const engine::Vec3 p = cam->transform().position();
    cam->transform().setPosition({p.x, -half * (1 - kBoardShare), p.z});
}

} // namespace

void buildEditorScene() {
    LevelEditorSession& s = LevelEditorSession::get();
    const game::LevelFile* level = s.shown();
    if (!level) {
        engine::Log::error("The level editor has no level to show");
        return;
    }
    // The same colours on every rebuild, so an edit changes only what it edits.
    if (!s.outsideRandom_) s.outsideRandom_ = uint32_t(engine::Random::range(0, 1 << 30));
    engine::Random::seed(uint32_t(7919 * level->level));
    game::GameManager* gm = buildLevelBoard(*level, [](engine::SceneObject* boardObject) {
        boardObject->addComponent<game::VisualizedGrid>()->gm = boardObject->getComponent<game::GameManager>();
    });
    frameBoard(*gm);
    engine::Engine::get().create("LevelEditorWindow")->addComponent<LevelEditorWindow>();
}

LevelEditorSession& LevelEditorSession::get() {
    static LevelEditorSession session;
    return session;
}

bool LevelEditorSession::open(const std::string& path, const std::filesystem::path& saveFolder) {
    close();
    saveFolder_ = saveFolder;
    if (!editor_->open(path)) return false;
    // Edits that a close kept apart are offered, unless they are what the file holds now.
    if (auto kept = engine::AppFiles::readText(keptName(editor_->level()))) {
        game::LevelEditor probe;
        const auto where = engine::AppFiles::resolve(keptName(editor_->level()));
        if (!probe.openText(*kept, where ? where->string() : keptName(editor_->level()))) {
            // Edits the loader refuses (a portal still waiting for its pair)
            // cannot be taken: the file is named, and left as it is.
            editor_->note("The edits kept when the editor last closed do not load; they are left as they are: " + probe.message());
        } else if (probe.text() != editor_->text()) {
            keptEdits_ = *kept;
            editor_->note("The editor was last closed with edits not saved: take them or discard them");
        }
    }
    return true;
}

bool LevelEditorSession::takeKeptEdits() {
    if (keptEdits_.empty()) return false;
    const bool taken = editor_->takeKeptEdits(keptEdits_);
    keptEdits_.clear();
    return taken;
}

void LevelEditorSession::discardKeptEdits() {
    keptEdits_.clear();
    if (editor_->isOpen() && engine::AppFiles::remove(keptName(editor_->level())))
        editor_->note("Discarded the edits kept when the editor last closed");
}

void LevelEditorSession::close() {
    editor_ = std::make_unique<game::LevelEditor>();
    startProblem_.clear();
    startCell_.reset();
    startCheckedRevision_ = -1;
    keptEdits_.clear();
    shown_.reset();
    outsideRandom_.reset();
    shownRevision_ = -1;
    playing_ = false;
}

const game::LevelFile* LevelEditorSession::shown() {
    if (!editor_->isOpen()) return nullptr;
    if (shownRevision_ != editor_->revision()) {
        shownRevision_ = editor_->revision();
        game::LevelLoad load = game::parseLevelFile(editor_->text(), editor_->path());
        if (load.level) shown_ = std::move(load.level);
    }
    return shown_ ? &*shown_ : nullptr;
}

void LevelEditorSession::checkStart(const game::GameManager& gm) {
    // The board shown may be the last one that loaded; then the loader's
    // refusal stands and there is nothing of this edit's start to check.
    if (!editor_->isOpen() || shownRevision_ != editor_->revision()) return;
    startCheckedRevision_ = editor_->revision();
    startProblem_.clear();
    startCell_.reset();
    const game::StartRun run = game::firstRunOfThree(gm);
    if (!run.cell) return;
    const int x = run.cell->x(), y = run.cell->y();
    startCell_ = std::make_pair(x, y);
    startProblem_ = "the level starts with a run of " + std::to_string(run.length) + " at (" + std::to_string(x) + ", " +
                    std::to_string(y) + ")";
}

bool LevelEditorSession::save() {
    game::LevelEditor& ed = *editor_;
    bool saved = false;
    if (!ed.isOpen())
        return false;
    if (startCheckedRevision_ != ed.revision() && ed.problem().empty())
        ed.note("Not saved: the board of the last edit is still being laid out; save again");
    else if (!startProblem_.empty() && ed.problem().empty())
        ed.note("Not saved: " + startProblem_);
    else
        saved = ed.save(saveFolder_);
    if (saved) {
        // The kept edits are superseded by what was saved.
        keptEdits_.clear();
        engine::AppFiles::remove(keptName(ed.level()));
        engine::Log::info(ed.message());
    }
    else engine::Log::warning("Level " + std::to_string(ed.level()) + ": " + ed.message());
    return saved;
}

bool LevelEditorSession::playTest() {
    game::LevelEditor& ed = *editor_;
    if (const std::string p = ed.problem(); !p.empty()) {
        ed.note("Not played: " + p);
        return false;
    }
    const std::string name = "editor/" + std::to_string(ed.level()) + ".json";
    const auto path = engine::AppFiles::resolve(name);
    if (!path || !engine::AppFiles::writeText(name, ed.text())) {
        ed.note("Not played: the level could not be written to the data folder");
        return false;
    }
    engine::Engine& e = engine::Engine::get();
    const int n = ed.level();
    const std::string file = path->string();
    e.registerScene(std::to_string(n), 2 + n, [file, n] { buildLevelScene(file, n); });
    // Every way out of a level goes to the map: here it comes back to the editor.
    e.registerScene("LevelScene", 2, [] {
        LevelEditorSession::get().playing_ = false;
        game::MobileAdsManager::holdBack(false);
        engine::Log::info("The play-test has ended; back in the level editor");
        buildEditorScene();
    });
    playing_ = true;
    game::MobileAdsManager::holdBack(true);
    if (outsideRandom_) engine::Random::seed(*outsideRandom_);
    outsideRandom_.reset();
    e.loadScene(std::to_string(n));
    engine::Log::info("Play-testing level " + std::to_string(n) + " from " + file);
    return true;
}

void LevelEditorSession::keepUnsaved() {
    if (!editor_->isOpen() || !editor_->unsaved()) return;
    const std::string name = keptName(editor_->level());
    const auto path = engine::AppFiles::resolve(name);
    if (path && engine::AppFiles::writeText(name, editor_->text()))
        engine::Log::warning("Level " + std::to_string(editor_->level()) + " was closed with changes not saved; they are kept in " +
                             path->string());
    else
        engine::Log::error("Level " + std::to_string(editor_->level()) + " was closed with changes not saved, and they could not be kept");
}

void registerLevelEditorScene(engine::Engine& engine) {
    engine.registerScene(kLevelEditorScene, kEditorBuildIndex, [] { buildEditorScene(); });
}

} // namespace content
