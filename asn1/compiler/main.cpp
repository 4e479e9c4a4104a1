// asn1-compile: compiles ASN.1 modules into the runtime's schema tables.
//   asn1-compile [--pdu TYPE [--pdu-number N]] [--protocol NAME] [--prefix P] [--tables FILE]
//                [--header FILE] [--symbol NAME] [--dump] MODULE.asn...
// Diagnostics go to standard error as file:line:column: error: text; any
// error gives exit status 1 and writes no output file.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

#include "compile.h"
#include "dump.h"
#include "emit.h"

// Reads the options, compiles all the given files together, and then writes whichever outputs were
// asked for. Bad usage ends with status 2, before any module is read. The tables are written
// before the header, so if the tables fail the header is not attempted. The dump comes last, from
// a view into the compiled vectors, which stay unchanged while it is printed.
int main(int argc, char **argv) {
  asn1c::Options opt;
  asn1c::EmitOptions eo;
  std::string tables, header;
  bool dump = false;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument as the option's value and advances the loop's own i, so that the
    // value is not read again as an option or file name.
    auto value = [&](std::string &to) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "asn1-compile: %s needs a value\n", a.c_str());
        std::exit(2);
      }
      to = argv[++i];
    };
    if (a == "--pdu") value(opt.mainPdu);
    else if (a == "--pdu-number") {
      std::string n;
      value(n);
      char *end = nullptr;
      unsigned long v = std::strtoul(n.c_str(), &end, 10);
      // A nonzero *end rejects trailing text such as 12x. Negative and overflowing input comes
      // back from strtoul() as a huge number and fails the upper limit.
      if (n.empty() || *end || v == 0 || v > 0xFFFF) {
        std::fprintf(stderr, "asn1-compile: --pdu-number needs a number from 1 to 65535\n");
        return 2;
      }
      opt.mainPduNumber = static_cast<uint32_t>(v);
    } else if (a == "--protocol") value(eo.protocol);
    else if (a == "--prefix") value(eo.prefix);
    else if (a == "--symbol") value(eo.symbol);
    else if (a == "--tables") value(tables);
    else if (a == "--header") value(header);
    else if (a == "--dump") dump = true;
    else if (a.size() > 1 && a[0] == '-') {
      std::fprintf(stderr, "asn1-compile: unknown option %s\n", a.c_str());
      return 2;
    } else files.push_back(a);
  }
  if (files.empty()) {
    std::fprintf(stderr,
                 "usage: asn1-compile [--pdu TYPE [--pdu-number N]] [--protocol NAME] [--prefix P]\n"
                 "                    [--symbol NAME] [--tables FILE] [--header FILE] [--dump] MODULE.asn...\n");
    return 2;
  }
  asn1c::Compiled c;
  asn1c::Diag diag;
  if (!asn1c::compileFiles(files, opt, c, diag)) {
    for (const auto &m : diag.messages()) std::fprintf(stderr, "%s\n", m.c_str());
    return 1;
  }
  if (!tables.empty() && !asn1c::writeFile(tables, asn1c::emitTables(c, eo, header))) return 1;
  if (!header.empty() && !asn1c::writeFile(header, asn1c::emitHeader(c, eo))) return 1;
  if (dump) {
    std::string text = asn1c::dump(c.view(eo.protocol.c_str()));
    // INTEGER constants are held in Compiled beside the schema tables, so they are added here.
    for (const asn1c::Constant &k : c.constants) text += k.name + " INTEGER ::= " + std::to_string(k.value) + "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
  }
  return 0;
}
