// Optional elements common to every discriminator (TS 24.008 10.5.1 and the
// MM information elements of 9.2.15a), and the discriminator lookup.
#include "nasCatalogue.h"
#include "printers.h"

namespace nas {

namespace {

constexpr OptionalIe common[] = {
    {.id = 0x13, .full = true, .min = 6, .el = fixed("Location Area Identification", printLocationAreaId, 5)},
    {.id = 0x2D, .full = true, .min = 3, .el = lv("Stream Identifier", printStreamIdentifier)},
    {.id = 0x33, .full = true, .min = 5, .el = lv("Mobile Station Classmark 2", printMobileStationClassmark2)},
    {.id = 0x43, .full = true, .min = 3, .el = lv("Full Name For Network", printNetworkName)},
    {.id = 0x45, .full = true, .min = 3, .el = lv("Short Name For Network", printNetworkName)},
    {.id = 0x46, .full = true, .min = 2, .el = fixed("Time Zone", printTimeZone, 1)},
    {.id = 0x47, .full = true, .min = 8, .el = fixed("Time Zone And Time", printTimeZoneAndTime, 7)},
    {.id = 0x48, .full = true, .min = 2, .el = lv("LSA Identifier", printLSAIdentifier)},
    {.id = 0x49, .full = true, .min = 3, .el = lv("Daylight Saving Time", printDaylightSavingTime)},
    {.id = 0x4A, .full = true, .min = 3, .el = lv("PLMN List", printPlmnList)},
};

}  // namespace

constexpr Index<OptionalIe> commonIes = indexOptional(common);

const Protocol *protocolOf(uint8_t pd) {
    switch (pd) {
    case 3: return &ccProtocol;
    case 5: return &mmProtocol;
    case 6: return &rrProtocol;
    case 8: return &gmmProtocol;
    case 10: return &smProtocol;
    case 9: return &smsProtocol;
    case 11: return &ssProtocol;
    default: return nullptr;
    }
}

}  // namespace nas
