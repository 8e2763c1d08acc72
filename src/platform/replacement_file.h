#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "platform/text_sink.h"

namespace tolvane::platform {

// A file written beside its target and moved over it only when complete, so
// that the target is replaced whole or not at all. Written in the host's
// text mode. Destroying it without commit() removes the new file.
class ReplacementFile : public TextSink {
 public:
  // Creates new_path afresh, removing an earlier file of that name; nullptr
  // when it cannot be created.
  static std::unique_ptr<ReplacementFile> create(const std::string& new_path,
                                                 const std::string& target_path);

  ~ReplacementFile() override;
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  void write(std::string_view text) override;

  // Flushes, syncs, closes and renames the new file over the target. False
  // when any write or one of these steps failed; the new file is then gone
  // and the target untouched.
  bool commit();

 private:
  ReplacementFile(std::FILE* stream, std::string new_host_path,
                  std::string target_host_path);
  void abandon();

  std::FILE* stream_;
  std::string new_host_path_;
  std::string target_host_path_;
  bool write_failed_ = false;
};

}  // namespace tolvane::platform
