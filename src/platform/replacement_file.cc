/*
 * Collects text in a fixed buffer, writes it to a new file next to the target and moves that file
 * over the target on commit. file_ is set while the new file is open, and pending_ while it still
 * has to be removed; abandon() settles both, for the destructor as for commit(). A failed write is
 * only remembered, and shows when commit() returns false.
 */
#include "platform/replacement_file.h"

#include <cstring>
#include <utility>

#include "platform/held_directory.h"

namespace tolvane::platform {

std::unique_ptr<ReplacementFile> ReplacementFile::create(HeldDirectory& directory,
                                                         ReplacementNames names) {
  // A leftover from an interrupted run is ours to replace.
  directory.remove(names.new_file);
  std::unique_ptr<OutputFile> file = directory.create_replacing(names.new_file, names.target);
  if (!file) return nullptr;
  return std::unique_ptr<ReplacementFile>(
      new ReplacementFile(directory, std::move(names), std::move(file)));
}

std::unique_ptr<ReplacementFile> ReplacementFile::create(FileSystem& files,
                                                         ReplacementNames names) {
  auto by_name = std::make_unique<PathDirectory>(files, "");
  std::unique_ptr<ReplacementFile> file = create(*by_name, std::move(names));
  // directory_ refers to the object by_name points to, so the file must own it from here on;
  // moving the pointer leaves the object where it is.
  if (file) file->owned_ = std::move(by_name);
  return file;
}

ReplacementFile::ReplacementFile(HeldDirectory& directory, ReplacementNames names,
                                 std::unique_ptr<OutputFile> file)
    : directory_(directory), names_(std::move(names)), file_(std::move(file)) {}

ReplacementFile::~ReplacementFile() { abandon(); }

void ReplacementFile::write(std::string_view text) {
  // After the first failure the file is lost anyway; stop feeding it.
  if (write_failed_ || !file_) return;
  // With 65,000 bytes buffered, a text of 600 would pass 65,536, so the buffer goes out first. A
  // text of kBufferSize or more thus finds the buffer empty and can be written directly without
  // overtaking earlier text.
  if (buffered_ + text.size() > kBufferSize && !write_out_buffer()) return;
  if (text.size() >= kBufferSize) {
    if (!file_->write(text.data(), text.size())) write_failed_ = true;
    return;
  }
  std::memcpy(buffer_ + buffered_, text.data(), text.size());
  buffered_ += text.size();
}

bool ReplacementFile::write_out_buffer() {
  if (buffered_ > 0 && !file_->write(buffer_, buffered_)) write_failed_ = true;
  buffered_ = 0;
  return !write_failed_;
}

bool ReplacementFile::commit() {
  if (!file_) return false;
  bool ok = !write_failed_ && write_out_buffer() && file_->sync();
  // close() stands first so that it runs even after a failure.
  ok = file_->close() && ok;
  file_.reset();
  if (ok) directory_.give_attributes_of(names_.target, names_.new_file);
  ok = ok && move_into_place(directory_, names_);
  // Once moved, the new file's name must not be removed by abandon().
  if (ok) pending_ = false;
  abandon();
  return ok;
}

void ReplacementFile::abandon() {
  if (file_) {
    file_->close();
    file_.reset();
  }
  if (pending_) {
    directory_.remove(names_.new_file);
    pending_ = false;
  }
}

}  // namespace tolvane::platform
