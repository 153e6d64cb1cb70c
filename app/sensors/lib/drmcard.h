#ifndef DRMCARD_H
#define DRMCARD_H

#include <cstdint>
#include <string>
#include <vector>

// A graphics adapter as the kernel's DRM subsystem lists it.
struct DrmCard
{
    std::string deviceDir;   // its PCI device folder
    std::string hwmonDir;    // its hwmon folder, "" when it has none
    std::string driver;
    std::string description; // shown as the adapter's name
    uint64_t vramBytes = 0;  // dedicated video memory, 0 when not exposed
    uint64_t gttBytes = 0;   // system memory it may map, 0 when not exposed
};

// The PCI graphics cards under root + "/sys/class/drm", connectors and
// render nodes left out, in card order.
std::vector<DrmCard> drmCards(const std::string &root);

#endif // DRMCARD_H
