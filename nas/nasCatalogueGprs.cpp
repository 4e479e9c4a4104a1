// Catalogue of GPRS mobility management (TS 24.008 9.4) and session
// management (TS 24.008 9.5).
#include "nasCatalogue.h"
#include "printers.h"

namespace nas {

namespace {

constexpr Element gmmCause = fixed("GMM Cause", printGMMCause, 1);
constexpr Element rai = fixed("Routing Area Identification", printRoutingAreaId, 6);
constexpr Element oldRai = fixed("Old Routing Area Identification", printRoutingAreaId, 6);
constexpr Element msRac = lv("MS Radio Access Capability", printMSRadioAccessCapability);
constexpr Element gprsCksnHigh = high("GPRS Ciphering Key Sequence Number", printCipheringKey, Dir);
constexpr Element standbyLow = low("Force To Standby", printForceToStandby);
constexpr Element standbyHigh = high("Force To Standby", printForceToStandby);
constexpr Element raTimer = fixed("Periodic RA Update Timer", printGPRSTimer, 1);
constexpr Element mobileId = lv("Mobile Identity", printMobileIdentity);

constexpr Message gmmMessages[] = {
    {.type = 0x01,
     .name = "Attach Request",
     .mand = {lv("MS Network Capability", printMSNetworkCapability), low("Attach Type", printAttachType, Shared),
              gprsCksnHigh, fixed("DRX Parameter", printDRXParameter, 2), mobileId, oldRai, msRac}},
    {.type = 0x02,
     .name = "Attach Accept",
     .mand = {low("Attach Result", printAttachResult, Shared), standbyHigh, raTimer,
              low("Radio Priority For SMS", printRadioPriority), rai}},
    {.type = 0x03, .name = "Attach Complete"},
    {.type = 0x04, .name = "Attach Reject", .mand = {gmmCause}},
    {.type = 0x05,
     .name = "Detach Request",
     .mand = {low("Detach Type", printDetachType, Dir | Shared), standbyHigh}},
    {.type = 0x06, .name = "Detach Accept", .mand = {standbyLow}, .downlinkOnly = true},
    {.type = 0x08,
     .name = "Routing Area Update Request",
     .mand = {low("Update Type", printUpdateType, Shared), gprsCksnHigh, oldRai, msRac}},
    {.type = 0x09,
     .name = "Routing Area Update Accept",
     .mand = {low("Force To Standby", printForceToStandby, Shared), high("Update Result", printUpdateResult),
              raTimer, rai}},
    {.type = 0x0A, .name = "Routing Area Update Complete"},
    {.type = 0x0B, .name = "Routing Area Update Reject", .mand = {gmmCause, standbyLow}, .shortIndent = true},
    {.type = 0x0C,
     .name = "Service Request",
     .mand = {low("GPRS Ciphering Key Sequence Number", printCipheringKey, Dir | Shared),
              high("Service Type", printServiceType), lv("P-TMSI", printMobileIdentity)}},
    {.type = 0x0D, .name = "Service Accept"},
    {.type = 0x0E, .name = "Service Reject", .mand = {gmmCause}},
    {.type = 0x10,
     .name = "P-TMSI Reallocation Command",
     .mand = {lv("Allocated P-TMSI", printMobileIdentity), rai, standbyLow}},
    {.type = 0x11, .name = "P-TMSI Reallocation Complete"},
    // two octets of half-octet pairs: stepped octet by octet, the same walk
    // as one two-octet step after the fourth element
    {.type = 0x12,
     .name = "Authentication And Ciphering Request",
     .mand = {low("Ciphering Algorithm", printCipheringAlgorithm, Shared),
              high("IMEISV Request", printImeisvRequest), low("Force To Standby", printForceToStandby, Shared),
              high("A&C Reference Number", printAandCReferenceNumber)}},
    {.type = 0x13,
     .name = "Authentication And Ciphering Response",
     .mand = {low("A&C Reference Number", printAandCReferenceNumber)}},
    {.type = 0x14, .name = "Authentication And Ciphering Reject"},
    {.type = 0x15,
     .name = "Identity Request",
     .mand = {low("Identity Type", printIdentityType, Shared), standbyHigh}},
    {.type = 0x16, .name = "Identity Response", .mand = {mobileId}},
    {.type = 0x1C, .name = "PS Authentication Failure", .mand = {gmmCause}},
    {.type = 0x20, .name = "GMM Status", .mand = {gmmCause}},
    {.type = 0x21, .name = "GMM Information"},
};

constexpr OptionalIe gmmOptional[] = {
    {.id = 0x17, .full = true, .min = 2, .el = fixed("GPRS Timer", printGPRSTimer, 1)},
    {.id = 0x18, .full = true, .min = 3, .el = lv("Mobile Identity", printMobileIdentity)},
    {.id = 0x19,
     .full = true,
     .min = 4,
     .el = fixed("P-TMSI Signature", printPTMSISignature, 3),
     .hasAlt = true,
     .altType = 0x05,  // Detach Request carries P-TMSI signature 2 (TLV)
     .alt = lv("P-TMSI Signature", printPTMSISignature2)},
    {.id = 0x21, .full = true, .min = 17, .el = fixed("Authentication Parameter RAND", printAuthenticationRAND, 16)},
    {.id = 0x22,
     .full = true,
     .min = 5,
     .el = fixed("Authentication Parameter Response", printAuthenticationResponse, 4)},
    {.id = 0x23, .full = true, .min = 3, .el = lv("Mobile Identity", printMobileIdentity)},
    {.id = 0x25, .full = true, .min = 2, .el = fixed("GMM Cause", printGMMCause, 1)},
    {.id = 0x26, .full = true, .min = 4, .el = lv("ReceiveNPDUNumberList", printReceiveNPDUNumberList)},
    {.id = 0x27, .full = true, .min = 3, .el = fixed("DRX Parameter", printDRXParameter, 2)},
    {.id = 0x28, .full = true, .min = 18, .el = lv("Authentication Parameter AUTN", printAuthenticationAUTN)},
    {.id = 0x29,
     .full = true,
     .min = 3,
     .el = lv("Authentication Parameter Response (Extension)", printAuthenticationResponseExt)},
    {.id = 0x2A, .full = true, .min = 3, .el = lv("GPRS Timer2", printGPRSTimer2)},
    {.id = 0x30, .full = true, .min = 0, .el = lv("Authentication Failure Parameter", printAuthenticationFailure)},
    {.id = 0x31, .full = true, .min = 3, .el = lv("MS Network Capability", printMSNetworkCapability)},
    {.id = 0x32, .full = true, .min = 4, .el = lv("PDP Context Status", printPdpContextStatus)},
    {.id = 0x80, .full = false, .min = 1, .el = low("GPRS Ciphering Key Sequence Number", printCipheringKey, Dir)},
    {.id = 0x90, .full = false, .min = 1, .el = low("TMSI Status", printTmsiStatus)},
};

constexpr Element smCause = fixed("SM Cause", printGSMCause, 1);
constexpr Element nsapi = fixed("Requested NSAPI", printNsapId, 1);
constexpr Element reqSapi = fixed("Requested LLC SAPI", printLlcSapId, 1);
constexpr Element negSapi = fixed("Negotiated LLC SAPI", printLlcSapId, 1);
constexpr Element reqQos = lv("Requested Qos", printQualityOfService, Dir);
constexpr Element negQos = lv("Negotiated Qos", printQualityOfService, Dir);
constexpr Element radioPriority = low("Radio Priority", printRadioPriority);
constexpr Element reqAddress = lv("Requested PDP Address", printPdpAddress);

constexpr Message smMessages[] = {
    {.type = 0x41, .name = "Activate PDP Context Request", .mand = {nsapi, reqSapi, reqQos, reqAddress}},
    {.type = 0x42, .name = "Activate PDP Context Accept", .mand = {negSapi, negQos, radioPriority}},
    {.type = 0x43, .name = "Activate PDP Context Reject", .mand = {smCause}},
    {.type = 0x44,
     .name = "Request PDP Context Activation",
     .mand = {lv("Offered PDP Address", printPdpAddress)}},
    {.type = 0x45, .name = "Request PDP Context Activation Reject", .mand = {smCause}},
    {.type = 0x46, .name = "Deactivate PDP Context Request", .mand = {smCause}},
    {.type = 0x47, .name = "Deactivate PDP Context Accept"},
    {.type = 0x48,
     .name = "Modify PDP Context Request (NW -> MS)",
     .mand = {radioPriority, reqSapi, lv("New Qos", printQualityOfService, Dir)}},
    {.type = 0x49, .name = "Modify PDP Context Accept (MS -> NW)"},
    {.type = 0x4A, .name = "Modify PDP Context Request (MS -> NW)"},
    {.type = 0x4B, .name = "Modify PDP Context Accept (NW -> MS)"},
    {.type = 0x4C, .name = "Modify PDP Context Reject", .mand = {smCause}},
    {.type = 0x4D,
     .name = "Activate Secondary PDP Context Request",
     .mand = {nsapi, reqSapi, reqQos, lv("Linked TI", printLinkedTi)}},
    {.type = 0x4E, .name = "Activate Secondary PDP Context Accept", .mand = {negSapi, negQos, radioPriority}},
    {.type = 0x4F, .name = "Activate Secondary PDP Context Reject", .mand = {smCause}, .shortIndent = true},
    {.type = 0x50, .name = "Activate AA PDP Context Request", .mand = {nsapi, reqSapi, reqQos, reqAddress}},
    {.type = 0x51,
     .name = "Activate AA PDP Context Accept",
     .mand = {negSapi, negQos, lv("Allocated P-TMSI", printMobileIdentity), lv("PDP Address", printPdpAddress),
              radioPriority}},
    {.type = 0x52, .name = "Activate AA PDP Context Reject", .mand = {smCause}},
    {.type = 0x53,
     .name = "Deactivate AA PDP Context Request",
     .mand = {low("AA Deactivation Cause", printAaDeactivationCause)}},
    {.type = 0x54, .name = "Deactivate AA PDP Context Accept"},
    {.type = 0x55, .name = "Status", .mand = {smCause}},
};

constexpr OptionalIe smOptional[] = {
    {.id = 0x27,
     .full = true,
     .min = 2,
     .el = lv("Protocol Configuration Options", printProtocolConfigurationOptions)},
    {.id = 0x28, .full = true, .min = 3, .el = lv("Access Point Name", printAccessPointName)},
    {.id = 0x29, .full = true, .min = 2, .el = fixed("SM Timer", printGPRSTimer, 1)},
    {.id = 0x2B, .full = true, .min = 4, .el = lv("PDP Address", printPdpAddress)},
    {.id = 0x30, .full = true, .min = 13, .el = lv("Quality Of Service", printQualityOfService, Dir)},
    {.id = 0x31, .full = true, .min = 3, .el = lv("New Traffic Flow Template", printTrafficFlowTemplate)},
    {.id = 0x32, .full = true, .min = 2, .el = fixed("LLC SAPI", printLlcSapId, 1)},
    {.id = 0x34, .full = true, .min = 3, .el = lv("Packet Flow Identifier", printPacketFlowIdentifier)},
    {.id = 0x36, .full = true, .min = 3, .el = lv("Traffic Flow Template", printTrafficFlowTemplate)},
    {.id = 0x90, .full = false, .min = 0, .el = low("Tear Down Indicator", printTearDownIndicator)},
};

constexpr Index<Message> gmmIndex = indexMessages(gmmMessages);
constexpr Index<OptionalIe> gmmOptIndex = indexOptional(gmmOptional);
constexpr Index<Message> smIndex = indexMessages(smMessages);
constexpr Index<OptionalIe> smOptIndex = indexOptional(smOptional);

}  // namespace

const Protocol gmmProtocol = {8, "GPRS Mobility Management PD", Header::Skip, UnknownType::Decimal, false, &gmmIndex,
                              &gmmOptIndex};
const Protocol smProtocol = {10, "GPRS Session Management PD", Header::Ti, UnknownType::Perror, false, &smIndex,
                             &smOptIndex};

}  // namespace nas
