// Weak stand-in for the RANAP decode entry until the front end is linked in.
extern "C" __attribute__((weak)) void ranap(unsigned char *, int, int, int, int) {}
