// RANAP decode entry: failed decodings that the hex-line CLI cannot give
// (length 0, null buffer), the NAS hand-off choice, and the formatters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ranapdecoder.h"

namespace {

std::string run(unsigned char *buf, int len, int debug = 0) {
    testing::internal::CaptureStdout();
    ranap(buf, len, 0, 0, debug);
    fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

std::vector<unsigned char> hex(const char *h) {
    std::vector<unsigned char> v;
    for (; h[0] && h[1]; h += 2) v.push_back((unsigned char)std::stoi(std::string(h, 2), nullptr, 16));
    return v;
}

TEST(RanapEntry, NullBufferPrintsTheErrorLineOnly) {
    EXPECT_EQ(run(nullptr, 5), "D0006S: Unexpected NULL pointer as argument to encoder/decoder.\n");
}

TEST(RanapEntry, LengthZeroIsADecodingFailure) {
    unsigned char b[1] = {0};
    std::string out = run(b, 0);
    EXPECT_EQ(out, "RANAP-PDU CHOICE [encode/decode error]\n"
                   "D0081S: End of input reached before message was fully decoded; check PDU #249 'RANAP-PDU'.\n");
}

TEST(RanapEntry, NasPduIsFoundByIdAndNothingElseIsHandedOn) {
    // InitialUE-Message: CN-DomainIndicator, LAI, NAS-PDU 05 24 (third element).
    auto ue = hex("001340190000030003400180000f40060062f224123400104003020524");
    std::string out = run(ue.data(), int(ue.size()));
    EXPECT_NE(out.find("value NAS-PDU : '0524'H"), std::string::npos) << out;
    EXPECT_NE(out.find("Decoded NAS PDU"), std::string::npos) << out;
    // DirectTransfer whose first IE is SAPI and second the NAS-PDU: found by id.
    auto dt = hex("0014400f000002003b40010000104003020524");
    out = run(dt.data(), int(dt.size()));
    EXPECT_NE(out.find("Decoded NAS PDU"), std::string::npos) << out;
    // InitialUE-Message without a NAS-PDU; Iu-ReleaseCommand: no NAS output.
    auto noNas = hex("001340080000010003400180");
    out = run(noNas.data(), int(noNas.size()));
    EXPECT_NE(out.find("value RANAP-PDU"), std::string::npos) << out;
    EXPECT_EQ(out.find("Decoded NAS PDU"), std::string::npos) << out;
}

struct FormatCase {
    void (*f)(Asn1Env *, char *);
    const char *display;
    const char *want;
};

TEST(Formatters, PrintTheirForms) {
    std::string b160 = "'01010011 00000000 00000000 00001010 00000001 00000010 00000011";
    for (int i = 0; i < 13; ++i) b160 += " 00000000";
    b160 += "'B";
    std::string b300(300, '1');
    const FormatCase cases[] = {
        {PrintBitAsHex, "'10101010 1111'B", "AAF"},
        {PrintBitAsHex, "'00000001'B", "01"},
        {PrintBitAsHex, "'10101010 11110'B", "155E"},
        {PrintBitAsDecimal, "'10101010 1111'B", "2735"},
        {PrintBitAsDecimal, "''B", "0"},
        {PrintTransportLayerAddress, "'11000000 10101000 00000001 00000001'B", "C0A80101"},
        {PrintTransportLayerAddress, "'00001010 00000000 00000000 00000000'B", "0A"},
        {PrintTransportLayerAddress, b160.c_str(), "10.1.2.3"},
        {PrintTransportLayerAddress, "'00000000'B", ""},
        {PrintBitAsHex, b300.c_str(), "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"},  // at most 60 digits
    };
    for (const FormatCase &c : cases) {
        testing::internal::CaptureStdout();
        c.f(nullptr, const_cast<char *>(c.display));
        fflush(stdout);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.want) << c.display;
    }
}

}  // namespace
