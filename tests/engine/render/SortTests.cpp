/*
 * Checks which drawables the renderer draws and in what order, and how a drawable copes without a
 * renderer. Recording drawables paint nothing; each appends its name to a shared list when drawn,
 * so the list after one frame is the draw order. The last two tests build their own World to
 * control when the renderer service exists.
 */
#include "RenderFixture.h"
#include "engine/log/Logger.h"
#include "engine/render/Drawable.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;
using namespace render_test;

namespace
{
/// Records the order the renderer draws it in.
class RecordingDrawable : public Drawable
{
public:
    // Keeps a reference to the list, so the list must outlive any drawing of this object.
    RecordingDrawable(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name))
    {
    }
    void Draw(RenderContext&, const Camera&) override { m_log.push_back(m_name); }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

struct Entry
{
    std::string name;
    int layer;
    int order;
};

struct SortCase
{
    const char* title;
    std::vector<Entry> created; ///< in creation order
    std::vector<std::string> drawn;
};

// Gives the tests named drawables that share one list, and a way to read that list for a single
// frame.
class SortTest : public HeadlessRenderTest
{
protected:
    void SetUp() override
    {
        HeadlessRenderTest::SetUp();
        // Without this, headless frames skip drawing and the list would stay empty.
        renderer->SetDrawHeadless(true);
    }

    RecordingDrawable& Add(const std::string& name, int layer = 0, int order = 0)
    {
        auto& d = world.CreateGameObject(name).AddComponent<RecordingDrawable>(drawn, name);
        // The keys are set after the component has been added, so sorting cannot rely on their
        // values at that moment.
        d.sortingLayer = layer;
        d.orderInLayer = order;
        return d;
    }

    std::vector<std::string> DrawOnce()
    {
        // Drops names from earlier frames, so the result covers this frame alone.
        drawn.clear();
        world.RunFrame(k_frame);
        return drawn;
    }

    std::vector<std::string> drawn;
};
} // namespace

TEST_F(SortTest, DrawsBySortingLayerThenOrderInLayerThenCreation)
{
    const SortCase cases[] = {
        {"creation order when all equal", {{"a", 0, 0}, {"b", 0, 0}, {"c", 0, 0}}, {"a", "b", "c"}},
        {"layer beats order and creation", {{"a", 2, -5}, {"b", 1, 9}, {"c", 0, 0}}, {"c", "b", "a"}},
        {"order within a layer", {{"a", 0, 3}, {"b", 0, -1}, {"c", 0, 1}}, {"b", "c", "a"}},
        {"negative layers first, ties by creation",
         {{"a", 0, 0}, {"b", -1, 0}, {"c", 0, 0}, {"d", -1, 0}},
         {"b", "d", "a", "c"}},
    };
    // In the layer case, layers 2, 1 and 0 give c, b, a, although a has the lowest order and was
    // created first.
    for (const SortCase& c : cases)
    {
        SCOPED_TRACE(c.title);
        std::vector<RecordingDrawable*> made;
        for (const Entry& e : c.created)
        {
            made.push_back(&Add(e.name, e.layer, e.order));
        }
        EXPECT_EQ(DrawOnce(), c.drawn);
        for (RecordingDrawable* d : made)
        {
            // Removed at once, or these drawables would show up in the next case's list.
            world.DestroyImmediate(d->gameObject());
        }
    }
}

TEST_F(SortTest, ChangedSortKeysTakeEffectNextFrame)
{
    Add("a");
    auto& b = Add("b");
    EXPECT_EQ(DrawOnce(), (std::vector<std::string>{"a", "b"}));
    // Both share layer 0, so -1 against 0 puts b first despite its later creation.
    b.orderInLayer = -1;
    EXPECT_EQ(DrawOnce(), (std::vector<std::string>{"b", "a"}));
}

TEST_F(SortTest, SkipsDisabledInactiveAndDestroyedDrawables)
{
    auto& a = Add("a");
    auto& b = Add("b");
    auto& c = Add("c");
    Add("d");
    a.SetEnabled(false);
    b.gameObject().SetActive(false);
    // Unlike DestroyImmediate, this leaves the object in place for now, so a frame must pass
    // before the check.
    world.Destroy(c.gameObject());
    world.RunFrame(k_frame); // the destruction takes effect at the frame's end
    EXPECT_EQ(DrawOnce(), (std::vector<std::string>{"d"}));
    a.SetEnabled(true);
    b.gameObject().SetActive(true);
    // Coming back does not move a and b to the end: ties still follow creation, so both precede d.
    EXPECT_EQ(DrawOnce(), (std::vector<std::string>{"a", "b", "d"}));
}

TEST_F(SortTest, NothingIsDrawnWithoutACameraAndTheReasonIsLogged)
{
    Add("a");
    camera->SetEnabled(false);
    // Must exist before the frame runs to catch the warning.
    ScopedLogCapture log;
    EXPECT_TRUE(DrawOnce().empty());
    EXPECT_TRUE(log.Contains(LogSeverity::Warning, "no enabled Camera"));
}

TEST(DrawableWithoutRenderer, SaysHowToRegisterTheRenderer)
{
    World world(1);
    std::vector<std::string> log;
    ScopedLogCapture capture;
    // Adding the component is enough to bring the warning; no frame is run.
    world.CreateGameObject("lonely").AddComponent<RecordingDrawable>(log, "lonely");
    EXPECT_TRUE(capture.Contains(LogSeverity::Warning, "SetService<Renderer>"));
}

TEST(DrawableOutlivingRenderer, DisablesWithoutTouchingTheDeadRenderer)
{
    World world(1);
    std::vector<std::string> log;
    auto renderer = std::make_unique<Renderer>(RendererConfig{.headless = true, .width = 8, .height = 8});
    // Set before the drawable is added, since the link to the renderer is already expected right
    // after that.
    world.SetService<Renderer>(renderer.get());
    auto& d = world.CreateGameObject("d").AddComponent<RecordingDrawable>(log, "d");
    EXPECT_EQ(d.renderer(), renderer.get());
    // The service is cleared while the renderer still exists, so the world never offers a dangling
    // pointer.
    world.SetService<Renderer>(nullptr);
    renderer.reset();
    // The drawable was linked to a live renderer, so null here shows that the link was cut when
    // the renderer went away.
    EXPECT_EQ(d.renderer(), nullptr);
    d.SetEnabled(false); // would unregister from freed memory if the link were kept
}
