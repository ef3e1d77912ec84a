/*
 * Keeps one Playback for each registered source and drives the back end through it. A start goes
 * from Play, or from PlayDelayed by way of OnFrameEnd, to StartNow, which asks for a voice and
 * appends a history record; Finish stops the voice and stamps the record. OnFrameEnd has to run
 * regularly, as it starts due delays and closes sounds that ended by themselves. Delays follow the
 * scaled clock and sound positions the unscaled one, so a clip runs on while game time stands
 * still. A Playback never holds a due time and a voice together.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/audio/Synth.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Logger.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace engine
{

namespace
{
// Delays arrive as floats (0.3f is 0.3 + 1.2e-8) and frame times are sums of doubles: a due time
// within a microsecond of the clock is due.
constexpr double k_timeEpsilon = 1e-6;

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string Milliseconds(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", seconds * 1000.0);
    return text;
}
} // namespace

// Held by unique_ptr in the map, so a reference to it stays valid when other sources are added. An
// empty voice means nothing was started or it has been finished, and then clip is null and record
// is 0.
struct AudioSystem::Playback
{
    AudioSource* source = nullptr;
    VoiceHandle voice;
    std::shared_ptr<const AudioClip> clip; ///< the clip sounding
    bool loop = false;
    double startReal = 0.0;
    std::optional<double> due; ///< scaled time of a delayed start
    std::uint64_t record = 0;  ///< sequence number of its history entry
};

AudioSystem::AudioSystem(World& world, AudioSettings settings)
    : m_world(world), m_settings(std::move(settings))
{
    if (m_settings.output == AudioOutput::Device)
    {
        m_backend = MixerBackend::Open(m_settings);
    }
    // Reached both when silence was asked for and when the mixer could not open, so m_backend is
    // never null after this point.
    if (!m_backend)
    {
        m_backend = std::make_unique<SilentBackend>(m_settings.requested);
    }
    // The test is on the back end that runs, not on the output asked for: a device that fell back
    // to silence may use lengths only, while an opened mixer gets real samples.
    if (m_settings.synthesizeClips && m_settings.clipLengthsOnly &&
        m_backend->Kind() == AudioBackendKind::Silent)
    {
        // No output to hear them: sources need only how long each clip plays.
        m_clips = Synth(m_settings.synthSampleRate).BuildLengthOnlyLibrary();
        Logger::Default().Write(LogSeverity::Log, "Audio",
                                std::to_string(m_clips.Size()) +
                                    " clips by their lengths only (silent output)");
    }
    else if (m_settings.synthesizeClips)
    {
        const auto start = std::chrono::steady_clock::now();
        bool built = false;
        m_clips = Synth::SharedLibrary(m_settings.synthSampleRate, &built);
        // A library taken over from an earlier system cost no synthesis, so the time stays 0 even
        // though the call was timed.
        m_synthesisSeconds = built ? SecondsSince(start) : 0.0;
        double sound = 0.0;
        for (const auto& clip : m_clips.All())
        {
            sound += clip->Length();
        }
        const auto convertStart = std::chrono::steady_clock::now();
        PreloadLibrary();
        const std::string converted = m_backend->Kind() == AudioBackendKind::Mixer
                                          ? "; converted to " + m_backend->Format().Describe() + " in " +
                                                Milliseconds(SecondsSince(convertStart))
                                          : "";
        const std::string made = built ? "synthesised " : "reused ";
        Logger::Default().Write(LogSeverity::Log, "Audio",
                                made + std::to_string(m_clips.Size()) + " clips (" +
                                    std::to_string(static_cast<int>(std::lround(sound))) + " s of sound)" +
                                    (built ? " in " + Milliseconds(m_synthesisSeconds) : "") + converted);
    }
}

AudioSystem::~AudioSystem()
{
    for (auto& [source, playback] : m_sources)
    {
        if (playback->voice)
        {
            m_backend->Stop(playback->voice);
        }
        // Sources may outlive the system, and without this their destructors would call Unregister
        // on a dead object.
        playback->source->DetachSystem();
    }
    m_sources.clear();
    m_world.RemoveSystem(*this);
    // Another system may have taken over the service by now, and its registration must stay.
    if (m_world.Service<AudioSystem>() == this)
    {
        m_world.SetService<AudioSystem>(nullptr);
    }
}

AudioBackendKind AudioSystem::Backend() const
{
    return m_backend->Kind();
}

std::string AudioSystem::Driver() const
{
    return m_backend->Driver();
}

AudioFormat AudioSystem::DeviceFormat() const
{
    return m_backend->Format();
}

void AudioSystem::PreloadLibrary()
{
    for (const auto& clip : m_clips.All())
    {
        m_backend->Preload(clip);
    }
}

void AudioSystem::ClearHistory()
{
    // Numbers go on from where they were, so a sound still playing keeps a number below the new
    // first one and Record finds nothing for it, rather than a later play's entry.
    m_firstSequence += m_history.size();
    m_history.clear();
}

std::size_t AudioSystem::PlayingCount() const
{
    std::size_t count = 0;
    for (const auto& [source, playback] : m_sources)
    {
        // A voice can have ended without OnFrameEnd having noticed yet, so holding one is not
        // enough and the back end is asked too. Pending starts are not counted.
        count += playback->voice && m_backend->IsPlaying(playback->voice, RealNow()) ? 1 : 0;
    }
    return count;
}

double AudioSystem::Now() const
{
    return m_world.time().FrameTime();
}

double AudioSystem::RealNow() const
{
    return m_world.time().UnscaledTimePrecise();
}

void AudioSystem::OnFrameEnd()
{
    const double now = Now();
    // StartNow and Finish change a Playback but neither add nor remove map entries, which keeps
    // this iteration valid.
    for (auto& [source, playback] : m_sources)
    {
        // A delay of 0.3f set at 1.0 is due at about 1.300000012; a clock at 1.3 passes thanks to
        // the epsilon and does not wait another frame.
        if (playback->due && now + k_timeEpsilon >= *playback->due)
        {
            playback->due.reset();
            StartNow(*playback->source, *playback);
        }
        else if (playback->voice && !m_backend->IsPlaying(playback->voice, RealNow()))
        {
            // The stop time recorded is that of the frame that noticed the end, which can be later
            // than the end itself.
            Finish(*playback);
        }
    }
}

void AudioSystem::Register(AudioSource& source)
{
    // Indexing inserts an empty slot for an unknown source. A known one keeps its Playback, so
    // registering twice does not disturb a sound.
    auto& slot = m_sources[&source];
    if (!slot)
    {
        slot = std::make_unique<Playback>();
        slot->source = &source;
    }
}

void AudioSystem::Unregister(AudioSource& source)
{
    auto it = m_sources.find(&source);
    if (it == m_sources.end())
    {
        return;
    }
    Finish(*it->second);
    m_sources.erase(it);
}

AudioSystem::Playback* AudioSystem::Find(const AudioSource& source)
{
    auto it = m_sources.find(&source);
    return it == m_sources.end() ? nullptr : it->second.get();
}

const AudioSystem::Playback* AudioSystem::Find(const AudioSource& source) const
{
    auto it = m_sources.find(&source);
    return it == m_sources.end() ? nullptr : it->second.get();
}

void AudioSystem::Play(AudioSource& source)
{
    Register(source);
    Playback& playback = *Find(source);
    // Both the pending start and the old sound must go first: a due time left behind would start
    // the clip again later, and StartNow overwrites the voice without stopping it.
    playback.due.reset();
    Finish(playback);
    StartNow(source, playback);
}

void AudioSystem::PlayDelayed(AudioSource& source, double delaySeconds)
{
    Register(source);
    Playback& playback = *Find(source);
    Finish(playback);
    // A negative delay counts as 0. Even then the sound starts in the next OnFrameEnd, not here.
    playback.due = Now() + std::max(0.0, delaySeconds);
}

void AudioSystem::Stop(AudioSource& source)
{
    if (Playback* playback = Find(source))
    {
        playback->due.reset();
        Finish(*playback);
    }
}

void AudioSystem::ApplyVolume(AudioSource& source)
{
    if (Playback* playback = Find(source); playback && playback->voice)
    {
        m_backend->SetVolume(playback->voice, Gain(source));
    }
}

void AudioSystem::SetMasterGain(float gain)
{
    m_masterGain = std::clamp(gain, 0.0f, 1.0f);
    for (auto& [source, playback] : m_sources)
    {
        // The map's keys are const, but Register took each source as non-const, so the cast is
        // allowed. Sources without a voice are skipped inside ApplyVolume and get the new gain
        // when they start.
        ApplyVolume(*const_cast<AudioSource*>(source));
    }
}

void AudioSystem::SetGroupGain(AudioGroup group, float gain)
{
    // The group's value is the index: Effects is 0 and Music is 1. A further group needs a larger
    // m_groupGain.
    m_groupGain[static_cast<std::size_t>(group)] = std::clamp(gain, 0.0f, 1.0f);
    for (auto& [source, playback] : m_sources)
    {
        ApplyVolume(*const_cast<AudioSource*>(source));
    }
}

float AudioSystem::Gain(const AudioSource& source) const
{
    // Volume 0.8 with master 0.5 and group 0.5 gives 0.2. Mute wins over all three factors.
    return source.Mute() ? 0.0f : source.Volume() * m_masterGain * GroupGain(source.Group());
}

bool AudioSystem::IsPlaying(const AudioSource& source) const
{
    const Playback* playback = Find(source);
    return playback &&
           (playback->due || (playback->voice && m_backend->IsPlaying(playback->voice, RealNow())));
}

bool AudioSystem::IsPending(const AudioSource& source) const
{
    const Playback* playback = Find(source);
    return playback && playback->due;
}

double AudioSystem::PlaybackTime(const AudioSource& source) const
{
    const Playback* playback = Find(source);
    if (!playback || !playback->voice || !m_backend->IsPlaying(playback->voice, RealNow()))
    {
        return 0.0;
    }
    const double length = playback->clip->Length();
    const double elapsed = RealNow() - playback->startReal;
    if (length <= 0.0)
    {
        return 0.0;
    }
    // Five seconds into a 2 s clip, a loop is at 1 s and a one-shot is held at 2 s. The length
    // check above keeps fmod from dividing by zero.
    return playback->loop ? std::fmod(elapsed, length) : std::min(elapsed, length);
}

int AudioSystem::Channel(const AudioSource& source) const
{
    const Playback* playback = Find(source);
    return playback && playback->voice && m_backend->IsPlaying(playback->voice, RealNow())
               ? playback->voice.channel
               : -1;
}

float AudioSystem::OutputVolume(const AudioSource& source) const
{
    const Playback* playback = Find(source);
    // Returning -1 keeps a source that is not sounding apart from a muted one, which sounds at 0.
    return playback && playback->voice && m_backend->IsPlaying(playback->voice, RealNow())
               ? m_backend->Volume(playback->voice)
               : -1.0f;
}

// Expects a Playback without a voice. When there is no clip or the back end gives no voice, it
// stays idle and no history is written.
void AudioSystem::StartNow(AudioSource& source, Playback& playback)
{
    const auto& clip = source.Clip();
    // Play() checked the clip already, but a delayed start gets here from OnFrameEnd, and the clip
    // may have been cleared while it waited.
    if (!clip)
    {
        return;
    }
    const float volume = Gain(source);
    playback.voice = m_backend->Play(clip, volume, source.Loop(), RealNow());
    if (!playback.voice)
    {
        return;
    }
    playback.clip = clip;
    playback.loop = source.Loop();
    playback.startReal = RealNow();
    AudioPlayRecord record;
    record.clip = clip->Name();
    record.object = source.gameObject().Name();
    // This is the source's own volume, without master and group gain: at 0.8 with master 0.5 the
    // back end gets 0.4 and the record says 0.8.
    record.volume = source.Volume();
    record.muted = source.Mute();
    record.loop = source.Loop();
    record.startTime = Now();
    record.startRealTime = playback.startReal;
    record.channel = playback.voice.channel;
    m_history.push_back(std::move(record));
    // The number is taken before trimming. With a limit of 512, the 513th play gets 1 + 513 - 1 =
    // 513; the front is then dropped, the first number becomes 2, and Record finds the entry at
    // index 511.
    playback.record = m_firstSequence + m_history.size() - 1;
    // At least one record is kept, even with a limit of 0.
    while (m_history.size() > std::max<std::size_t>(1, m_settings.historyLimit))
    {
        m_history.pop_front();
        ++m_firstSequence;
    }
}

// Does nothing without a voice, so callers need not check. It leaves due alone; Play and Stop
// clear that themselves.
void AudioSystem::Finish(Playback& playback)
{
    if (!playback.voice)
    {
        return;
    }
    m_backend->Stop(playback.voice);
    if (AudioPlayRecord* record = Record(playback.record))
    {
        record->stopTime = Now();
    }
    playback.voice = {};
    playback.clip.reset();
    playback.record = 0;
}

AudioPlayRecord* AudioSystem::Record(std::uint64_t sequence)
{
    // Entries already trimmed or cleared give null, and so does 0, since numbering starts at 1.
    if (sequence < m_firstSequence || sequence >= m_firstSequence + m_history.size())
    {
        return nullptr;
    }
    return &m_history[static_cast<std::size_t>(sequence - m_firstSequence)];
}

} // namespace engine
