#ifndef SYSTEMVOLUME_H
#define SYSTEMVOLUME_H

#include <QObject>
#include <memory>

#include "volumebackend.h"

// The master volume of the default playback device.
class SystemVolume : public QObject
{
    Q_OBJECT

public:
    explicit SystemVolume(QObject *parent = nullptr);
    // Takes the backend over.
    explicit SystemVolume(VolumeBackend *backend, QObject *parent = nullptr);
    ~SystemVolume() override;

    void initAudio();
    // The volume in percent, 0 without a playback device.
    int getVolume();

private:
    std::unique_ptr<VolumeBackend> backend;
    bool ready = false;
};

#endif // SYSTEMVOLUME_H
