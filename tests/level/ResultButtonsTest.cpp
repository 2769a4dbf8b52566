// A result dialog's buttons show a while after the dialog does (a win's once
// its stars are lit, a loss's after a second): their captions are made while
// it stands, so the frame they show in shapes and rasterises no text.
#include <gtest/gtest.h>

#include "board/GameManager.hpp"
#include "game_harness/Tutorials.hpp"
#include "harness/RenderHarness.hpp"
#include "level/GameUIManager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/TextRenderer.hpp"
#include "platform/ui/Label.hpp"
#include "tests/board/BoardTestSupport.hpp"

namespace {

TEST(ResultButtons, TheFrameAResultDialogsButtonsShowInMakesNoText) {
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "the win dialog" : "the lose dialog");
        testing_support::Harness h;
        testing_support::RenderSession gfx(h, engine::BackendKind::Software);
        testing_support::skipTutorials();
        game::GameManager* gm = board_tests::openShippedLevel(h, 5);
        ASSERT_TRUE(gm && gm->gum);
        h.stepSeconds(2);
        gm->gum->showWinOrLose(won, 4321);
        engine::SceneObject* dialog = won ? gm->gum->GameWinPanel.get() : gm->gum->GameLosePanel.get();
        ASSERT_NE(dialog, nullptr);
        engine::SceneObject* group = dialog->findChild("Buttons/ButtonGroup");
        ASSERT_NE(group, nullptr);
        const engine::TextRenderer& text = engine::Graphics::get().text();
        long long before = 0;
        for (int i = 0; i < 600 && !group->activeInHierarchy(); ++i) {
            before = text.textsMade();
            h.step();
        }
        ASSERT_TRUE(group->activeInHierarchy()) << "the buttons show";
        EXPECT_EQ(text.textsMade(), before) << "texts shaped or made in the frame the buttons showed in";
        engine::Label* caption = group->findChild("Map/Caption")->getComponent<engine::Label>();
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->text(), "Map");
    }
}

} // namespace
