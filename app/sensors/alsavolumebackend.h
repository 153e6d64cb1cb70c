/*
 * Declares a volume backend that owns its ALSA mixer handle from open until close or destruction.
 */
#ifndef ALSAVOLUMEBACKEND_H
#define ALSAVOLUMEBACKEND_H

#include <QByteArray>

#include "volumebackend.h"

// Repeats ALSA's own typedefs, so that users of this header need not include asoundlib.h.
typedef struct _snd_mixer snd_mixer_t;
typedef struct _snd_mixer_elem snd_mixer_elem_t;

// The "Master" (else "PCM") control of an ALSA mixer device.
class AlsaVolumeBackend : public VolumeBackend
{
public:
    explicit AlsaVolumeBackend(const QByteArray &device = "default");
    ~AlsaVolumeBackend() override;

    bool open() override;
    bool masterScalar(double &scalar) override;

private:
    void close();

    QByteArray device;
    snd_mixer_t *mixer = nullptr;
    // Belongs to mixer and must not outlive it.
    snd_mixer_elem_t *element = nullptr;
};

#endif // ALSAVOLUMEBACKEND_H
