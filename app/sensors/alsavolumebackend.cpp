/*
 * Reads the playback volume of one ALSA mixer control as a fraction of its range. A successful
 * open leaves a mixer attached to the device and a control chosen, "Master" before "PCM";
 * masterScalar fails until then. Closing clears both pointers and may be repeated, so open can be
 * called again at any time.
 */
#include "alsavolumebackend.h"

#include <alsa/asoundlib.h>

namespace {
// ALSA reports missing cards on stderr; the monitor treats them as volume 0.
void quietAlsa(const char *, int, const char *, int, const char *, ...) {}
} // namespace

AlsaVolumeBackend::AlsaVolumeBackend(const QByteArray &device)
    : device(device)
{
}

AlsaVolumeBackend::~AlsaVolumeBackend()
{
    close();
}

bool AlsaVolumeBackend::open()
{
    close();
    snd_lib_error_set_handler(quietAlsa);
    if (snd_mixer_open(&mixer, 0) < 0) {
        mixer = nullptr;
        return false;
    }
    if (snd_mixer_attach(mixer, device.constData()) < 0
        || snd_mixer_selem_register(mixer, nullptr, nullptr) < 0 || snd_mixer_load(mixer) < 0) {
        close();
        return false;
    }
    for (const char *name : {"Master", "PCM"}) {
        snd_mixer_selem_id_t *id = nullptr;
        snd_mixer_selem_id_alloca(&id);
        snd_mixer_selem_id_set_index(id, 0);
        snd_mixer_selem_id_set_name(id, name);
        element = snd_mixer_find_selem(mixer, id);
        if (element && snd_mixer_selem_has_playback_volume(element))
            return true;
    }
    close();
    return false;
}

bool AlsaVolumeBackend::masterScalar(double &scalar)
{
    if (!element)
        return false;
    // The mixer answers from cached values; handling pending events first brings in changes made
    // by other programs.
    snd_mixer_handle_events(mixer);
    long min = 0, max = 0, value = 0;
    if (snd_mixer_selem_get_playback_volume_range(element, &min, &max) < 0 || max <= min
        || snd_mixer_selem_get_playback_volume(element, SND_MIXER_SCHN_FRONT_LEFT, &value) < 0)
        return false;
    // With a range of 0 to 64, a value of 16 gives 0.25. The range check above keeps the divisor
    // positive.
    scalar = double(value - min) / double(max - min);
    return true;
}

void AlsaVolumeBackend::close()
{
    element = nullptr;
    if (mixer)
        snd_mixer_close(mixer);
    mixer = nullptr;
}
