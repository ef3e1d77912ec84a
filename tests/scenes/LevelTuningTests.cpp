// A value changed in the match's content file reaches the behaviour that plays with it: through the
// content reader and the level's builder, held by reference, with no copy left to drift.

#include "LevelScene.h"
#include "engine/input/Keys.h"
#include "engine/render/SpriteRenderer.h"
#include "game/match/opponent/Enemy.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace
{

using Json = nlohmann::json;

class TunedLevel : public level_test::LevelScene
{
protected:
    /// Loads the content again from a copy whose match.json `change` has changed.
    template <class Change> void TuneMatch(Change change)
    {
        std::filesystem::copy(content_test::ShippedContentFolder(), m_dir.path(),
                              std::filesystem::copy_options::recursive);
        const std::filesystem::path file = m_dir.path() / "match.json";
        Json document;
        {
            std::ifstream in(file);
            document = Json::parse(in);
        }
        change(document);
        std::ofstream(file, std::ios::trunc) << document.dump(2);
        // In place: the application holds the content by its address.
        m_content = game::ContentDatabase::Load(m_dir.path());
    }

    testing_support::TempDir m_dir;
};

TEST_F(TunedLevel, TheHumansRunTiltComesFromTheContent)
{
    TuneMatch([](Json& d) { d["PlayerMovement"]["runTilt_deg"] = 20.0; });
    OpenAndKickOff();
    EXPECT_EQ(&pm->Tuning(), &content().match.playerMovement) << "a copy of the tuning";
    Press(engine::Key::D);
    Frames(2);
    ASSERT_NE(pm->plSpr, nullptr);
    EXPECT_FLOAT_EQ(pm->plSpr->transform().LocalRotation(), -20.0f);
}

TEST_F(TunedLevel, TheOpponentsFirstIdlePeriodComesFromTheContent)
{
    TuneMatch([](Json& d) { d["Enemy"]["boredPeriodAtStart_steps"] = 77; });
    Open();
    for (const game::Enemy* enemy : {hub->enAlg, hub->enAlg_1})
    {
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(&enemy->Tuning(), &content().match.enemy) << "a copy of the tuning";
        EXPECT_EQ(enemy->boredMove, 77);
        EXPECT_EQ(enemy->boredJump, 77);
    }
}

} // namespace
