// Checks on the compiled RANAP schema as linked into libranap: the
// elementary procedure records and constants of the public header, the PDU
// table, the id-to-type mapping of the DirectTransfer and InitialUE-Message
// protocol IEs, and that every IE id up to 187 and every procedure code up to
// 42 (Release 7) resolves through the object sets.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <set>
#include <string>

#include "dump.h"
#include "ranapSchema.h"
#include "schema.h"

namespace {

const asn1::Schema &S = ranap_ctrl;

std::string pduName(unsigned pdu) {
  const asn1::Type *t = asn1::pduType(S, pdu);
  return t ? asn1::nameOf(S, t->name) : "<none>";
}

// Linear scan in which the first type with the name wins. Returns an index into S.types, or kNone
// on a miss, which callers must test before indexing.
uint32_t typeNamed(const char *name) {
  for (uint32_t i = 0; i < S.typeCount; ++i)
    if (std::strcmp(asn1::nameOf(S, S.types[i].name), name) == 0) return i;
  return asn1::kNone;
}

// The result points into the schema's own table, so nothing is copied or to be freed; nullptr
// means no set has that name.
const asn1::ObjectSet *setNamed(const char *name) {
  for (uint32_t i = 0; i < S.objectSetCount; ++i)
    if (std::strcmp(asn1::nameOf(S, S.objectSets[i].name), name) == 0) return &S.objectSets[i];
  return nullptr;
}

// The index returned is relative to the class's first field, which is the form cellOf and
// findObject are given below. To reach the entry in S.fields, add the class's firstField again, as
// ieType does. A miss gives kNone16.
uint16_t fieldNamed(uint32_t cls, const char *name) {
  for (uint16_t f = 0; f < S.classes[cls].fieldCount; ++f)
    if (std::strcmp(asn1::nameOf(S, S.fields[S.classes[cls].firstField + f].name), name) == 0) return f;
  return asn1::kNone16;
}

TEST(RanapSchema, TableHead) {
  EXPECT_EQ(S.version, asn1::kSchemaVersion);
  // Compared as a whole, so an extra flag fails the test just as a lost one does.
  EXPECT_EQ(S.flags, asn1::kNamesPresent | asn1::kAutoOpenType);
  EXPECT_STREQ(S.protocol, "RANAP");
  EXPECT_EQ(S.mainPdu, unsigned(RANAP_PDU_RANAP_PDU));
  EXPECT_EQ(S.mainPdu, 249u);  // the number the front end decodes with and the error lines name
  // Ties the public header to the linked table: PDU numbers are used as indices, so the two have
  // to change together.
  EXPECT_EQ(S.pduCount, unsigned(RANAP_PDU_COUNT));
  EXPECT_EQ(asn1::findPdu(S, "RANAP-PDU"), S.mainPdu);
  EXPECT_EQ(pduName(RANAP_PDU_NAS_PDU), "NAS-PDU");
  EXPECT_EQ(pduName(RANAP_PDU_DirectTransfer), "DirectTransfer");
  EXPECT_EQ(pduName(RANAP_PDU_InitialUE_Message), "InitialUE-Message");
  // Names are stored as offsets into one character block. A NUL at offset 0 makes that offset read
  // as an empty string, and a NUL at the end stops a read of the last name inside the block.
  EXPECT_EQ(S.names[0], '\0');
  EXPECT_EQ(S.names[S.namesSize - 1], '\0');
}

// One expected row. The record under test is held by reference, so the checks read the library's
// own object; the four message columns hold type names as pduName returns them.
struct Record {
  const char *name;
  const RANAP_ELEMENTARY_PROCEDURE &ep;
  unsigned bits;
  const char *initiating, *successful, *unsuccessful, *outcome;
  unsigned code;
  RANAP_Criticality criticality;
};

TEST(RanapSchema, ElementaryProcedureRecords) {
  // the layout the front end and outside programs rely on
  EXPECT_EQ(offsetof(RANAP_ELEMENTARY_PROCEDURE, bit_mask), 0u);
  EXPECT_EQ(offsetof(RANAP_ELEMENTARY_PROCEDURE, InitiatingMessage), 2u);
  EXPECT_EQ(offsetof(RANAP_ELEMENTARY_PROCEDURE, SuccessfulOutcome), 4u);
  EXPECT_EQ(offsetof(RANAP_ELEMENTARY_PROCEDURE, UnsuccessfulOutcome), 6u);
  EXPECT_EQ(offsetof(RANAP_ELEMENTARY_PROCEDURE, Outcome), 8u);
  EXPECT_EQ(offsetof(RANAP_ELEMENTARY_PROCEDURE, procedureCode), 10u);
  EXPECT_EQ(offsetof(RANAP_ELEMENTARY_PROCEDURE, criticality), 12u);
  // The size of a plain enum is the compiler's choice, so it is pinned here along with the offsets
  // that callers built separately depend on.
  EXPECT_EQ(sizeof(RANAP_Criticality), 4u);
  EXPECT_EQ(RANAP_ELEMENTARY_PROCEDURE_SuccessfulOutcome_present, 0x80);
  EXPECT_EQ(RANAP_ELEMENTARY_PROCEDURE_UnsuccessfulOutcome_present, 0x40);
  EXPECT_EQ(RANAP_ELEMENTARY_PROCEDURE_Outcome_present, 0x20);
  EXPECT_EQ(RANAP_ELEMENTARY_PROCEDURE_criticality_present, 0x10);

  // The mask is the OR of the presence bits checked above. For example 0xD0 is 0x80 + 0x40 + 0x10:
  // successful outcome, unsuccessful outcome and criticality present. 0x30 is 0x20 + 0x10, an
  // Outcome in place of the other two. The initiating message has no bit among these four, so
  // directTransfer has just 0x10.
  const Record records[] = {
      {"directTransfer", RANAP_directTransfer, 0x10, "DirectTransfer", "<none>", "<none>", "<none>", 20,
       RANAP_Criticality_ignore},
      {"iu-Release", RANAP_iu_Release, 0x90, "Iu-ReleaseCommand", "Iu-ReleaseComplete", "<none>", "<none>", 1,
       RANAP_Criticality_reject},
      {"rAB-Assignment", RANAP_rAB_Assignment, 0x30, "RAB-AssignmentRequest", "<none>", "<none>",
       "RAB-AssignmentResponse", 0, RANAP_Criticality_reject},
      {"initialUE-Message", RANAP_initialUE_Message, 0x10, "InitialUE-Message", "<none>", "<none>", "<none>", 19,
       RANAP_Criticality_ignore},
      {"relocationPreparation", RANAP_relocationPreparation, 0xD0, "RelocationRequired", "RelocationCommand",
       "RelocationPreparationFailure", "<none>", 2, RANAP_Criticality_reject},
      {"mBMSRABRelease", RANAP_mBMSRABRelease, 0xD0, "MBMSRABReleaseRequest", "MBMSRABRelease",
       "MBMSRABReleaseFailure", "<none>", 42, RANAP_Criticality_reject},
  };
  for (const Record &r : records) {
    EXPECT_EQ(r.ep.bit_mask, r.bits) << r.name;
    EXPECT_EQ(pduName(r.ep.InitiatingMessage), r.initiating) << r.name;
    EXPECT_EQ(pduName(r.ep.SuccessfulOutcome), r.successful) << r.name;
    EXPECT_EQ(pduName(r.ep.UnsuccessfulOutcome), r.unsuccessful) << r.name;
    EXPECT_EQ(pduName(r.ep.Outcome), r.outcome) << r.name;
    EXPECT_EQ(r.ep.procedureCode, r.code) << r.name;
    EXPECT_EQ(r.ep.criticality, r.criticality) << r.name;
  }
}

TEST(RanapSchema, Constants) {
  const std::pair<int32_t, int32_t> constants[] = {
      {RANAP_id_NAS_PDU, 16},
      {RANAP_id_InitialUE_Message, 19},
      {RANAP_id_DirectTransfer, 20},
      {RANAP_id_RAB_Assignment, 0},
      {RANAP_id_Iu_Release, 1},
      {RANAP_id_MBMSRABRelease, 42},
      {RANAP_id_d_RNTI_for_NoIuCSUP, 187},
      {RANAP_id_Alt_RAB_Parameter_ExtendedGuaranteedBitrateInf, 172},
      {RANAP_id_BroadcastGANSSAssistanceDataDecipheringKeys, 186},
      {RANAP_maxNrOfRABs, 256},
      {RANAP_maxProtocolIEs, 65535},
      {RANAP_maxNrOfErrors, 256},
  };
  for (const auto &[value, expected] : constants) EXPECT_EQ(value, expected);
}

// The object of a message's protocol-IE set for an id: message type ->
// protocolIEs container -> field -> the open type's link.
std::string ieType(const char *message, int64_t id, const char **presence = nullptr) {
  uint32_t msg = typeNamed(message);
  if (msg == asn1::kNone) return "<no message>";
  // Relies on the container being the message's first component. The container is a list, so its
  // own first component gives the element type, the field.
  const asn1::Type &container = S.types[S.components[S.types[msg].first].type];
  const asn1::Type &field = S.types[S.components[container.first].type];
  // The third component of the field is the open value; its link says which object set determines
  // the type.
  const asn1::Component &value = S.components[field.first + 2];
  if (value.link == asn1::kNone) return "<no link>";
  const asn1::Link &l = S.links[value.link];
  const asn1::ObjectSet &set = S.objectSets[l.objectSet];
  // The link's key field is the column compared with the id, and its other field is the column
  // that holds the resulting type.
  const asn1::Object *o = asn1::findObject(S, set, l.keyField, id);
  if (!o) return "<none>";
  if (presence) {
    uint16_t pf = fieldNamed(set.objectClass, "&presence");
    const asn1::Type &pt = S.types[S.fields[S.classes[set.objectClass].firstField + pf].type];
    // The cell holds the enumerator's number, which is looked up among the values of the field's
    // enumerated type to get its name. If none matches, *presence keeps what the caller put there.
    for (uint32_t i = 0; i < pt.count; ++i)
      if (S.values[pt.first + i].value == asn1::cellOf(S, *o, pf)) *presence = asn1::nameOf(S, S.values[pt.first + i].name);
  }
  return pduName(static_cast<unsigned>(asn1::cellOf(S, *o, l.field)));
}

TEST(RanapSchema, DirectTransferAndInitialUeMessageIes) {
  struct Ie {
    const char *message;
    int64_t id;
    const char *type, *presence;
  };
  // Some ids appear under both messages with different presence: 15 (LAI) is optional in
  // DirectTransfer but mandatory in InitialUE-Message. The lookup therefore has to go through each
  // message's own set.
  const Ie ies[] = {
      {"DirectTransfer", 16, "NAS-PDU", "mandatory"},
      {"DirectTransfer", 15, "LAI", "optional"},
      {"DirectTransfer", 55, "RAC", "optional"},
      {"DirectTransfer", 58, "SAI", "optional"},
      {"DirectTransfer", 59, "SAPI", "optional"},
      {"InitialUE-Message", 3, "CN-DomainIndicator", "mandatory"},
      {"InitialUE-Message", 15, "LAI", "mandatory"},
      {"InitialUE-Message", 55, "RAC", "conditional"},
      {"InitialUE-Message", 58, "SAI", "mandatory"},
      {"InitialUE-Message", 16, "NAS-PDU", "mandatory"},
      {"InitialUE-Message", 79, "IuSignallingConnectionIdentifier", "mandatory"},
      {"InitialUE-Message", 86, "GlobalRNC-ID", "mandatory"},
  };
  for (const Ie &ie : ies) {
    // Reset for each row, so a failed lookup shows as an empty string and not as the previous
    // row's presence.
    const char *presence = "";
    EXPECT_EQ(ieType(ie.message, ie.id, &presence), ie.type) << ie.message << " id " << ie.id;
    EXPECT_STREQ(presence, ie.presence) << ie.message << " id " << ie.id;
  }
  // Id 3 is in the InitialUE-Message set above, so finding nothing here shows that the sets are
  // kept apart.
  EXPECT_EQ(ieType("DirectTransfer", 3), "<none>");
  // the RANAP-PDU's messages reach the message bodies through the procedure code
  uint32_t pdu = S.pdus[S.mainPdu];
  ASSERT_EQ(S.types[pdu].kind, asn1::Kind::Choice);
  EXPECT_EQ(S.types[pdu].rootCount, 4);
  EXPECT_TRUE(S.types[pdu].flags & asn1::kExtensible);
}

TEST(RanapSchema, EveryIeIdAndProcedureCodeOfRelease7Resolves) {
  std::set<int64_t> ids;  // every &id of the protocol-IE, IE-pair and extension sets, with its type
  for (uint32_t i = 0; i < S.objectSetCount; ++i) {
    const asn1::ObjectSet &set = S.objectSets[i];
    std::string cls = asn1::nameOf(S, S.classes[set.objectClass].name);
    if (cls != "RANAP-PROTOCOL-IES" && cls != "RANAP-PROTOCOL-IES-PAIR" && cls != "RANAP-PROTOCOL-EXTENSION")
      continue;
    uint16_t id = fieldNamed(set.objectClass, "&id");
    // The column with the type differs by class. For a pair only the first value's type is
    // checked.
    uint16_t type = fieldNamed(set.objectClass, cls == "RANAP-PROTOCOL-IES-PAIR" ? "&FirstValue"
                                                : cls == "RANAP-PROTOCOL-IES"   ? "&Value"
                                                                                : "&Extension");
    for (uint32_t m = 0; m < set.count; ++m) {
      // A set's members are indices into the shared object table, not the objects themselves.
      const asn1::Object &o = S.objects[S.members[set.firstMember + m]];
      ASSERT_NE(asn1::pduType(S, static_cast<uint32_t>(asn1::cellOf(S, o, type))), nullptr);
      // An id found in several sets is stored once; only its presence matters below.
      ids.insert(asn1::cellOf(S, o, id));
    }
  }
  // TS 25.413 assigns no IE id 1, 2, 73, 74, 101, 102 and reserves 170 and 183;
  // 10, 36 and 70 (GTP-PDU sequence numbers, RAB-ID) are in no IE set of later releases
  const std::set<int64_t> unused = {1, 2, 10, 36, 70, 73, 74, 101, 102, 170, 183};
  for (int64_t id = 0; id <= 187; ++id) {
    if (unused.count(id)) continue;
    EXPECT_TRUE(ids.count(id)) << "IE id " << id;
  }
  // Ids 10, 36 and 70 are left out of this list though the loop above skips them, so they may be
  // present or absent.
  for (int64_t id : {1, 2, 73, 74, 101, 102, 170, 183}) EXPECT_FALSE(ids.count(id)) << "IE id " << id;
  EXPECT_TRUE(ids.count(187));

  const asn1::ObjectSet *eps = setNamed("RANAP-ELEMENTARY-PROCEDURES");
  ASSERT_NE(eps, nullptr);
  uint16_t code = fieldNamed(eps->objectClass, "&procedureCode");
  uint16_t initiating = fieldNamed(eps->objectClass, "&InitiatingMessage");
  for (int64_t pc = 0; pc <= 42; ++pc) {
    const asn1::Object *o = asn1::findObject(S, *eps, code, pc);
    if (pc == 8) {
      EXPECT_EQ(o, nullptr);  // code 8 is not assigned
      continue;
    }
    ASSERT_NE(o, nullptr) << "procedure code " << pc;
    EXPECT_NE(asn1::cellOf(S, *o, initiating), 0) << "procedure code " << pc;
  }
  // The dereference relies on the loop above, whose ASSERT_NE leaves the test if code 20 has no
  // object.
  EXPECT_EQ(pduName(static_cast<unsigned>(asn1::cellOf(S, *asn1::findObject(S, *eps, code, 20), initiating))),
            "DirectTransfer");
}

TEST(RanapSchema, SomeDefinitions) {
  // Compared as whole strings, so spacing, line breaks and the "..." extension marker all count.
  const std::pair<const char *, const char *> defs[] = {
      {"Criticality", "ENUMERATED { reject(0), ignore(1), notify(2) }"},
      {"TransportLayerAddress", "BIT STRING (SIZE (1..160, ...))"},
      {"NAS-PDU", "OCTET STRING"},
      {"ProcedureCode", "INTEGER (0..255)"},
      {"RAB-ID", "BIT STRING (SIZE (8))"},
      {"PriorityLevel", "INTEGER { spare(0), highest(1), lowest(14), no-priority(15) } (0..15)"},
      {"RANAP-PDU",
       "CHOICE {\n  initiatingMessage InitiatingMessage\n  successfulOutcome SuccessfulOutcome\n"
       "  unsuccessfulOutcome UnsuccessfulOutcome\n  outcome Outcome\n  ...\n}"},
  };
  for (const auto &[name, def] : defs) {
    uint32_t t = typeNamed(name);
    // Must stop the test here, since typeText needs a real type index.
    ASSERT_NE(t, asn1::kNone) << name;
    EXPECT_EQ(asn1c::typeText(S, t), def) << name;
  }
}

}  // namespace
