#pragma once

namespace game
{

class Scripts;

/// What the level controller and the menu flow controller use of the level's other behaviours
/// beyond the hub's plain fields: the level audio, the computer opponents, the bonus manager and the
/// heads roster. This class reaches them through the scene's hub and treats a missing behaviour as
/// idle (nothing done); a behaviour the level does not have yet is idle too. Each controller keeps
/// one over its own hub; a subclass given to its `links` field takes its place (tests, tools).
/// Main thread only.
class LevelLinks
{
public:
    explicit LevelLinks(Scripts* hub = nullptr) : m_hub(hub) {}
    virtual ~LevelLinks() = default;

    /// The hub the calls go through; null: all idle.
    void SetHub(Scripts* hub) { m_hub = hub; }
    Scripts* Hub() const { return m_hub; }

    // The level audio.
    /// Sets the level audio's sound switch (`isSoundOn`) at the level's creation.
    virtual void SetSoundOn(bool on);
    /// The level audio's sound switch in its creation mode: re-applies the stored setting.
    virtual void ApplyStoredSound();
    /// Plays the level audio's click, unless its sound is off.
    virtual void PlayClick();

    // The computer opponents.
    /// Switches the second opponent's behaviour (the hub's `enAlg_1`) on or off.
    virtual void SetSecondOpponentActive(bool active);
    /// Switches off both opponents' behaviours.
    virtual void DisableOpponents();

    // The bonus manager.
    virtual void DisableBonusManager();

    // The heads roster.
    /// Removes the roster's own scene object (the hub's `prMng`) after `seconds` of game time; its
    /// lists stay readable for the whole match.
    virtual void RemoveRosterObject(float seconds);

private:
    Scripts* m_hub = nullptr;
};

} // namespace game
