/*
 * Synthesises a fixed set of named mono clips from sines, noise and filters at one sample rate.
 * Make looks up a name and runs its maker, which fills a float buffer frame by frame, scales it
 * with Normalize and wraps it in an AudioClip. BuildLibrary does this for the whole name list, and
 * SharedLibrary caches the result per rate. BuildLengthOnlyLibrary skips the synthesis and takes
 * frame counts from a table instead. The name list, the maker table and the length table must
 * therefore agree. Noise seeds are constants or derived from parameters, not from a clock.
 */
#include "engine/audio/Synth.h"

#include "engine/audio/SynthDsp.h"

#include <array>
#include <cmath>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace engine
{

using dsp::Biquad;
using dsp::k_twoPi;
using dsp::Noise;

namespace
{
// Peak levels per kind of sound: cues the player must hear sit high, beds low.
constexpr float k_whistlePeak = 0.9f;
constexpr float k_crowdPeak = 0.3f;
constexpr float k_cheerPeak = 0.8f;
constexpr float k_cuePeak = 0.7f;
constexpr float k_musicPeak = 0.6f;

constexpr float k_crowdLoopSeconds = 6.0f;
// Rendered in addition to the loop as material for the blend: at 48000 Hz Crowd makes 288000 +
// 24000 raw frames and keeps 288000.
constexpr float k_crowdCrossfadeSeconds = 0.5f;

// Equal temperament around note 69 at 440 Hz. Twelve notes double the frequency, so 81 gives 880
// Hz and 57 gives 220 Hz.
float MidiHz(int note)
{
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

/// Sums harmonics 1..N of `phase` with the given weights; one sine and one cosine per call
/// (sin((k+1)x) = 2 cos x sin kx - sin((k-1)x)).
template <std::size_t N> float Partials(float phase, const std::array<float, N>& weights)
{
    const float s1 = std::sin(phase);
    const float twoCos = 2.0f * std::cos(phase);
    // sin(0) starts the recurrence. With weights {1, 0.5, 0.25} and a phase of pi/2, `current`
    // runs 1, 0, -1 and the sum is 0.75.
    float previous = 0.0f;
    float current = s1;
    float sum = 0.0f;
    for (std::size_t k = 0; k < N; ++k)
    {
        sum += weights[k] * current;
        const float next = twoCos * current - previous;
        previous = current;
        current = next;
    }
    return sum;
}

/// Writes into a loop buffer with wrap-around, so notes that ring past the end continue at the
/// start and the loop has no seam.
class LoopWriter
{
public:
    // Keeps a reference, so the buffer must outlive the writer and must not be empty when
    // something is rendered, because Render takes indices modulo its size.
    LoopWriter(std::vector<float>& buffer, int rate) : m_buffer(buffer), m_rate(rate) {}

    /// A pitched note: harmonic weights, exponential decay `tau` s, released over its last 15 ms.
    template <std::size_t N>
    void Note(float start, float duration, float hz, const std::array<float, N>& weights, float level,
              float tau)
    {
        // Multiplying by this once per frame gives exp(-t / tau) without an exp call per frame. It
        // works because Render calls the function exactly once per frame, in time order.
        const float decayPerSample = std::exp(-1.0f / (tau * static_cast<float>(m_rate)));
        float decay = level;
        Render(start, duration,
               [&](float t)
               {
                   const float env = dsp::AttackRelease(t, duration, 0.003f, 0.015f) * decay;
                   decay *= decayPerSample;
                   return env * Partials(k_twoPi * hz * t, weights);
               });
    }
    /// A drum hit from a function of the time since its start.
    template <class F> void Render(float start, float duration, F&& sample)
    {
        const std::size_t size = m_buffer.size();
        const auto first = static_cast<std::size_t>(std::lround(start * static_cast<float>(m_rate)));
        const auto count = static_cast<std::size_t>(duration * static_cast<float>(m_rate));
        for (std::size_t i = 0; i < count; ++i)
        {
            // Adds to what is there, so notes can overlap. With a size of 100, a start at 90 and
            // 20 frames, the writes go to 90..99 and then 0..9.
            m_buffer[(first + i) % size] += sample(static_cast<float>(i) / static_cast<float>(m_rate));
        }
    }

private:
    std::vector<float>& m_buffer;
    int m_rate;
};
} // namespace

Synth::Synth(int sampleRate) : m_rate(sampleRate)
{
    // Checked once here, so the makers can divide by m_rate without a test of their own.
    if (sampleRate < 8000)
    {
        throw std::invalid_argument("Synth: sample rate must be at least 8000 Hz, got " +
                                    std::to_string(sampleRate));
    }
}

// Rounds to the nearest frame: 0.42 s at 44100 Hz is 18522. Makers and FrameCountOf both go
// through here, so equal seconds give equal counts.
std::size_t Synth::Frames(float seconds) const
{
    return static_cast<std::size_t>(std::lround(seconds * static_cast<float>(m_rate)));
}

// The order here becomes the order of the built libraries. A name added here also needs an entry
// in Make and in FrameCountOf, or building a library throws.
const std::vector<std::string>& Synth::ClipNames()
{
    static const std::vector<std::string> names{
        "whistle_short", "whistle_long", "kick",        "touch",         "crowd_1",   "crowd_2",
        "crowd_3",       "tick",         "bonus_taken", "bonus_blocked", "lightning", "slowmo_in",
        "slowmo_out",    "money",        "click",       "goal_cheer",    "menu_music"};
    return names;
}

AudioClip Synth::Make(const std::string& name) const
{
    // Built on the first call and shared by Synth objects of different rates. That is why the
    // lambdas take the Synth as an argument and do not capture `this`.
    static const std::vector<std::pair<std::string, std::function<AudioClip(const Synth&)>>> makers{
        {"whistle_short",
         [](const Synth& s)
         {
             return s.WhistleShort();
         }},
        {"whistle_long",
         [](const Synth& s)
         {
             return s.WhistleLong();
         }},
        {"kick",
         [](const Synth& s)
         {
             return s.Kick();
         }},
        {"touch",
         [](const Synth& s)
         {
             return s.Touch();
         }},
        {"crowd_1",
         [](const Synth& s)
         {
             return s.Crowd(1);
         }},
        {"crowd_2",
         [](const Synth& s)
         {
             return s.Crowd(2);
         }},
        {"crowd_3",
         [](const Synth& s)
         {
             return s.Crowd(3);
         }},
        {"tick",
         [](const Synth& s)
         {
             return s.Tick();
         }},
        {"bonus_taken",
         [](const Synth& s)
         {
             return s.BonusTaken();
         }},
        {"bonus_blocked",
         [](const Synth& s)
         {
             return s.BonusBlocked();
         }},
        {"lightning",
         [](const Synth& s)
         {
             return s.Lightning();
         }},
        {"slowmo_in",
         [](const Synth& s)
         {
             return s.SlowMotionIn();
         }},
        {"slowmo_out",
         [](const Synth& s)
         {
             return s.SlowMotionOut();
         }},
        {"money",
         [](const Synth& s)
         {
             return s.Money();
         }},
        {"click",
         [](const Synth& s)
         {
             return s.Click();
         }},
        {"goal_cheer",
         [](const Synth& s)
         {
             return s.GoalCheer();
         }},
        {"menu_music",
         [](const Synth& s)
         {
             return s.MenuMusic();
         }},
    };
    for (const auto& [clipName, make] : makers)
    {
        if (clipName == name)
        {
            return make(*this);
        }
    }
    throw std::invalid_argument("Synth: no clip named '" + name + "'");
}

std::size_t Synth::FrameCountOf(const std::string& name) const
{
    // The lengths the makers below give their clips (a test holds the two together).
    constexpr float k_menuBeat = 60.0f / 128.0f;
    // Four bars of four beats at 0.46875 s come to 7.5 s, or 330750 frames at 44100 Hz. MenuMusic
    // uses the same expression, so both round alike.
    constexpr int k_menuBars = 4;
    static const std::vector<std::pair<std::string, float>> seconds{
        {"whistle_short", 0.42f},
        {"whistle_long", 1.5f},
        {"kick", 0.35f},
        {"touch", 0.22f},
        {"crowd_1", k_crowdLoopSeconds},
        {"crowd_2", k_crowdLoopSeconds},
        {"crowd_3", k_crowdLoopSeconds},
        {"tick", 0.12f},
        {"bonus_taken", 0.6f},
        {"bonus_blocked", 0.45f},
        {"lightning", 2.2f},
        {"slowmo_in", 0.8f},
        {"slowmo_out", 0.8f},
        {"money", 0.8f},
        {"click", 0.05f},
        {"goal_cheer", 4.0f},
        {"menu_music", k_menuBeat * 4.0f * k_menuBars},
    };
    for (const auto& [clipName, length] : seconds)
    {
        if (clipName == name)
        {
            return Frames(length);
        }
    }
    throw std::invalid_argument("Synth: no clip named '" + name + "'");
}

// Gives the same names, order and frame counts as BuildLibrary without running a maker, for
// callers that need durations but no samples.
ClipLibrary Synth::BuildLengthOnlyLibrary() const
{
    ClipLibrary library;
    for (const auto& name : ClipNames())
    {
        library.Add(
            std::make_shared<const AudioClip>(AudioClip::LengthOnly(name, m_rate, 1, FrameCountOf(name))));
    }
    return library;
}

ClipLibrary Synth::BuildLibrary() const
{
    ClipLibrary library;
    for (const auto& name : ClipNames())
    {
        library.Add(std::make_shared<const AudioClip>(Make(name)));
    }
    return library;
}

// Returns a copy of the library for this rate, building it on first use. The copy shares its clips
// with the cache, so it costs pointers and not samples. `built` may be null; otherwise it tells
// whether this call did the synthesis.
ClipLibrary Synth::SharedLibrary(int sampleRate, bool* built)
{
    static std::mutex mutex;
    static std::vector<std::pair<int, ClipLibrary>> cache;
    // Held during the build too: a second thread asking for the same rate waits and then finds the
    // finished entry instead of synthesising it again.
    std::lock_guard lock(mutex);
    for (const auto& [rate, library] : cache)
    {
        if (rate == sampleRate)
        {
            if (built)
            {
                *built = false;
            }
            return library;
        }
    }
    // The library is complete before the cache grows, so a rate the constructor rejects throws and
    // leaves no entry behind.
    cache.emplace_back(sampleRate, Synth(sampleRate).BuildLibrary());
    if (built)
    {
        *built = true;
    }
    return cache.back().second;
}

// [SECTION] Whistles

AudioClip Synth::Whistle(std::string name, float seconds) const
{
    // A pea whistle: the pea flips the pitch between two close tones (the trill) and rattles the
    // level with it; a slow vibrato and a little breath keep it from sounding like a test tone.
    constexpr float k_lowHz = 2250.0f;
    constexpr float k_highHz = 2520.0f;
    constexpr float k_trillHz = 23.0f;
    const std::size_t n = Frames(seconds);
    std::vector<float> out(n);
    Noise noise(0x57157u);
    Biquad breath = Biquad::Bandpass(2400.0f, 3.0f, static_cast<float>(m_rate));
    Biquad soften = Biquad::Lowpass(6000.0f, 0.7f, static_cast<float>(m_rate));
    float phase = 0.0f;
    for (std::size_t i = 0; i < n; ++i)
    {
        const float t = Seconds(i);
        // tanh flattens the sine towards a square wave, so the pitch rests near each tone and
        // moves quickly between them. The value runs from about 0.0025 to 0.9975.
        const float trill = 0.5f + 0.5f * std::tanh(3.0f * std::sin(k_twoPi * k_trillHz * t));
        const float vibrato = 1.0f + 0.005f * std::sin(k_twoPi * 5.5f * t);
        const float hz = (k_lowHz + (k_highHz - k_lowHz) * trill) * vibrato;
        // The frequency changes per frame, so phase is accumulated; sin(2 pi hz t) would jump
        // whenever hz moved. Wrapping at a full turn keeps float precision and is harmless to the
        // tone, as the overtone below is a whole multiple of the phase.
        phase = std::fmod(phase + k_twoPi * hz / static_cast<float>(m_rate), k_twoPi);
        const float tone = std::sin(phase) + 0.12f * std::sin(2.0f * phase);
        const float rattle = 0.78f + 0.22f * trill;
        const float env = dsp::AttackRelease(t, seconds, 0.015f, 0.06f);
        out[i] = soften.Process((tone * rattle + 0.15f * breath.Process(noise.Next())) * env);
    }
    // The final level is set here, so the factors in the loop above matter for the balance between
    // tone and breath, not for loudness.
    dsp::Normalize(out, k_whistlePeak);
    return AudioClip(std::move(name), m_rate, 1, std::move(out));
}

AudioClip Synth::WhistleShort() const
{
    // The duration is repeated in FrameCountOf's table, as are those of the other makers; change
    // both together.
    return Whistle("whistle_short", 0.42f);
}

AudioClip Synth::WhistleLong() const
{
    return Whistle("whistle_long", 1.5f);
}

// [SECTION] Ball

AudioClip Synth::Thump(std::string name, float seconds, float baseHz, float dropHz, float bodyDecay,
                       float clickHz, float clickLevel, float peak) const
{
    // A pitch-dropping sine is the body of the hit; a few ms of band-passed noise is the leather.
    const std::size_t n = Frames(seconds);
    std::vector<float> out(n);
    // The base frequency goes into the seed, so the kick at 52 Hz and the touch at 62 Hz do not
    // share a noise sequence.
    Noise noise(0x4b1c4u + static_cast<std::uint32_t>(baseHz));
    Biquad click = Biquad::Bandpass(clickHz, 1.0f, static_cast<float>(m_rate));
    float phase = 0.0f;
    for (std::size_t i = 0; i < n; ++i)
    {
        const float t = Seconds(i);
        // The pitch falls quickly and then settles. For the kick it starts at 52 + 95 = 147 Hz, is
        // near 87 Hz after 30 ms and approaches 52 Hz.
        const float hz = baseHz + dropHz * std::exp(-t / 0.03f);
        phase = std::fmod(phase + k_twoPi * hz / static_cast<float>(m_rate), k_twoPi);
        const float body = std::sin(phase) * std::exp(-t / bodyDecay);
        const float leather = clickLevel * click.Process(noise.Next()) * std::exp(-t / 0.006f);
        // tanh rounds off the moment where click and body add up. Without it that short peak would
        // set the scale in Normalize and leave the body quieter.
        out[i] = std::tanh(1.4f * (body + leather)) * dsp::AttackRelease(t, seconds, 0.001f, 0.02f);
    }
    dsp::Normalize(out, peak);
    return AudioClip(std::move(name), m_rate, 1, std::move(out));
}

AudioClip Synth::Kick() const
{
    // In order: 0.35 s long, settling at 52 Hz from 95 Hz above, body decay 0.11 s, click at 2400
    // Hz with level 1.6, peak 0.85.
    return Thump("kick", 0.35f, 52.0f, 95.0f, 0.11f, 2400.0f, 1.6f, 0.85f);
}

AudioClip Synth::Touch() const
{
    // Softer and shorter than the kick; the source's volume follows the strength of the touch.
    return Thump("touch", 0.22f, 62.0f, 55.0f, 0.06f, 1400.0f, 0.6f, 0.6f);
}

// [SECTION] Crowd

AudioClip Synth::Crowd(int flavour) const
{
    // Flavours count from 1 while the table below counts from 0, so this check also guards the
    // index.
    if (flavour < 1 || flavour > 3)
    {
        throw std::invalid_argument("Synth: crowd flavour must be 1 to 3, got " + std::to_string(flavour));
    }
    const float rate = static_cast<float>(m_rate);
    const std::size_t loop = Frames(k_crowdLoopSeconds);
    const std::size_t total = loop + Frames(k_crowdCrossfadeSeconds);
    // One generator feeds the voice set-up, the bed and the chatter in turn. Adding or removing a
    // draw changes all the noise after it.
    Noise noise(0xc40d00u + static_cast<std::uint32_t>(flavour));

    struct Flavour
    {
        float centreHz;
        float q;
        float cutoffHz;
        int swellCycles; ///< whole cycles per loop, so the swell repeats with the loop
        float swellDepth;
        int voices; ///< bands of chatter above the bed
    };
    static constexpr std::array<Flavour, 3> k_flavours{{
        {450.0f, 0.7f, 900.0f, 1, 0.2f, 0},
        {800.0f, 0.6f, 1600.0f, 2, 0.3f, 6},
        {600.0f, 0.7f, 1200.0f, 6, 0.45f, 3},
    }};
    const Flavour& f = k_flavours[static_cast<std::size_t>(flavour - 1)];

    Biquad band = Biquad::Bandpass(f.centreHz, f.q, rate);
    Biquad low = Biquad::Lowpass(f.cutoffHz, 0.7f, rate);
    // A band of chatter with its own filter state, loudness rhythm and starting phase.
    struct Voice
    {
        Biquad filter;
        int cycles;
        float phase;
    };
    std::vector<Voice> voices;
    for (int v = 0; v < f.voices; ++v)
    {
        const float hz = 300.0f + 1200.0f * noise.Unit();
        // Rhythms are whole cycles per loop, so they meet at the seam. Six voices get 3, 5, 7, 9,
        // 11 and 13 cycles, which keeps them from swelling together.
        voices.push_back({Biquad::Bandpass(hz, 6.0f, rate), 3 + v * 2, k_twoPi * noise.Unit()});
    }

    // Levels change slowly: they are worked out every k_controlFrames samples.
    constexpr std::size_t k_controlFrames = 16;
    std::vector<float> raw(total);
    std::vector<float> voiceLevel(voices.size());
    float swell = 1.0f;
    for (std::size_t i = 0; i < total; ++i)
    {
        // True at frame 0 as well, so the swell and the voice levels are set before their first
        // use.
        if (i % k_controlFrames == 0)
        {
            // Beyond the loop's end this starts again at 0, so the extra tail has the same levels
            // as the opening it is blended with.
            const float cycle =
                static_cast<float>(i % loop) / static_cast<float>(loop); // periodic with the loop
            swell = 1.0f + f.swellDepth * std::sin(k_twoPi * static_cast<float>(f.swellCycles) * cycle) +
                    0.1f * std::sin(k_twoPi * static_cast<float>(f.swellCycles + 1) * cycle + 1.3f);
            if (flavour == 3)
            {
                // A chant: the level pulses once a second.
                const float pulse = 0.5f + 0.5f * std::sin(k_twoPi * 6.0f * cycle);
                // Takes the place of the two-sine swell above. The level runs from 0.7 to 1.3, and
                // squaring the pulse makes the peaks narrower than the gaps.
                swell = 0.7f + 0.6f * pulse * pulse;
            }
            for (std::size_t v = 0; v < voices.size(); ++v)
            {
                // Cutting off the negative half silences a voice for half of its cycle, so the
                // chatter comes and goes. Squaring softens the entry, and the level peaks at 0.35.
                const float shape = std::max(
                    0.0f, std::sin(k_twoPi * static_cast<float>(voices[v].cycles) * cycle + voices[v].phase));
                voiceLevel[v] = 0.35f * shape * shape;
            }
        }
        float sample = low.Process(band.Process(noise.Next())) * swell;
        for (std::size_t v = 0; v < voices.size(); ++v)
        {
            // Each voice draws its own noise sample; sharing one would make the bands move
            // together.
            sample += voiceLevel[v] * voices[v].filter.Process(noise.Next());
        }
        raw[i] = sample;
    }
    std::vector<float> out = dsp::CrossfadeLoop(raw, loop);
    if (flavour == 3)
    {
        // Drums under the chant, written with wrap-around so the hits keep time across the loop.
        LoopWriter writer(out, m_rate);
        // Twelve hits half a second apart fill the 6 s loop exactly, so a change to
        // k_crowdLoopSeconds needs a new count. They are added after the crossfade, which would
        // otherwise blend them.
        for (int beat = 0; beat < 12; ++beat)
        {
            writer.Render(0.5f * static_cast<float>(beat), 0.2f,
                          [](float t)
                          {
                              // The bracket is the integral of a falling pitch: 70 Hz plus 0.3 /
                              // 0.02 = 15 Hz at the start, so the drum drops from 85 to 70 Hz.
                              return 0.08f *
                                     std::sin(k_twoPi * (70.0f * t + 0.3f * (1.0f - std::exp(-t / 0.02f)))) *
                                     std::exp(-t / 0.07f) * dsp::Attack(t, 0.002f);
                          });
        }
    }
    dsp::Normalize(out, k_crowdPeak);
    return AudioClip("crowd_" + std::to_string(flavour), m_rate, 1, std::move(out));
}

AudioClip Synth::GoalCheer() const
{
    // A crowd bed that swells to a roar, with a "whoo" formant rising through it.
    constexpr float k_seconds = 4.0f;
    const float rate = static_cast<float>(m_rate);
    const std::size_t n = Frames(k_seconds);
    std::vector<float> out(n);
    Noise noise(0x90a1u);
    Biquad body = Biquad::Bandpass(650.0f, 0.5f, rate);
    Biquad bright = Biquad::Bandpass(1400.0f, 1.0f, rate);
    Biquad whoo = Biquad::Bandpass(450.0f, 5.0f, rate);
    Biquad warm = Biquad::Lowpass(3500.0f, 0.7f, rate); // a roar, not a hiss
    for (std::size_t i = 0; i < n; ++i)
    {
        const float t = Seconds(i);
        // The formant moves slowly, so its filter is recomputed every 64 frames, about 1.3 ms at
        // 48000 Hz, and not per sample.
        if (i % 64 == 0)
        {
            const float hz = 450.0f + 400.0f * dsp::SmoothStep(t / 1.2f);
            whoo.Retune(Biquad::Bandpass(hz, 5.0f, rate));
        }
        const float rise = dsp::SmoothStep(t / 0.9f);
        // Together with `rise` this shapes the whole clip: up over 0.9 s, full until 2.6 s, then
        // down to silence at 4 s.
        const float fall = 1.0f - dsp::SmoothStep((t - 2.6f) / (k_seconds - 2.6f));
        const float sway = 1.0f + 0.12f * std::sin(k_twoPi * 1.7f * t);
        const float bed = body.Process(noise.Next()) + 0.5f * bright.Process(noise.Next());
        // The "whoo" fades in over 0.4 s and out between 1 s and 2.5 s, so it is gone before the
        // bed begins to fall.
        const float voice = 1.5f * whoo.Process(noise.Next()) * dsp::SmoothStep(t / 0.4f) *
                            (1.0f - dsp::SmoothStep((t - 1.0f) / 1.5f));
        out[i] = warm.Process(bed * sway + voice) * rise * fall;
    }
    dsp::Normalize(out, k_cheerPeak);
    return AudioClip("goal_cheer", m_rate, 1, std::move(out));
}

// [SECTION] Cues

AudioClip Synth::Tick() const
{
    // Woodblock: two inharmonic modes that die within a few tens of ms over a noise tap.
    constexpr float k_seconds = 0.12f;
    const std::size_t n = Frames(k_seconds);
    std::vector<float> out(n);
    Noise noise(0x71c4u);
    for (std::size_t i = 0; i < n; ++i)
    {
        const float t = Seconds(i);
        // Both frequencies are fixed, so the phase can come straight from t with no accumulator.
        // The higher mode dies first, which leaves the lower one as the ring.
        const float modes = std::sin(k_twoPi * 1000.0f * t) * std::exp(-t / 0.03f) +
                            0.5f * std::sin(k_twoPi * 2350.0f * t) * std::exp(-t / 0.012f);
        const float tap = 0.3f * noise.Next() * std::exp(-t / 0.0015f);
        out[i] = (modes + tap) * dsp::AttackRelease(t, k_seconds, 0.0005f, 0.01f);
    }
    dsp::Normalize(out, k_cuePeak);
    return AudioClip("tick", m_rate, 1, std::move(out));
}

AudioClip Synth::BonusTaken() const
{
    constexpr float k_seconds = 0.6f;
    std::vector<float> out(Frames(k_seconds));
    // Weights for harmonics 1 to 5. The zeros drop the even ones, which gives a hollow, soft tone.
    const std::array<float, 5> k_soft{1.0f, 0.0f, 0.25f, 0.0f, 0.1f};
    const std::array<int, 4> k_notes{72, 76, 79, 84}; // C E G C, rising
    for (std::size_t k = 0; k < k_notes.size(); ++k)
    {
        const float start = 0.075f * static_cast<float>(k);
        const bool last = k + 1 == k_notes.size();
        // Notes start at 0, 0.075, 0.15 and 0.225 s. The first three last 0.25 s and overlap; the
        // last gets the remaining 0.375 s and a slower decay.
        const float duration = last ? k_seconds - start : 0.25f;
        const float hz = MidiHz(k_notes[k]);
        const float tau = last ? 0.2f : 0.12f;
        const std::size_t first = Frames(start);
        // The size test stops the last note at the end of the buffer, since start and duration are
        // rounded separately and could add up to a frame too many. This clip does not loop, so
        // nothing wraps.
        for (std::size_t i = 0; i < Frames(duration) && first + i < out.size(); ++i)
        {
            const float t = Seconds(i);
            out[first + i] += dsp::AttackRelease(t, duration, 0.003f, 0.03f) * std::exp(-t / tau) *
                              Partials(k_twoPi * hz * t, k_soft);
        }
    }
    dsp::Normalize(out, k_cuePeak);
    return AudioClip("bonus_taken", m_rate, 1, std::move(out));
}

AudioClip Synth::BonusBlocked() const
{
    // A band-limited sawtooth gliding down with a fast tremolo: a buzz that says "no".
    constexpr float k_seconds = 0.45f;
    const float rate = static_cast<float>(m_rate);
    const std::size_t n = Frames(k_seconds);
    std::vector<float> out(n);
    Biquad soften = Biquad::Lowpass(2000.0f, 0.7f, rate);
    float phase = 0.0f;
    for (std::size_t i = 0; i < n; ++i)
    {
        const float t = Seconds(i);
        // An equal ratio per unit of time, which the ear hears as an even glide: 320 Hz at the
        // start, about 188 Hz halfway and 110 Hz at the end.
        const float hz = 320.0f * std::pow(110.0f / 320.0f, t / k_seconds);
        phase = std::fmod(phase + k_twoPi * hz / rate, k_twoPi);
        float saw = 0.0f;
        // Stops below half the sample rate so that no harmonic folds back as a false tone. At 8000
        // Hz the limit is 3600 Hz and 11 harmonics fit at the start; at 48000 Hz all 12 do.
        for (int k = 1; k <= 12 && static_cast<float>(k) * hz < 0.45f * rate; ++k)
        {
            saw += std::sin(static_cast<float>(k) * phase) / static_cast<float>(k);
        }
        const float tremolo = 1.0f - 0.35f * (0.5f + 0.5f * std::sin(k_twoPi * 22.0f * t));
        out[i] = soften.Process(saw * tremolo * dsp::AttackRelease(t, k_seconds, 0.005f, 0.08f));
    }
    dsp::Normalize(out, 0.65f);
    return AudioClip("bonus_blocked", m_rate, 1, std::move(out));
}

AudioClip Synth::Lightning() const
{
    constexpr float k_seconds = 2.2f;
    const float rate = static_cast<float>(m_rate);
    const std::size_t n = Frames(k_seconds);
    // Crack and rumble are kept apart so that each can be scaled to a known peak before they are
    // mixed; their filters leave them at very different levels.
    std::vector<float> crack(n);
    std::vector<float> rumble(n);
    Noise noise(0xb017u);
    Biquad high = Biquad::Highpass(1800.0f, 0.7f, rate);
    Biquad low = Biquad::Lowpass(140.0f, 0.7f, rate);
    float brown = 0.0f;
    // Zero before `at`, then a decay from 1. Three of these make the strike and its two weaker
    // echoes at 0.07 s and 0.16 s.
    auto burst = [](float t, float at, float tau)
    {
        return t < at ? 0.0f : std::exp(-(t - at) / tau);
    };
    for (std::size_t i = 0; i < n; ++i)
    {
        const float t = Seconds(i);
        const float white = noise.Next();
        crack[i] = high.Process(white) * dsp::Attack(t, 0.0005f) *
                   (burst(t, 0.0f, 0.02f) + 0.6f * burst(t, 0.07f, 0.015f) + 0.4f * burst(t, 0.16f, 0.02f));
        // Summing white noise favours the low frequencies. The 0.995 factor lets old samples fade
        // over about 200 frames, so the sum cannot drift away.
        brown = 0.995f * brown + 0.05f * white;
        const float wobble = 1.0f + 0.3f * std::sin(k_twoPi * 3.1f * t) * std::sin(k_twoPi * 0.7f * t);
        rumble[i] = low.Process(brown) * dsp::Attack(t, 0.08f) * std::exp(-t / 0.7f) * wobble;
    }
    dsp::Normalize(crack, 1.0f);
    dsp::Normalize(rumble, 0.8f);
    std::vector<float> out(n);
    for (std::size_t i = 0; i < n; ++i)
    {
        out[i] = (crack[i] + rumble[i]) * dsp::AttackRelease(Seconds(i), k_seconds, 0.0f, 0.05f);
    }
    // The sum of the two layers can reach 1.8, so it is scaled once more after mixing.
    dsp::Normalize(out, k_whistlePeak);
    return AudioClip("lightning", m_rate, 1, std::move(out));
}

AudioClip Synth::Sweep(std::string name, float fromHz, float toHz) const
{
    // An exponential glide with a noise whoosh tuned to follow it.
    constexpr float k_seconds = 0.8f;
    const float rate = static_cast<float>(m_rate);
    const std::size_t n = Frames(k_seconds);
    std::vector<float> out(n);
    Noise noise(0x5e3bu + static_cast<std::uint32_t>(fromHz));
    Biquad whoosh = Biquad::Bandpass(fromHz, 2.0f, rate);
    const std::array<float, 3> k_warm{1.0f, 0.3f, 0.1f};
    float phase = 0.0f;
    for (std::size_t i = 0; i < n; ++i)
    {
        const float t = Seconds(i);
        // Both frequencies must be above zero, since this is a ratio raised to a power. Sweeps
        // from 900 to 140 Hz and back both pass about 355 Hz halfway.
        const float hz = fromHz * std::pow(toHz / fromHz, t / k_seconds);
        if (i % 64 == 0)
        {
            // The noise band sits an octave above the tone, so the whoosh follows the glide
            // without covering its fundamental.
            whoosh.Retune(Biquad::Bandpass(2.0f * hz, 2.0f, rate));
        }
        phase = std::fmod(phase + k_twoPi * hz / rate, k_twoPi);
        const float env = dsp::AttackRelease(t, k_seconds, 0.04f, 0.2f);
        out[i] = (0.8f * Partials(phase, k_warm) + 0.6f * whoosh.Process(noise.Next())) * env;
    }
    dsp::Normalize(out, 0.65f);
    return AudioClip(std::move(name), m_rate, 1, std::move(out));
}

AudioClip Synth::SlowMotionIn() const
{
    return Sweep("slowmo_in", 900.0f, 140.0f);
}

AudioClip Synth::SlowMotionOut() const
{
    // The same glide as SlowMotionIn with its ends swapped. Sweep seeds its noise from the start
    // frequency, so the whoosh is not the same noise again.
    return Sweep("slowmo_out", 140.0f, 900.0f);
}

AudioClip Synth::Money() const
{
    // A ripple of small bell pings (a partial at 2.76x as a struck coin has), quieter towards the end.
    constexpr float k_seconds = 0.8f;
    constexpr int k_pings = 12;
    std::vector<float> out(Frames(k_seconds));
    Noise noise(0x3013u);
    for (int k = 0; k < k_pings; ++k)
    {
        // A little noise in start and pitch keeps the pings from sounding mechanical. The base
        // pitch cycles through 2100, 2250, 2400 and 2550 Hz.
        const float start = 0.055f * static_cast<float>(k) + 0.008f * noise.Unit();
        const float hz = 2100.0f + 150.0f * static_cast<float>(k % 4) + 60.0f * noise.Next();
        const float level = 1.0f - 0.4f * static_cast<float>(k) / k_pings;
        const std::size_t first = Frames(start);
        for (std::size_t i = 0; first + i < out.size(); ++i)
        {
            const float t = Seconds(i);
            // By 0.35 s the slower partial is down to about 0.3 % of its start, so the rest is
            // skipped.
            if (t > 0.35f)
            {
                break;
            }
            out[first + i] += level * dsp::Attack(t, 0.001f) *
                              (std::sin(k_twoPi * hz * t) * std::exp(-t / 0.06f) +
                               0.5f * std::sin(k_twoPi * 2.76f * hz * t) * std::exp(-t / 0.03f));
        }
    }
    const std::size_t n = out.size();
    for (std::size_t i = 0; i < n; ++i)
    {
        // The last ping starts after 0.6 s and would ring beyond the 0.8 s clip. This fade over
        // the final 50 ms keeps the cut from clicking.
        out[i] *= dsp::AttackRelease(Seconds(i), k_seconds, 0.0f, 0.05f);
    }
    dsp::Normalize(out, 0.6f);
    return AudioClip("money", m_rate, 1, std::move(out));
}

AudioClip Synth::Click() const
{
    constexpr float k_seconds = 0.05f;
    const std::size_t n = Frames(k_seconds);
    std::vector<float> out(n);
    float phase = 0.0f;
    for (std::size_t i = 0; i < n; ++i)
    {
        const float t = Seconds(i);
        // Falls from 1100 Hz towards 400 Hz within a few milliseconds, which gives the click its
        // snap.
        const float hz = 400.0f + 700.0f * std::exp(-t / 0.004f);
        phase = std::fmod(phase + k_twoPi * hz / static_cast<float>(m_rate), k_twoPi);
        out[i] = std::sin(phase) * std::exp(-t / 0.009f) * dsp::AttackRelease(t, k_seconds, 0.0004f, 0.01f);
    }
    dsp::Normalize(out, 0.55f);
    return AudioClip("click", m_rate, 1, std::move(out));
}

// [SECTION] Music

AudioClip Synth::MenuMusic() const
{
    // Four bars at 128 bpm over C G Am F: bass in octaves, off-beat chord stabs, an eighth-note
    // lead and a kick-snare-hat beat. Every note is written with wrap-around, so the loop is seamless.
    constexpr float k_beat = 60.0f / 128.0f;
    // An eighth lasts 0.234375 s. The bass and lead notes below last 0.2 s, so each line leaves a
    // short gap between its notes.
    constexpr float k_eighth = k_beat / 2.0f;
    constexpr int k_bars = 4;
    std::vector<float> out(Frames(k_beat * 4.0f * k_bars));
    // The writer refers to `out`, so `out` may be moved into the clip just after the last write.
    LoopWriter writer(out, m_rate);

    const std::array<int, k_bars> k_roots{48, 43, 45, 41}; // C3 G2 A2 F2
    const std::array<std::array<int, 3>, k_bars> k_chords{
        {{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}}};
    // One row per bar and one MIDI note per eighth. The rows must stay in step with k_roots and
    // k_chords, which are indexed by the same bar.
    const std::array<std::array<int, 8>, k_bars> k_lead{{{76, 79, 84, 79, 76, 79, 81, 79},
                                                         {74, 79, 83, 79, 74, 79, 81, 83},
                                                         {84, 83, 81, 76, 81, 83, 84, 88},
                                                         {84, 81, 77, 81, 84, 86, 84, 79}}};
    const std::array<float, 3> k_bass{1.0f, 0.5f, 0.25f};
    const std::array<float, 3> k_pluck{1.0f, 0.0f, 0.1f};
    const std::array<float, 5> k_square{1.0f, 0.0f, 0.3f, 0.0f, 0.15f};

    for (int bar = 0; bar < k_bars; ++bar)
    {
        const float barStart = static_cast<float>(bar) * 4.0f * k_beat;
        const auto b = static_cast<std::size_t>(bar);
        for (int e = 0; e < 8; ++e)
        {
            const float at = barStart + static_cast<float>(e) * k_eighth;
            // Even eighths play the root and odd ones the octave above: the first bar alternates
            // 48 and 60.
            const int bassNote = k_roots[b] + (e % 2 == 1 ? 12 : 0);
            writer.Note(at, 0.2f, MidiHz(bassNote), k_bass, 0.5f, 0.15f);
            writer.Note(at, 0.2f, MidiHz(k_lead[b][static_cast<std::size_t>(e)]), k_square, 0.3f, 0.25f);
            if (e % 2 == 1)
            {
                for (int note : k_chords[b])
                {
                    writer.Note(at, 0.15f, MidiHz(note), k_pluck, 0.18f, 0.08f);
                }
            }
            // Hats on every eighth.
            const std::uint32_t seed = 0x4a7u + static_cast<std::uint32_t>(bar * 8 + e);
            // The noise and filter are captured by value in a mutable lambda, so they carry their
            // state from frame to frame within a hit and start fresh for the next. The seeds
            // differ by bar * 8 + e, 0 to 31, so the hats do not repeat one sample.
            writer.Render(at, 0.05f,
                          [hat = Noise(seed),
                           hp = Biquad::Highpass(7000.0f, 0.7f, static_cast<float>(m_rate))](float t) mutable
                          { return 0.12f * hp.Process(hat.Next()) * std::exp(-t / 0.015f); });
        }
        for (int beat = 0; beat < 4; ++beat)
        {
            const float at = barStart + static_cast<float>(beat) * k_beat;
            // Counting from 0, beats 0 and 2 get the kick and beats 1 and 3 the snare.
            if (beat % 2 == 0)
            {
                writer.Render(at, 0.25f,
                              [](float t)
                              {
                                  // The phase is the integral of 55 + 80 exp(-t / 0.02) Hz, so the
                                  // kick drops from 135 to 55 Hz without an accumulator.
                                  const float phase =
                                      k_twoPi * (55.0f * t + 80.0f * 0.02f * (1.0f - std::exp(-t / 0.02f)));
                                  return 0.7f * std::sin(phase) * std::exp(-t / 0.12f) *
                                         dsp::Attack(t, 0.002f);
                              });
            }
            else
            {
                const std::uint32_t seed = 0x5a4eu + static_cast<std::uint32_t>(bar * 4 + beat);
                writer.Render(
                    at, 0.2f,
                    [snare = Noise(seed),
                     bp = Biquad::Bandpass(1800.0f, 0.8f, static_cast<float>(m_rate))](float t) mutable
                    {
                        // Filtered noise gives the rattle and a 190 Hz sine the drum's body; both
                        // fade in about 50 to 60 ms.
                        return dsp::Attack(t, 0.001f) *
                               (0.5f * bp.Process(snare.Next()) * std::exp(-t / 0.06f) +
                                0.25f * std::sin(k_twoPi * 190.0f * t) * std::exp(-t / 0.05f));
                    });
            }
        }
    }
    // Scaled after the last layer, so the levels passed to the writer set the mix between
    // instruments and k_musicPeak sets the loudness.
    dsp::Normalize(out, k_musicPeak);
    return AudioClip("menu_music", m_rate, 1, std::move(out));
}

} // namespace engine
