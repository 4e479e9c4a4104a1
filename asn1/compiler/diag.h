// Diagnostics of the ASN.1 compiler: "file:line:column: error: text".
#pragma once

#include <deque>
#include <string>
#include <vector>

namespace asn1c {

struct Loc {
  const std::string *file = nullptr;  // owned by the Diag's file list
  int line = 0;
  int column = 0;
};

class Diag {
 public:
  // Keeps the file name alive for the Locs that point at it.
  const std::string *addFile(const std::string &name) {
    files_.push_back(name);
    return &files_.back();
  }
  void error(const Loc &at, const std::string &text) {
    std::string line;
    if (at.file) line = *at.file + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ": ";
    messages_.push_back(line + "error: " + text);
  }
  bool failed() const { return !messages_.empty(); }
  const std::vector<std::string> &messages() const { return messages_; }

 private:
  std::deque<std::string> files_;  // stable addresses
  std::vector<std::string> messages_;
};

}  // namespace asn1c
