// The JSON text check the JSON tests and fuzz targets rely on: it must
// refuse what RFC 8259 refuses, or their checks prove nothing.
#include <gtest/gtest.h>

#include <string>

#include "jsonSyntax.h"

TEST(JsonSyntax, TellsValidFromInvalid) {
    using namespace std::string_literals;
    struct Case {
        std::string text;
        bool valid;
    } cases[] = {
        {R"({"a":[1,-2.5e+3,0,true,false,null],"b":{"c":"\"\\\/\b\f\n\r\t\u00e9"}})", true},
        {" [ ] ", true},
        {"\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\"", true},  // é € U+1F600
        {"1700000004.250000", true},
        {"", false},
        {"{\"a\":1,}", false},
        {"[1,]", false},
        {"{\"a\" 1}", false},
        {"{a:1}", false},
        {"[1] [2]", false},
        {"NaN", false},
        {"-Infinity", false},
        {"01", false},
        {"1.", false},
        {".5", false},
        {"\"tab\there\"", false},
        {"\"\\x41\"", false},
        {"\"\\u12g4\"", false},
        {"\"open", false},
        {"\"\xff\"", false},          // not UTF-8
        {"\"\xc0\xaf\"", false},      // overlong
        {"\"\xed\xa0\x80\"", false},  // a surrogate
        {"\"a\"\0"s, false},
        {std::string(600, '[') + std::string(600, ']'), false},  // deeper than any output of ours
    };
    for (const Case &c : cases) EXPECT_EQ(jsonsyntax::valid(c.text), c.valid) << c.text;
}
