// Internal forms of every element printer the decode driver's catalogue
// calls. Each takes the bounded view of its element (nasPrint.h) and returns
// the octets it covered from e.p (L+1, or the fixed size). The printer
// modules declare the same functions in their own headers and define them.
#pragma once

#include "nasPrint.h"

namespace nas {

// TS 24.008 10.5.1 common elements
int printCellIdentity(const Ie &e);
int printCipheringKey(const Ie &e);
int printLocationAreaId(const Ie &e);
int printMobileIdentity(const Ie &e);
int printMobileStationClassmark1(const Ie &e);
int printMobileStationClassmark2(const Ie &e);
int printMobileStationClassmark3(const Ie &e);
int printCallReference(const Ie &e);
int printPdAndSapi(const Ie &e);
int printPriorityLevel(const Ie &e);
int printPlmnList(const Ie &e);
int printPdpContextStatus(const Ie &e);
int printRadioPriority(const Ie &e);
int printGPRSTimer(const Ie &e);
int printGPRSTimer2(const Ie &e);

// TS 24.008 10.5.3 mobility management
int printLocationUpdateType(const Ie &e);
int printRejectCause(const Ie &e);
int printAuthenticationRAND(const Ie &e);
int printAuthenticationResponse(const Ie &e);
int printAuthenticationResponseExt(const Ie &e);
int printAuthenticationAUTN(const Ie &e);
int printAuthenticationFailure(const Ie &e);
int printIdentityType(const Ie &e);
int printCMServiceType(const Ie &e);
int printNetworkName(const Ie &e);
int printTimeZone(const Ie &e);
int printTimeZoneAndTime(const Ie &e);
int printLSAIdentifier(const Ie &e);
int printDaylightSavingTime(const Ie &e);

// TS 24.008 10.5.5 GPRS mobility management
int printAttachResult(const Ie &e);
int printAttachType(const Ie &e);
int printCipheringAlgorithm(const Ie &e);
int printTmsiStatus(const Ie &e);
int printDetachType(const Ie &e);
int printDRXParameter(const Ie &e);
int printForceToStandby(const Ie &e);
int printPTMSISignature(const Ie &e);
int printPTMSISignature2(const Ie &e);
int printImeisvRequest(const Ie &e);
int printReceiveNPDUNumberList(const Ie &e);
int printMSNetworkCapability(const Ie &e);
int printMSRadioAccessCapability(const Ie &e);
int printGMMCause(const Ie &e);
int printRoutingAreaId(const Ie &e);
int printUpdateResult(const Ie &e);
int printUpdateType(const Ie &e);
int printAandCReferenceNumber(const Ie &e);
int printServiceType(const Ie &e);

// TS 24.008 10.5.6 session management, 10.5.6.5 QoS, 10.5.6.12 TFT
int printAccessPointName(const Ie &e);
int printNsapId(const Ie &e);
int printProtocolConfigurationOptions(const Ie &e);
int printPdpAddress(const Ie &e);
int printQualityOfService(const Ie &e);
int printGSMCause(const Ie &e);
int printLinkedTi(const Ie &e);
int printLlcSapId(const Ie &e);
int printTearDownIndicator(const Ie &e);
int printPacketFlowIdentifier(const Ie &e);
int printTrafficFlowTemplate(const Ie &e);
int printAaDeactivationCause(const Ie &e);

// TS 44.018 10.5.2 radio resources and frequency lists
int printCellDescription(const Ie &e);
int printCellOptionsBcch(const Ie &e);
int printCellSelectionParameters(const Ie &e);
int printChannelDescription(const Ie &e);
int printChannelDescription2(const Ie &e);
int printChannelMode(const Ie &e);
int printCipheringMode(const Ie &e);
int printCipherResponse(const Ie &e);
int printClassmarkEnquiryMask(const Ie &e);
int printControlChannelDescription(const Ie &e);
int printHandoverReference(const Ie &e);
int printIsToUtranHoCommand(const Ie &e);
int printMultislotAllocation(const Ie &e);
int printNccPermitted(const Ie &e);
int printPowerCommand(const Ie &e);
int printPowerCommandAndAccessType(const Ie &e);
int printRachControlParameter(const Ie &e);
int printRrCause(const Ie &e);
int printSuspensionCause(const Ie &e);
int printTemporaryLogicalLinkIdentity(const Ie &e);
int printUtranClassmark(const Ie &e);
int printCellChannelDescription(const Ie &e);
int printNeighbourCellDescription(const Ie &e);
int printNeighbourCellDescription2(const Ie &e);
int printSysInfo1RestOctets(const Ie &e);
int printSysInfo2BisRestOctets(const Ie &e);
int printSysInfo2TerRestOctets(const Ie &e);
int printSysInfo2QaterRestOctets(const Ie &e);
int printSysInfo3RestOctets(const Ie &e);
int printSysInfo6RestOctets(const Ie &e);
int printSysInfo7RestOctets(const Ie &e);
int printSysInfo8RestOctets(const Ie &e);
int printSysInfo9RestOctets(const Ie &e);
int printSysInfo13RestOctets(const Ie &e);
int printSysInfo16RestOctets(const Ie &e);
int printSysInfo17RestOctets(const Ie &e);
int printSysInfo18RestOctets(const Ie &e);
int printSysInfo19RestOctets(const Ie &e);
int printSysInfo20RestOctets(const Ie &e);

// TS 24.008 10.5.4 call control
int printBearerCapability(const Ie &e);
int printCalledPartyNumber(const Ie &e);
int printCalledPartySubaddress(const Ie &e);
int printCallingPartyNumber(const Ie &e);
int printCallingPartySubaddress(const Ie &e);
int printConnectedNumber(const Ie &e);
int printConnectedSubaddress(const Ie &e);
int printCause(const Ie &e);
int printLowLayerCompatibility(const Ie &e);
int printHighLayerCompatibility(const Ie &e);
int printProgressIndicator(const Ie &e);
int printCallState(const Ie &e);
int printAuxiliaryStates(const Ie &e);
int printCCCapabilities(const Ie &e);
int printCongestionLevel(const Ie &e);
int printNotificationIndicator(const Ie &e);
int printRepeatIndicator(const Ie &e);
int printRecallType(const Ie &e);
int printSignal(const Ie &e);
int printSSVersionIndicator(const Ie &e);
int printUserUser(const Ie &e);
int printStreamIdentifier(const Ie &e);
int printSupportedCodecs(const Ie &e);
int printKeypadFacility(const Ie &e);
int printContainer(const Ie &e);
int printFacilitySimple(const Ie &e);
int printFacilityNoAlignment(const Ie &e);
int printFacilityAdvanced(const Ie &e);

// TS 24.011 CP layer
int printCpData(const Ie &e);
int printCpError(const Ie &e);

}  // namespace nas
