// Hex dump of input octets (debug mode of the front end): 32 octets to a
// line as upper-case digit pairs, a blank after every 4th octet but the 32nd.
#include "env.h"

namespace asn1 {

void printHex(Env &env, const uint8_t *p, long n) {
    if (!p || n <= 0) return;
    static const char digits[] = "0123456789ABCDEF";
    char line[32 * 2 + 8 + 1];
    size_t k = 0;
    for (long i = 0; i < n; ++i) {
        line[k++] = digits[p[i] >> 4];
        line[k++] = digits[p[i] & 15];
        int col = int(i % 32) + 1;
        if (col == 32) {
            line[k++] = '\n';
            env.sink.writeOut(line, k);
            k = 0;
        } else if (col % 4 == 0) {
            line[k++] = ' ';
        }
    }
    if (k) {
        line[k++] = '\n';
        env.sink.writeOut(line, k);
    }
    env.sink.end();
}

}  // namespace asn1
