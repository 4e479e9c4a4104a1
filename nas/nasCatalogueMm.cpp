// Catalogue of mobility management (TS 24.008 9.2).
#include "nasCatalogue.h"
#include "printers.h"

namespace nas {

namespace {

constexpr Element cksnLow = low("Ciphering Key Sequence Number", printCipheringKey, Dir);
constexpr Element cksnHigh = high("Ciphering Key Sequence Number", printCipheringKey, Dir);
constexpr Element classmark1 = fixed("Mobile Station Classmark 1", printMobileStationClassmark1, 1);
constexpr Element classmark2 = lv("Mobile Station Classmark 2", printMobileStationClassmark2);
constexpr Element mobileId = lv("Mobile Identity", printMobileIdentity);
constexpr Element lai = fixed("Location Area Identification", printLocationAreaId, 5);
constexpr Element rejectCause = fixed("Reject Cause", printRejectCause, 1);

constexpr Message mmMessages[] = {
    {.type = 0x01, .name = "IMSI Detach Indication", .mand = {classmark1, mobileId}},
    {.type = 0x02, .name = "Location Updating Accept", .mand = {lai}},
    {.type = 0x04, .name = "Location Updating Reject", .mand = {rejectCause}},
    {.type = 0x08,
     .name = "Location Update Request",
     .mand = {low("Location Updating Type", printLocationUpdateType, Shared), cksnHigh, lai, classmark1, mobileId}},
    {.type = 0x11, .name = "Authentication Reject"},
    {.type = 0x12,
     .name = "Authentication Request",
     .mand = {cksnLow, fixed("Authentication Parameter RAND", printAuthenticationRAND, 16)}},
    {.type = 0x14,
     .name = "Authentication Response",
     .mand = {fixed("Authentication Response Parameter", printAuthenticationResponse, 4)}},
    {.type = 0x18, .name = "Identity Request", .mand = {low("Identity Type", printIdentityType)}},
    {.type = 0x19, .name = "Identity Response", .mand = {mobileId}},
    {.type = 0x1A, .name = "TMSI Reallocation Command", .mand = {lai, mobileId}},
    {.type = 0x1B, .name = "TMSI Reallocation Complete"},
    {.type = 0x1C, .name = "Authentication Failure", .mand = {rejectCause}},
    {.type = 0x21, .name = "CM Service Accept"},
    {.type = 0x22, .name = "CM Service Reject", .mand = {rejectCause}, .shortIndent = true},
    {.type = 0x23, .name = "CM Service Abort"},
    {.type = 0x24,
     .name = "CM Service Request",
     .mand = {low("CM Service Type", printCMServiceType, Shared), cksnHigh, classmark2, mobileId}},
    {.type = 0x25, .name = "CM Service Prompt", .mand = {fixed("PD And SAPI Of CM", printPdAndSapi, 1)}},
    {.type = 0x26,
     .name = "Notification Response",
     .mand = {classmark2, mobileId, fixed("Call Reference", printCallReference, 5)}},
    {.type = 0x28, .name = "CM Reestablishment Request", .mand = {cksnLow, classmark2, mobileId}},
    {.type = 0x29, .name = "Abort", .mand = {rejectCause}},
    {.type = 0x30, .name = "Null"},
    {.type = 0x31, .name = "Status", .mand = {rejectCause}, .shortIndent = true},
    {.type = 0x32, .name = "Info"},
};

constexpr OptionalIe mmOptional[] = {
    {.id = 0x17, .full = true, .min = 3, .el = lv("Mobile Identity", printMobileIdentity)},
    {.id = 0x20, .full = true, .min = 18, .el = lv("Authentication Parameter AUTN", printAuthenticationAUTN)},
    {.id = 0x21,
     .full = true,
     .min = 3,
     .el = lv("Authentication Response Parameter Extension", printAuthenticationResponseExt)},
    {.id = 0x22, .full = true, .min = 16, .el = lv("Authentication Failure Parameter", printAuthenticationFailure)},
    {.id = 0x80, .full = false, .min = 0, .el = low("Priority Level", printPriorityLevel)},
    {.id = 0xA1, .full = true, .min = 1, .el = idOnly("Follow-on Proceed")},
    {.id = 0xA2, .full = true, .min = 1, .el = idOnly("CTS Permission")},
};

constexpr Index<Message> mmIndex = indexMessages(mmMessages);
constexpr Index<OptionalIe> mmOptIndex = indexOptional(mmOptional);

}  // namespace

// The MM unknown-element line has no line end.
const Protocol mmProtocol = {5, "Mobility Management PD", Header::SkipNsd, UnknownType::Perror, true, &mmIndex,
                             &mmOptIndex};

}  // namespace nas
