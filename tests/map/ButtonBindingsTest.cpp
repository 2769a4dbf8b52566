// Every button of the front's scenes answers its press: each method a button
// calls by name is one its target object has (a misspelt or missing handler
// would leave the button doing nothing but a log line).
#include "tests/map/FrontTestSupport.hpp"

#include "platform/ui/Button.hpp"

using namespace front_tests;

namespace {

bool answers(engine::SceneObject& target, const std::string& method) {
    for (engine::Component* c : target.getComponents<engine::Component>())
        if (c->hasMethod(method)) return true;
    return false;
}

// Some components name their methods when they first wake: a target never
// shown yet is shown for the test, and hidden again.
bool answersOnceAwake(engine::SceneObject& target, const std::string& method) {
    if (answers(target, method)) return true;
    std::vector<engine::SceneObject*> woken;
    for (engine::SceneObject* o = &target; o; o = o->parent())
        if (!o->activeSelf()) {
            o->setActive(true);
            woken.push_back(o);
        }
    const bool answered = answers(target, method);
    for (auto it = woken.rbegin(); it != woken.rend(); ++it) (*it)->setActive(false);
    return answered;
}

std::vector<std::string> unanswered(engine::Engine& e) {
    std::vector<std::string> out;
    for (engine::Button* b : e.findObjectsOfType<engine::Button>(true))
        for (const engine::MethodBinding& m : b->onClick().bindings()) {
            engine::SceneObject* target = m.target.get();
            if (!target || !answersOnceAwake(*target, m.method))
                out.push_back(b->gameObject()->name() + " -> " + (target ? target->name() : "<gone>") + "." + m.method);
        }
    return out;
}

} // namespace

TEST_F(FrontTest, EveryButtonsMethodHasItsReceiver) {
    for (const char* scene : {"LoadScene", "MenuScene", "LevelScene", "1", "8", "34"}) {
        SCOPED_TRACE(scene);
        open(scene);
        h().stepSeconds(1);
        for (const std::string& u : unanswered(e())) ADD_FAILURE() << u;
    }
}
