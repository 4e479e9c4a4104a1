// The NAS message builder over arbitrary builder values: the first octet
// picks a message name (one the builder knows, or past the list the rest of
// the input as a name text), the next octets fill nasDataContainer_r (its
// length octets may exceed their fields' capacity); a built message is
// decoded again and released.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzzSink.h"
#include "nas.h"

namespace {

const char *const kNames[] = {
    "PagingResponse", "IMSIDetachIndication", "LocationUpdateAccept", "LocationUpdateReject",
    "LocationUpdateRequest", "AuthenticationReject", "AuthenticationRequest", "AuthenticationResponse",
    "IdentityRequest", "IdentityResponse", "TMSIReallocationCommand", "TMSIReallocationComplete",
    "AuthenticationFailure", "CMServiceAccept", "CMServiceReject", "CMServiceAbort", "CMServiceRequest",
    "CMServicePrompt", "CMReestablishRequest", "Abort", "MMNull", "MMStatus", "MMInfo", "Alerting",
    "CallProceeding", "Progress", "Setup", "Connect", "CallConfirmed", "EmergencySetup", "ConnectAcknowledge",
    "UserInformation", "ModifyReject", "Modify", "Hold", "HoldAcknowledge", "HoldReject", "Retrieve",
    "RetrieveAcknowledge", "RetrieveReject", "ModifyComplete", "Disconnect", "ReleaseComplete", "Release",
    "StopDTMF", "StopDTMFAcknowledge", "StatusEnquiry", "StartDTMF", "StartDTMFAcknowledge", "StartDTMFReject",
    "CongestionControl", "Facility", "CCStatus", "Notify",
};
constexpr size_t kCount = sizeof kNames / sizeof kNames[0];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1) return 0;
    size_t n = std::min(size - 1, sizeof nasDataContainer_r);
    memset(&nasDataContainer_r, 0, sizeof nasDataContainer_r);
    memcpy(&nasDataContainer_r, data + 1, n);
    std::string text(reinterpret_cast<const char *>(data + 1 + n), size - 1 - n);
    const char *name = data[0] < kCount ? kNames[data[0]] : text.c_str();
    fuzzsink::begin(size + sizeof nasDataContainer_r);  // the message is built from the whole container
    NAS_PDU pdu{0, nullptr};
    if (nasEncode(name, &pdu) == 0) {
        nasDecode(&pdu, 0, 0);
        free(pdu.value);
    }
    fuzzsink::end();
    return 0;
}
