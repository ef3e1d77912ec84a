/*
 * Translates the engine's sample formats to SDL's, using native byte order for the multi-byte
 * ones.
 */
#pragma once

// Internal to the audio folder: includes SDL.

#include "engine/audio/AudioFormat.h"

#include <SDL_audio.h>

namespace engine::audio_detail
{

inline SDL_AudioFormat ToSdl(SampleFormat format)
{
    switch (format)
    {
    case SampleFormat::U8:
        return AUDIO_U8;
    case SampleFormat::S16:
        return AUDIO_S16SYS;
    case SampleFormat::S32:
        return AUDIO_S32SYS;
    case SampleFormat::F32:
        return AUDIO_F32SYS;
    }
    // Reached just for a value outside the enumerators.
    return AUDIO_F32SYS;
}

} // namespace engine::audio_detail
