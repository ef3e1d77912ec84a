/*
 * Runs slow motion on a limited budget and keeps the button, tint, sounds and remaining-time text
 * in step with it. The constructor checks the links, and Awake turns the tuned real seconds into a
 * budget of game seconds. Start and Stop change the time scale and physics step together, while
 * Update spends the budget, refreshes the text and ends slow motion when nothing is left. The
 * isFreeze flag ties these together: Update spends and shows the budget just while it is set.
 */
#include "game/match/timefreeze/TimeFreeze.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace game
{

namespace
{
// Returns the link it checked, so the constructor can test and assign in one expression; later
// methods then use the required links without null checks.
template <class T> T* Require(T* link, const char* name)
{
    if (!link)
    {
        throw std::invalid_argument(std::string("TimeFreeze needs ") + name +
                                    ": the level builder must hand it through TimeFreeze::Setup");
    }
    return link;
}
} // namespace

TimeFreeze::TimeFreeze(Setup setup) : m_setup(std::move(setup))
{
    // The argument has been moved into m_setup by now, so every read from here on goes through the
    // member.
    Require(m_setup.links.get(), "the level's links (links)");
    text_FreezeTime = Require(m_setup.text_FreezeTime, "the remaining-time text (text_FreezeTime)");
    obj_TimeFreezeButton = Require(m_setup.obj_TimeFreezeButton, "the button (obj_TimeFreezeButton)");
    sprRend_TimFrButton = Require(m_setup.sprRend_TimFrButton, "the button's image (sprRend_TimFrButton)");
    Require(m_setup.timeSlow_In, "the slow-down sound (timeSlow_In)");
    Require(m_setup.timeSlow_Out, "the speed-up sound (timeSlow_Out)");
    obj_getSlowdownButton = m_setup.obj_getSlowdownButton;
    spr_TimFr_0 = m_setup.spr_TimFr_0;
    spr_TimFr_1 = m_setup.spr_TimFr_1;
    frTimeScale = m_setup.tuning.frTimeScale;
    isHandleUnlim = m_setup.tuning.isHandleUnlim;
    // Written as a negated range so that NaN is rejected too; zero must stay out because Awake
    // divides by this value.
    if (!(frTimeScale > 0.0f && frTimeScale <= 1.0f))
    {
        throw std::invalid_argument("TimeFreeze: frTimeScale must be above 0 and at most 1");
    }
}

std::string TimeFreeze::BudgetText(float realSeconds)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1fs", static_cast<double>(realSeconds));
    return buffer;
}

void TimeFreeze::Awake()
{
    const TimeFreezeLinks& l = *m_setup.links;
    // With frTimeScale 0.5, a base of 3 and level 2, the budget is 0.5 * (3 + 2) = 2.5 game
    // seconds, which the division below shows as "5.0s".
    freezeTime = frTimeScale * (m_setup.tuning.freezeTime + static_cast<float>(l.SlowdownLevel()));
    if (l.UnlimitedFreeze() || isHandleUnlim)
    {
        timFr = true;
        if (obj_getSlowdownButton)
        {
            obj_getSlowdownButton->SetActive(false);
        }
    }
    else
    {
        freezeCount = 1;
    }
    ShowText(freezeTime / frTimeScale);
    if (m_setup.slowTint)
    {
        m_setup.slowTint->SetEnabled(false);
    }
}

void TimeFreeze::ShowText(float realSeconds)
{
    // Remembers the value in tenths, such as 50 for 5.0, so that Update sets the text again only
    // when the rounded tenth changes.
    shownTenths = static_cast<int>(std::nearbyint(realSeconds * 10.0f));
    text_FreezeTime->SetText(BudgetText(realSeconds));
}

void TimeFreeze::SetTextVisible(bool visible)
{
    text_FreezeTime->SetEnabled(visible);
}

