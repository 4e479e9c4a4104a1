// Decoding status and the numbered error line. A decode function that
// fails calls fail() once at the point of failure; every enclosing decode
// function then adds its step to the component path while unwinding, so the
// error line can name the component from the innermost outward.
#pragma once

#include <cstddef>
#include <cstdint>

namespace asn1 {

enum class Status : uint8_t {
    Ok = 0,
    NullArgument,     // 0006S
    BadChoice,        // 0009S
    BadPdu,           // 0020S
    NoMemory,         // 0043S
    RangeViolated,    // 0062S
    SizeViolated,     // 0063S
    IntegerTooLarge,  // 0068S
    BadEnumerated,    // 0071S
    TooDeep,          // 0079S
    EndOfInput,       // 0081S
    BadLength,        // 0082S
};

// Text of a status: "NNNNS: message" (the value, when there is one, follows).
const char *messageText(Status s);
bool messageHasValue(Status s);

struct PathStep {
    const char *name = nullptr;      // component name, or null
    const char *typeName = nullptr;  // the component's type name, or null
    uint32_t number = 0;             // component (1-based) or element number; 0 = none
    bool element = false;            // element of a SEQUENCE OF
};

constexpr size_t kMaxDepth = 64;  // nesting cap of a decoded value

struct Error {
    Status status = Status::Ok;
    int64_t value = 0;
    size_t bitOffset = 0;  // where decoding stopped
    bool inMessage = false;  // found inside the message: the line names the path
    size_t depth = 0;
    PathStep path[kMaxDepth + 2];  // innermost first

    void clear() { status = Status::Ok; value = 0; bitOffset = 0; inMessage = false; depth = 0; }
    void push(const PathStep &s) {
        if (depth < sizeof path / sizeof path[0]) path[depth++] = s;
    }
};

// Formats the error line ("D" + message + value + path + "." + line end)
// into buf (at most 512 characters before the line end; a longer line is
// cut and ends with "..."). pduNumber/pduName close the path.
size_t formatErrorLine(const Error &e, int pduNumber, const char *pduName, char *buf, size_t cap);

}  // namespace asn1
