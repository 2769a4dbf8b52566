// Scene objects: hierarchy, transforms, lookups, life-cycle order, destruction and handles.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "harness/Harness.hpp"
#include "platform/core/Engine.hpp"
#include "tests/platform/Recorder.hpp"

using namespace engine;
using testing_support::Harness;

namespace {

// Derived answers to lookups of Base as well as its own class; Other stands apart from both.
struct Base : Component {};
struct Derived : Base {};
struct Other : Component {};
// The value differs from its default in the clone test, which shows that a copy takes over the
// fields.
struct Copyable : Cloneable<Copyable> {
    int value = 0;
};
// Counts the wake-ups of every copy.
struct Woken : Cloneable<Woken> {
    // Shared by all instances and kept between tests, so a test must zero them before it counts.
    static inline int awakes = 0, enables = 0;
    void awake() override { ++awakes; }
    void onEnable() override { ++enables; }
};

TEST(Objects, TransformsComposeThroughTheHierarchy) {
    Harness h;
    SceneObject* parent = h.engine().create("parent");
    SceneObject* child = h.engine().create("child", parent);
    parent->transform().setLocalPosition({10, 20, 0});
    parent->transform().setLocalScale({2, 2, 1});
    child->transform().setLocalPosition({1, 1, 0});
    // The parent's scale applies to the child's offset before its move: 10 + 2 * 1 = 12 and 20 + 2
    // * 1 = 22.
    EXPECT_EQ(child->transform().position(), Vec3(12, 22, 0));
    EXPECT_EQ(child->transform().lossyScale(), Vec3(2, 2, 1));

    // The scaled offset (2, 2) turned by 90 degrees becomes (-2, 2), so the child lands at 10 - 2
    // = 8 and 20 + 2 = 22. The sine and cosine round, hence the tolerance.
    parent->transform().setLocalEulerAngles({0, 0, 90});
    const Vec3 p = child->transform().position();
    EXPECT_NEAR(p.x, 8, 1e-4);
    EXPECT_NEAR(p.y, 22, 1e-4);
    // The child's own world position, taken back into its local space, is its origin.
    const Vec3 back = child->transform().inverseTransformPoint(p);
    EXPECT_NEAR(back.x, 0, 1e-4);

    // Re-parenting keeps the world position by default, or the local one when asked.
    SceneObject* other = h.engine().create("other");
    other->transform().setLocalPosition({100, 0, 0});
    // To stay at x = 8 below a parent at 100, the child's local x has to become 8 - 100 = -92.
    child->setParent(other);
    EXPECT_NEAR(child->transform().position().x, 8, 1e-4);
    // Keeps the local values instead, so the child's world position changes and its local position
    // is still the one worked out under the other parent.
    child->setParent(parent, false);
    EXPECT_EQ(child->transform().localPosition(), Vec3(8 - 100, 22, 0));
    EXPECT_EQ(parent->transform().childCount(), 1);
    EXPECT_EQ(other->transform().childCount(), 0);
}

// The world matrices are kept between reads; whatever order the reads and the
// changes come in, every object's matrix, inverse and position are those made
// afresh from the local values up the chain.
TEST(Objects, KeptWorldMatricesFollowEveryChangeAbove) {
    Harness h;
    // Each object is the parent of the next, so a change at index 0 reaches all four; the side
    // object is a separate root.
    SceneObject* chain[4] = {h.engine().create("a")};
    for (int i = 1; i < 4; ++i) chain[i] = h.engine().create("n" + std::to_string(i), chain[i - 1]);
    SceneObject* side = h.engine().create("side");
    side->transform().setLocalPosition({-40, 5, 0});
    side->transform().setLocalEulerAngles({0, 0, -30});

    // Rebuilds the world matrix from local values alone, so it does not lean on the kept matrices
    // under test. Walking upward, each ancestor is multiplied on the left, which gives root * ...
    // * parent * own.
    auto fresh = [](const SceneObject* o) {
        Mat4 m;
        for (const Transform* t = &o->transform(); t; t = t->parent())
            m = Mat4::trs(t->localPosition(), t->localEulerAngles(), t->localScale()) * m;
        return m;
    };
    // Checks all five objects after each step, not just the changed one, so a change that wrongly
    // reaches an unrelated object shows as well. The position has to agree with the last column of
    // the matrix.
    auto expectFresh = [&](const char* step) {
        for (SceneObject* o : {chain[0], chain[1], chain[2], chain[3], side}) {
            const Mat4 want = fresh(o), inv = want.inverse();
            const Mat4& got = o->transform().worldMatrix();
            const Mat4& gotInv = o->transform().inverseWorldMatrix();
            for (int k = 0; k < 16; ++k) {
                EXPECT_NEAR(got.m[k], want.m[k], 1e-3) << step << ", " << o->name() << " [" << k << "]";
                EXPECT_NEAR(gotInv.m[k], inv.m[k], 1e-3) << step << ", " << o->name() << " inverse [" << k << "]";
            }
            const Vec3 p = o->transform().position();
            EXPECT_NEAR(p.x, want.at(0, 3), 1e-3) << step << ", " << o->name();
            EXPECT_NEAR(p.y, want.at(1, 3), 1e-3) << step << ", " << o->name();
        }
    };
    // One change to the hierarchy, with an optional read just before it; the label names the
    // failing step in the messages.
    struct Step {
        const char* what;
        int read; // the object read before the change (-1: none)
        std::function<void()> change;
    };
    const Step steps[] = {
        {"the top moved", 3, [&] { chain[0]->transform().setLocalPosition({10, 20, 3}); }},
        {"the top turned and scaled", 3, [&] {
             chain[0]->transform().setLocalEulerAngles({0, 0, 45});
             chain[0]->transform().setLocalScale({2, 0.5f, 1});
         }},
        // Only the upper half read since the top changed: the middle's own change reaches the bottom.
        {"the middle moved after a read above it", 1, [&] { chain[2]->transform().setLocalPosition({7, -3, 0}); }},
        {"the bottom read between a move of the top and one of the middle", -1, [&] {
             // The read in between brings the bottom up to date with the moved top, so the turn
             // that follows has to put its kept matrix out of date a second time.
             chain[0]->transform().setLocalPosition({4, 4, 0});
             (void)chain[3]->transform().worldMatrix();
             chain[1]->transform().setLocalEulerAngles({0, 0, 20});
         }},
        {"the top and the middle moved unread", -1, [&] {
             // Two changes at different heights with no read between them: one read of the bottom
             // must take in both.
             chain[0]->transform().setLocalPosition({-5, 0, 0});
             chain[2]->transform().setLocalScale({3, 3, 1});
         }},
        {"the bottom two moved under another parent", 3, [&] { chain[2]->setParent(side); }},
        {"the new parent moved", 2, [&] { side->transform().setPosition({60, 60, 0}); }},
        {"moved back, locals kept", 0, [&] { chain[2]->setParent(chain[1], false); }},
        {"a world position set below a turned parent", 3, [&] { chain[3]->transform().setPosition({1, 2, 0}); }},
    };
    expectFresh("at first");
    for (const Step& s : steps) {
        // The result is dropped; the read matters only for what it leaves kept in the object and
        // those above it.
        if (s.read >= 0) (void)chain[s.read]->transform().worldMatrix();
        s.change();
        expectFresh(s.what);
    }
}

TEST(Objects, LookupByTypeBaseClassRuntimeClassAndChildren) {
    Harness h;
    SceneObject* o = h.engine().create("o");
    // The order of adding matters: the Derived comes before the plain Base, so a lookup of Base
    // has to return it although an exact match exists further on.
    auto* d = o->addComponent<Derived>();
    auto* other = o->addComponent<Other>();
    auto* b = o->addComponent<Base>();
    EXPECT_EQ(o->getComponent<Base>(), d); // first in add order, base classes count
    EXPECT_EQ(o->getComponents<Base>(), (std::vector<Base*>{d, b}));
    EXPECT_EQ(o->getComponent<Other>(), other);
    // The name is matched against the class the component was made as, given without its
    // namespace.
    EXPECT_EQ(o->getComponentByClass("Other"), other);
    EXPECT_EQ(d->className(), "Derived");

    SceneObject* kid = h.engine().create("kid", o);
    SceneObject* hidden = h.engine().create("hidden", kid);
    auto* deep = hidden->addComponent<Other>();
    // Hides only the grandchild; the kid between stays active and has no Other of its own.
    hidden->setActive(false);
    // The one result is the Other on the starting object itself, which counts as part of its own
    // subtree.
    EXPECT_EQ(o->getComponentsInChildren<Other>().size(), 1u);
    // With inactive objects included, the starting object's part comes before those further down.
    EXPECT_EQ(o->getComponentsInChildren<Other>(true), (std::vector<Other*>{other, deep}));
    // The search goes up from an inactive object, passes the kid, which has no match, and ends at
    // the top.
    EXPECT_EQ(hidden->getComponentInParent<Derived>(), d);
}

// Parts of many classes, some deriving from a shared middle class: more
// classes than a lookup keeps answers for, so some meet at one place of its
// memory. Looked up over and over in turns, each lookup still finds its own
// part (its middle class's first for the middle class), never one of another class.
template <int N>
struct Part : Component {};
struct Middle : Component {};
template <int N>
struct MiddlePart : Middle {};

TEST(Objects, LookupsOfManyClassesInTurnFindEachItsOwnPart) {
    Harness h;
    SceneObject* o = h.engine().create("o");
    std::vector<Component*> parts;
    std::vector<std::function<Component*()>> lookups;
    // The fold runs left to right for N from 0 to 39 and pushes a part and its lookup together, so
    // the same index in both vectors means the same class.
    [&]<int... N>(std::integer_sequence<int, N...>) {
        ((parts.push_back(o->addComponent<Part<N>>()), lookups.push_back([o] { return o->getComponent<Part<N>>(); })), ...);
    }(std::make_integer_sequence<int, 40>{});
    // Added before the other eight middle parts, so it is the first of nine candidates for a
    // lookup of Middle.
    Middle* firstMiddle = o->addComponent<MiddlePart<0>>();
    [&]<int... N>(std::integer_sequence<int, N...>) { (o->addComponent<MiddlePart<N + 1>>(), ...); }(std::make_integer_sequence<int, 8>{});
    for (int round = 0; round < 3; ++round)
        for (size_t step = 0; step < lookups.size() * 3; ++step) {
            // 7 and 40 have no common factor, so 40 steps visit each index once, in jumps: round 0
            // goes 0, 7, 14, 21, 28, 35, 2. The round shifts the starting point.
            const size_t i = (step * 7 + size_t(round)) % lookups.size(); // turns that mix the classes
            ASSERT_EQ(lookups[i](), parts[i]) << "round " << round << ", part " << i;
            ASSERT_EQ(o->getComponent<Middle>(), firstMiddle) << "round " << round << ", after part " << i;
            // No Other was added, so a lookup without an answer must also stay right between those
            // that have one.
            ASSERT_EQ(o->getComponent<Other>(), nullptr);
        }
}

TEST(Objects, FindByNamePathTagAndType) {
    Harness h;
    SceneObject* root = h.engine().create("UI Root");
    SceneObject* panel = h.engine().create("PanelPlay", root);
    SceneObject* bg = h.engine().create("bg", panel);
    bg->setTag("Background");
    bg->addComponent<Other>();
    // Slashes separate the names of a path, while the space in the first name is simply part of
    // it. A bare name finds an object at any depth.
    EXPECT_EQ(h.engine().find("UI Root/PanelPlay/bg"), bg);
    EXPECT_EQ(h.engine().find("bg"), bg);
    EXPECT_EQ(root->findChild("PanelPlay/bg"), bg);
    EXPECT_EQ(h.engine().findWithTag("Background"), bg);
    EXPECT_EQ(h.engine().findObjectsOfType<Other>().size(), 1u);

    // Inactive objects are not found by the scene-wide searches; children lookups still see them.
    panel->setActive(false);
    EXPECT_EQ(h.engine().find("bg"), nullptr);
    EXPECT_EQ(h.engine().find("UI Root/PanelPlay/bg"), nullptr);
    EXPECT_EQ(h.engine().findObjectsOfType<Other>().size(), 0u);
    EXPECT_EQ(h.engine().findObjectsOfType<Other>(true).size(), 1u);
    EXPECT_EQ(root->findChild("PanelPlay/bg"), bg);
    EXPECT_EQ(root->findChild("PanelPlay/nothing"), nullptr);
}

TEST(Objects, LifeCycleOrderAcrossActivationAndDestruction) {
    // Declared before the harness so that it is destroyed after it: components still alive when
    // the harness goes may write their last lines into it.
    Journal j;
    Harness h;
    SceneObject* o = h.engine().create("o");
    // Only this one logs updates, so the missing b.update and b.late lines below say nothing about
    // whether b was updated.
    o->addComponent<Recorder>(&j, "a", true);
    o->addComponent<Recorder>(&j, "b");
    // Awake and enable run inside addComponent, so the first component has had both before the
    // second is added.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.awake", "a.enable", "b.awake", "b.enable"}));
    j.lines.clear();
    h.step();
    // Start waits for the first frame, and both components are started before the first update.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.start", "b.start", "a.update", "a.late"}));
    j.lines.clear();

    // Switching off and on at once still sends both callbacks to both components. The next frame
    // brings neither a second awake nor a second start.
    o->setActive(false);
    o->setActive(true);
    h.step();
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.disable", "b.disable", "a.enable", "b.enable", "a.update", "a.late"}));
    j.lines.clear();

    h.engine().sendApplicationPause(true);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.pause", "b.pause"}));
    j.lines.clear();

    h.engine().destroy(o);
    EXPECT_TRUE(j.lines.empty()); // deferred to the end of the frame
    // The object still gets its updates in the frame it is destroyed in. Then each component is
    // disabled and destroyed before the next one's turn, unlike in setActive, where one callback
    // goes through all components.
    h.step();
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.update", "a.late", "a.disable", "a.destroy", "b.disable", "b.destroy"}));
}

TEST(Objects, HiddenObjectsStartOnlyWhenFirstShown) {
    Journal j;
    Harness h;
    SceneObject* o = h.engine().create("o");
    // Hidden before the component is added; on an active object addComponent would call awake at
    // once.
    o->setActive(false);
    o->addComponent<Recorder>(&j, "x");
    h.step(3);
    EXPECT_TRUE(j.lines.empty());
    o->setActive(true);
    // Awake and enable run inside setActive, before any frame is stepped.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"x.awake", "x.enable"}));
    h.step();
    EXPECT_TRUE(j.has("x.start"));
    o->setActive(false);
    o->setActive(true);
    h.step();
    EXPECT_EQ(j.indexOf("x.awake"), 0);
    // Counts the start lines over both showings; each comparison adds 0 or 1.
    int starts = 0;
    for (auto& l : j.lines) starts += l == "x.start";
    EXPECT_EQ(starts, 1);
}

TEST(Objects, BatchesDelayAwakeUntilTheWholeTreeIsBuilt) {
    Journal j;
    Harness h;
    // Looks for its sibling at the moment of waking, so the line it writes tells whether the
    // sibling had been added by then.
    struct Finder : Component {
        Journal* j;
        explicit Finder(Journal* jj) : j(jj) {}
        void awake() override { j->add(gameObject()->getComponent<Other>() ? "sibling seen" : "sibling missing"); }
    };
    h.engine().beginBatch();
    SceneObject* o = h.engine().create("o");
    // Added ahead of the Other on purpose: outside a batch it would wake inside this call and find
    // no sibling.
    o->addComponent<Finder>(&j);
    o->addComponent<Other>();
    EXPECT_TRUE(j.lines.empty());
    // Runs the delayed awake calls before it returns; no frame is needed.
    h.engine().endBatch();
    EXPECT_EQ(j.lines, std::vector<std::string>{"sibling seen"});
}

TEST(Objects, HandlesReadAsGoneAfterTheFrameOfDestruction) {
    Harness h;
    SceneObject* parent = h.engine().create("p");
    SceneObject* kid = h.engine().create("k", parent);
    auto* comp = kid->addComponent<Other>();
    Ref<SceneObject> pr(parent), kr(kid);
    Ref<Other> cr(comp);
    // Only the parent is named; the child and its component have to go with it, and their handles
    // with them.
    h.engine().destroy(parent);
    // Until the frame ends the handle can still be followed, and isDestroying tells that the
    // object is on its way out.
    EXPECT_TRUE(pr);
    EXPECT_TRUE(pr->isDestroying());
    h.step();
    EXPECT_FALSE(pr);
    EXPECT_FALSE(kr);
    EXPECT_FALSE(cr);
    EXPECT_TRUE(cr.isGone());
    EXPECT_EQ(h.engine().objectCount(), 0);

    // A delayed destroy waits for scaled time.
    SceneObject* later = h.engine().create("later");
    Ref<SceneObject> lr(later);
    h.engine().destroy(later, 0.5f);
    // 0.4 s is short of the 0.5 s delay; the next 0.2 s bring the total to 0.6 s and past it.
    h.stepSeconds(0.4);
    EXPECT_TRUE(lr);
    h.stepSeconds(0.2);
    EXPECT_FALSE(lr);
}

// Freed objects' memory is used again for the next ones: a handle to the old
// one must stay gone even when a new object stands at the same address, and
// the last handle may let go of its target's token on another thread.
TEST(Objects, HandlesStayGoneWhenTheirTargetsMemoryIsReused) {
    Harness h;
    std::vector<Ref<SceneObject>> old;
    std::vector<Ref<Other>> oldParts;
    for (int i = 0; i < 64; ++i) {
        SceneObject* o = h.engine().create("old " + std::to_string(i));
        oldParts.emplace_back(o->addComponent<Other>());
        old.emplace_back(o);
        // Destruction is deferred, so all 64 objects exist side by side until the step below frees
        // them together.
        h.engine().destroy(o);
    }
    h.step();
    // The same number of objects and parts of the same classes are made right after the freeing,
    // which makes reuse of the memory likely. Addresses are not compared, so the test holds either
    // way.
    std::vector<Ref<SceneObject>> fresh;
    for (int i = 0; i < 64; ++i) {
        SceneObject* o = h.engine().create("new " + std::to_string(i));
        o->addComponent<Other>();
        fresh.emplace_back(o);
    }
    for (const auto& r : old) EXPECT_TRUE(r.isGone());
    for (const auto& r : oldParts) EXPECT_FALSE(r);
    for (size_t i = 0; i < fresh.size(); ++i) {
        // Stops on a dead handle before the lines below follow it.
        ASSERT_TRUE(fresh[i]);
        EXPECT_EQ(fresh[i]->name(), "new " + std::to_string(i));
        EXPECT_NE(fresh[i]->getComponent<Other>(), nullptr);
    }
    // Moving the vector into the lambda leaves no object handles of the old set on this thread, so
    // the worker releases them. The lambda is mutable because captured values are otherwise const
    // and could not be cleared.
    std::thread worker([handles = std::move(old)]() mutable { handles.clear(); });
    worker.join();
    for (auto& r : fresh) h.engine().destroy(r.get());
    h.step();
    for (const auto& r : fresh) EXPECT_TRUE(r.isGone());
}

TEST(Objects, DestroyingOneComponentKeepsTheRest) {
    Journal j;
    Harness h;
    SceneObject* o = h.engine().create("o");
    auto* a = o->addComponent<Recorder>(&j, "a");
    o->addComponent<Other>();
    Ref<Recorder> ar(a);
    // Destroys the component alone; its object stays, and the count below drops from two to one
    // once the frame has ended.
    h.engine().destroy(a);
    h.step();
    EXPECT_FALSE(ar);
    EXPECT_TRUE(j.has("a.destroy"));
    EXPECT_EQ(o->componentCount(), 1);
    EXPECT_NE(o->getComponent<Other>(), nullptr);
}

TEST(Objects, TemplatesAndClones) {
    Harness h;
    // The counters are static and would carry over what an earlier run in the same process had
    // counted.
    Woken::awakes = Woken::enables = 0;
    // The builder runs when the template is instantiated, receives the parent to build under and
    // returns the top object of what it built.
    h.engine().registerTemplate("Prefabs/Piece", [&](SceneObject* parent) {
        SceneObject* o = h.engine().create("Piece", parent);
        h.engine().create("skin", o);
        o->addComponent<Copyable>()->value = 7;
        o->addComponent<Woken>();
        return o;
    });
    SceneObject* holder = h.engine().create("holder");
    SceneObject* a = h.engine().instantiate("Prefabs/Piece", holder);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->parent(), holder);
    EXPECT_NE(a->findChild("skin"), nullptr);

