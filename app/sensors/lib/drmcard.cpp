/*
 * Lists PCI graphics cards from sysfs below a given root. Entries named like a card are kept when
 * their uevent file can be read and gives a PCI slot. Driver, description, memory sizes and hwmon
 * folder are then gathered from the same device folder.
 */
#include "drmcard.h"

#include "sysfs.h"

namespace {

// "card0" passes; "card", "card0-HDMI-A-1" and "renderD128" do not.
bool isCardName(const std::string &name)
{
    if (!sysfs::startsWith(name, "card") || name.size() == 4)
        return false;
    return name.find_first_not_of("0123456789", 4) == std::string::npos;
}

std::string ueventValue(const std::string &uevent, const std::string &key)
{
    const std::string prefix = key + "=";
    size_t start = 0;
    while (start < uevent.size()) {
        size_t end = uevent.find('\n', start);
        if (end == std::string::npos)
            end = uevent.size();
        // Compared at the start of a line only, so a key inside another line's value does not
        // match. "DRIVER=amdgpu" gives "amdgpu" for "DRIVER".
        if (uevent.compare(start, prefix.size(), prefix) == 0)
            return uevent.substr(start + prefix.size(), end - start - prefix.size());
        start = end + 1;
    }
    return std::string();
}

std::string vendorName(const std::string &pciId)
{
    // "10DE:2684" gives "10DE"; the comparisons expect upper-case digits, as uevent writes them.
    const std::string vendor = pciId.substr(0, pciId.find(':'));
    if (vendor == "1002")
        return "AMD";
    if (vendor == "10DE")
        return "NVIDIA";
    if (vendor == "8086")
        return "Intel";
    return "PCI";
}

uint64_t bytes(const std::string &path)
{
    double value = 0;
    // The sign is tested before the cast, as a negative number does not fit the unsigned type.
    return sysfs::readNumber(path, value) && value > 0 ? uint64_t(value) : 0;
}

} // namespace

std::vector<DrmCard> drmCards(const std::string &root)
{
    std::vector<DrmCard> cards;
    const std::string drm = root + "/sys/class/drm/";
    for (const std::string &name : sysfs::list(drm)) {
        if (!isCardName(name))
            continue;
        DrmCard card;
        card.deviceDir = drm + name + "/device";
        std::string uevent;
        if (!sysfs::readText(card.deviceDir + "/uevent", uevent))
            continue;
        const std::string slot = ueventValue(uevent, "PCI_SLOT_NAME");
        if (slot.empty())
            continue;
        card.driver = ueventValue(uevent, "DRIVER");
        std::string product = sysfs::readLine(card.deviceDir + "/product_name");
        if (product.empty())
            product = vendorName(ueventValue(uevent, "PCI_ID")) + " graphics "
                      + ueventValue(uevent, "PCI_ID");
        // The slot tells two cards of the same model apart.
        card.description = product + " (" + slot + ")";
        card.vramBytes = bytes(card.deviceDir + "/mem_info_vram_total");
        card.gttBytes = bytes(card.deviceDir + "/mem_info_gtt_total");
        // Only the first folder listed is used.
        for (const std::string &hwmon : sysfs::list(card.deviceDir + "/hwmon")) {
            card.hwmonDir = card.deviceDir + "/hwmon/" + hwmon;
            break;
        }
        cards.push_back(card);
    }
    return cards;
}