void TimeFreeze::Update()
{
    engine::Time& clock = world().time();
    if (isFreeze)
    {
        SetTextVisible(freezeTime > 0.0f);
        if (!timFr)
        {
            freezeTime -= clock.DeltaTime();
        }
        // A pause sets the time scale to 0, which cannot be divided by, so the scale kept by the
        // pause stands in. With 1.0 game second left at 0.5, the text reads "2.0s" in both cases.
        const float scale = clock.TimeScale() > 0.0f ? clock.TimeScale() : m_setup.links->PausedTimeScale();
        if (scale > 0.0f)
        {
            const float shown = freezeTime / scale;
            if (static_cast<int>(std::nearbyint(shown * 10.0f)) != shownTenths)
            {
                ShowText(shown);
            }
        }
        if (freezeTime <= 0.0f)
        {
            SetTextVisible(false);
            isFreeze = false;
            isStopFreezeTime = true;
            if (isTextDisabled)
            {
                SetEnabled(false);
            }
            isTextDisabled = true;
        }
    }
    if (isStopFreezeTime)
    {
        // The flag was raised a few lines above, so slow motion ends in the same Update that found
        // the budget spent.
        isStopFreezeTime = false;
        TimeFreeze_Stop();
        if (freezeCount == 1)
        {
            isNoFreezes = true;
            sprRend_TimFrButton->SetEnabled(false);
        }
        --freezeCount;
    }
}

void TimeFreeze::OnDestroy()
{
    // The next scene plays at the normal step whatever this match left.
    if (isFreeze)
    {
        world().time().SetFixedDeltaTime(k_normalStep);
    }
}

void TimeFreeze::TimeFreeze_StartOrStop()
{
    if (isFreeze)
    {
        TimeFreeze_Stop();
    }
    else
    {
        TimeFreeze_Start();
    }
}

// Does nothing once the button is retired. At frTimeScale 0.5 the step becomes 0.005, and 0.5 /
// 0.005 still gives 100 physics steps per real second, as 1.0 / 0.01 does.
void TimeFreeze::TimeFreeze_Start()
{
    if (isNoFreezes)
    {
        return;
    }
    if (spr_TimFr_1)
    {
        sprRend_TimFrButton->SetSprite(spr_TimFr_1);
    }
    isFreeze = true;
    if (m_setup.slowTint)
    {
        m_setup.slowTint->SetEnabled(true);
    }
    engine::Time& clock = world().time();
    clock.SetFixedDeltaTime(frTimeScale * k_normalStep);
    clock.SetTimeScale(frTimeScale);
    m_setup.timeSlow_In->Play();
    if (m_setup.timeSlow_Out->IsPlaying())
    {
        m_setup.timeSlow_Out->Stop();
    }
}

// Leaves freezeTime alone, so whatever remains is there for the next start. The opposite sound is
// cut off here as in TimeFreeze_Start.
void TimeFreeze::TimeFreeze_Stop()
{
    if (spr_TimFr_0)
    {
        sprRend_TimFrButton->SetSprite(spr_TimFr_0);
    }
    isFreeze = false;
    if (m_setup.slowTint)
    {
        m_setup.slowTint->SetEnabled(false);
    }
    engine::Time& clock = world().time();
    clock.SetFixedDeltaTime(k_normalStep);
    clock.SetTimeScale(1.0f);
    m_setup.timeSlow_Out->Play();
    if (m_setup.timeSlow_In->IsPlaying())
    {
        m_setup.timeSlow_In->Stop();
    }
}

// Takes game seconds: at frTimeScale 0.5, adding 2 gives 4 more real seconds of slow motion.
void TimeFreeze::GetAdditionalFreeze(float addFreezeTime)
{
    isNoFreezes = false;
    freezeTime += addFreezeTime;
    sprRend_TimFrButton->SetEnabled(true);
    sprRend_TimFrButton->SetColor({1.0f, 1.0f, 1.0f, m_setup.links->ButtonOpacity()});
}

void TimeFreeze::EnableUnlimitedFreeze()
{
    timFr = true;
    isNoFreezes = false;
    sprRend_TimFrButton->SetEnabled(true);
    if (obj_getSlowdownButton)
    {
        obj_getSlowdownButton->SetActive(false);
    }
}

void TimeFreeze::DisableTimeFreezeControls()
{
    obj_TimeFreezeButton->SetActive(false);
    sprRend_TimFrButton->SetEnabled(false);
}

void TimeFreeze::EnableTimeFreezeControls()
{
    obj_TimeFreezeButton->SetActive(true);
    // The object comes back in any case, but the image stays hidden while the button is retired.
    sprRend_TimFrButton->SetEnabled(!isNoFreezes);
}

} // namespace game
