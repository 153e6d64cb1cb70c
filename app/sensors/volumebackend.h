#ifndef VOLUMEBACKEND_H
#define VOLUMEBACKEND_H

// Where the master volume comes from.
class VolumeBackend
{
public:
    virtual ~VolumeBackend() = default;
    // Sets the mixer up; false when there is none.
    virtual bool open() = 0;
    // The master volume, 0.0 .. 1.0; false when it cannot be read.
    virtual bool masterScalar(double &scalar) = 0;
};

#endif // VOLUMEBACKEND_H
