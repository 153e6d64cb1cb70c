/*
 * Turns the backend's master volume into whole percent; getVolume() gives 0 until initAudio() has
 * opened the backend.
 */
#include "systemvolume.h"

#include <cmath>

#include "alsavolumebackend.h"

SystemVolume::SystemVolume(QObject *parent)
    : SystemVolume(new AlsaVolumeBackend, parent)
{
}

SystemVolume::SystemVolume(VolumeBackend *backend, QObject *parent)
    : QObject(parent)
    , backend(backend)
{
}

SystemVolume::~SystemVolume() = default;

void SystemVolume::initAudio()
{
    ready = backend->open();
}

int SystemVolume::getVolume()
{
    double scalar = 0;
    if (!ready || !backend->masterScalar(scalar))
        return 0;
    // Bounded before rounding: 0.456 gives 46, 1.2 gives 100.
    return int(std::lround(qBound(0.0, scalar, 1.0) * 100));
}
