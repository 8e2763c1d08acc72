#pragma once

#include <cstddef>
#include <memory>

#include "platform/file_system.h"
#include "platform/move_into_place.h"
#include "platform/text_sink.h"

namespace tolvane::platform {

// A file written beside its target and moved over it only when complete, so
// that the target is replaced whole or not at all. Written in the host's
// text mode through a buffer of its own. Destroying it without commit()
// removes the new file.
class ReplacementFile : public TextSink {
 public:
  static constexpr std::size_t kBufferSize = 64 * 1024;

  // Creates names.new_file afresh in directory, removing an earlier file
  // of that name (only a run that holds the target's lock calls it),
  // granting no one what the target does not; nullptr when it cannot be
  // created. The directory must outlive the file.
  static std::unique_ptr<ReplacementFile> create(HeldDirectory& directory,
                                                 ReplacementNames names);
  // The same with names that are whole paths.
  static std::unique_ptr<ReplacementFile> create(FileSystem& files,
                                                 ReplacementNames names);

  ~ReplacementFile() override;
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  void write(std::string_view text) override;

  // Writes out the buffer, syncs, closes and moves the new file over the
  // target. False when any write or one of these steps failed; the new file
  // is then gone and the target as it was.
  bool commit();

 private:
  ReplacementFile(HeldDirectory& directory, ReplacementNames names,
                  std::unique_ptr<OutputFile> file);
  bool write_out_buffer();
  void abandon();

  std::unique_ptr<HeldDirectory> owned_;  // where the names are whole paths
  HeldDirectory& directory_;
  ReplacementNames names_;
  std::unique_ptr<OutputFile> file_;
  bool pending_ = true;  // the new file exists and is not in place
  bool write_failed_ = false;
  std::size_t buffered_ = 0;
  char buffer_[kBufferSize];
};

}  // namespace tolvane::platform
