/* The generated public header is plain C: a C program links the constants and
   elementary procedure records from libranap by their C names. */
#include <stdio.h>

#include "ranapSchema.h"

int main(void) {
  int bad = 0;
  bad |= RANAP_id_NAS_PDU != 16;
  bad |= RANAP_id_InitialUE_Message != 19 || RANAP_id_DirectTransfer != 20;
  bad |= RANAP_maxNrOfRABs != 256 || RANAP_maxProtocolIEs != 65535;
  bad |= RANAP_directTransfer.procedureCode != 20 || RANAP_directTransfer.criticality != RANAP_Criticality_ignore;
  bad |= RANAP_directTransfer.InitiatingMessage != RANAP_PDU_DirectTransfer;
  bad |= RANAP_iu_Release.bit_mask != (RANAP_ELEMENTARY_PROCEDURE_SuccessfulOutcome_present |
                                       RANAP_ELEMENTARY_PROCEDURE_criticality_present);
  bad |= RANAP_rAB_Assignment.Outcome != RANAP_PDU_RAB_AssignmentResponse;
  printf("%s\n", bad ? "mismatch" : "ok");
  return bad;
}
