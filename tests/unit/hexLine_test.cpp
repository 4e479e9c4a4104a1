// Hex lines into octets: the sixteen-digit step and the digit-pair loop
// must read the same octets and refuse the same texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hexLine.h"

namespace {

std::string parse(const std::string &text, const char **why) {
    cli::Octets out;
    const uint8_t before = 0xee;  // octets already there stay
    out.append(&before, 1);
    *why = cli::parseHexOctets(text.data(), text.size(), out);
    EXPECT_EQ(out.data()[0], 0xee);
    std::string hex;
    for (size_t i = 1; i < out.size(); ++i) {
        static const char d[] = "0123456789abcdef";
        hex += d[out.data()[i] >> 4];
        hex += d[out.data()[i] & 15];
    }
    return hex;
}

TEST(HexLine, Forms) {
    const std::string run = "00112233445566778899aabbccddeeff0123456789ABCDEF";
    struct Case {
        std::string text, octets;
        const char *why;
    } cases[] = {
        {run, "00112233445566778899aabbccddeeff0123456789abcdef", nullptr},
        {run.substr(0, 16), "0011223344556677", nullptr},
        {run.substr(0, 18), "001122334455667788", nullptr},
        {"0011223 3445566778899aabb", "00112233445566778899aabb", nullptr},  // pairs across a blank
        {"00 11 22 33 44 55 66 77 88 99", "00112233445566778899", nullptr},
        {"00:11:22:33:44:55:66:77:88", "001122334455667788", nullptr},
        {"0x00 0x1 0xaabbccddeeff00112233", "0001aabbccddeeff00112233", nullptr},
        {"AaBbCcDdEeFf0a1B2c3D4e5F", "aabbccddeeff0a1b2c3d4e5f", nullptr},
        {run.substr(0, 17), "", "odd number of hex digits"},
        {"001122334455667:78", "", "':' inside an octet"},
        {"0x", "", "no hex digits after 0x"},
    };
    for (const Case &c : cases) {
        const char *why = nullptr;
        EXPECT_EQ(parse(c.text, &why), c.octets) << c.text;
        EXPECT_STREQ(why, c.why) << c.text;
    }
}

// Every length of a run, alone, after a blank and after a shorter run: the
// run's last digits (read again with the sixteen before them) and the
// digit-pair loop give the same octets.
TEST(HexLine, EveryRunLength) {
    const std::string run = "00112233445566778899aabbccddeeff0123456789abcdef";
    for (size_t len = 0; len <= run.size(); ++len) {
        const std::string digits = run.substr(0, len);
        for (const std::string &before : {std::string(), std::string(" \t"), std::string("a1b2 ")}) {
            const char *why = nullptr;
            const std::string got = parse(before + digits, &why);
            const std::string lead = before == "a1b2 " ? "a1b2" : "";
            if (len % 2) {
                EXPECT_EQ(got, "") << before << digits;
                EXPECT_STREQ(why, "odd number of hex digits") << before << digits;
            } else {
                EXPECT_EQ(got, lead + digits) << before << digits;
                EXPECT_EQ(why, nullptr) << before << digits;
            }
        }
    }
}

// A character that is no hex digit anywhere in a long run, including the
// bytes next to the digit and letter ranges and those above 0x7f.
TEST(HexLine, NotADigitAnywhere) {
    const std::string run = "00112233445566778899aabbccddeeff00112233";
    for (char bad : {'/', ';', '@', 'G', '`', 'g', '\x10', '\x19', '\xb0', '\xc1', '\xff', '\0'}) {
        for (size_t at = 0; at < run.size(); ++at) {
            std::string text = run;
            text[at] = bad;
            const char *why = nullptr;
            EXPECT_EQ(parse(text, &why), "") << at << " " << int(bad);
            EXPECT_STREQ(why, "not a hex digit") << at << " " << int(bad);
        }
    }
}

}  // namespace

namespace {

// The first line end ('\n' or '\r') at every place of texts of every length
// up to 80: the 32- and 16-character steps and the tail find the same one.
TEST(HexLine, LineEndEverywhere) {
    for (size_t n = 0; n <= 80; ++n) {
        const std::string plain(n, 'a');
        EXPECT_EQ(cli::lineEnd(plain.data(), n), nullptr) << n;
        for (size_t at = 0; at < n; ++at)
            for (char end : {'\n', '\r'}) {
                std::string text = plain;
                text[at] = end;
                if (at + 1 < n) text[n - 1] = end == '\n' ? '\r' : '\n';  // a later end of the other kind
                EXPECT_EQ(cli::lineEnd(text.data(), n), text.data() + at) << n << " " << at << " " << int(end);
            }
    }
}

}  // namespace