    // Changed after building, so that a copy holding 9 must come from this object and not from the
    // template, which sets 7.
    a->getComponent<Copyable>()->value = 9;
    a->setActive(false);
    // Copies a living object instead of building from a template path; the children come along,
    // and the name gets a suffix.
    SceneObject* b = h.engine().instantiate(a, holder);
    EXPECT_EQ(b->name(), "Piece(Clone)");
    EXPECT_TRUE(b->activeSelf()); // a copy of a hidden object shows
    EXPECT_EQ(b->getComponent<Copyable>()->value, 9);
    EXPECT_NE(b->getComponent<Copyable>(), a->getComponent<Copyable>());
    EXPECT_NE(b->findChild("skin"), nullptr);
    // One awake from building the original while it was shown, one from the copy.
    EXPECT_EQ(Woken::awakes, 2) << "the shown copy of the hidden original wakes";
    EXPECT_EQ(Woken::enables, 2);
    // Hiding and showing again adds one enable, from 2 to 3, and no awake.
    b->setActive(false);
    b->setActive(true);
    EXPECT_EQ(Woken::awakes, 2);
    EXPECT_EQ(Woken::enables, 3);

    // An unknown path gives null and an error in the log that names it.
    EXPECT_EQ(h.engine().instantiate("Prefabs/Missing"), nullptr);
    EXPECT_TRUE(h.log().contains(LogLevel::Error, "Prefabs/Missing"));
}

TEST(Objects, MessagesReachEveryComponentThatHandlesThem) {
    Harness h;
    SceneObject* o = h.engine().create("o");
    int calls = 0;
    std::any last;
    auto* a = o->addComponent<Other>();
    auto* b = o->addComponent<Base>();
    // Takes no argument, yet is still called when the message carries one; the other handler
    // receives it as std::any.
    a->registerMethod("onCompelet", [&] { ++calls; });
    b->registerMethod("onCompelet", [&](const std::any& arg) { ++calls; last = arg; });
    EXPECT_TRUE(o->sendMessage("onCompelet", 5));
    EXPECT_EQ(calls, 2);
    // The cast must name the exact type that was sent, here int; another type would throw.
    EXPECT_EQ(std::any_cast<int>(last), 5);
    // The result tells whether anyone handled the message; no receiver also leaves a warning.
    EXPECT_FALSE(o->sendMessage("nobody"));
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "SendMessage nobody has no receiver!"));
}

} // namespace
