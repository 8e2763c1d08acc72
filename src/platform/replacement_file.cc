#include "platform/replacement_file.h"

#include <cstdio>
#include <utility>

#include "platform/host_path.h"

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#define TOLVANE_POSIX_HOST 1
#endif

namespace tolvane::platform {
namespace {

bool sync_to_disk([[maybe_unused]] std::FILE* stream) {
#ifdef TOLVANE_POSIX_HOST
  return fsync(fileno(stream)) == 0;
#else
  return true;
#endif
}

bool move_over(const std::string& from, const std::string& to) {
#if defined(_WIN32) || defined(__OS2__) || defined(__MSDOS__)
  // These hosts cannot rename onto an existing file.
  std::remove(to.c_str());
#endif
  return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

std::unique_ptr<ReplacementFile> ReplacementFile::create(
    const std::string& new_path, const std::string& target_path) {
  std::string new_host_path = host_path(new_path);
  // A leftover from an interrupted run is ours to replace; creating the file
  // exclusively means a link planted under its name is never followed.
  std::remove(new_host_path.c_str());
  std::FILE* stream = std::fopen(new_host_path.c_str(), "wx");
  if (stream == nullptr) return nullptr;
  return std::unique_ptr<ReplacementFile>(new ReplacementFile(
      stream, std::move(new_host_path), host_path(target_path)));
}

ReplacementFile::ReplacementFile(std::FILE* stream, std::string new_host_path,
                                 std::string target_host_path)
    : stream_(stream),
      new_host_path_(std::move(new_host_path)),
      target_host_path_(std::move(target_host_path)) {}

ReplacementFile::~ReplacementFile() { abandon(); }

void ReplacementFile::write(std::string_view text) {
  // After the first failure the file is lost anyway; stop feeding it.
  if (write_failed_ || stream_ == nullptr) return;
  if (std::fwrite(text.data(), 1, text.size(), stream_) != text.size()) {
    write_failed_ = true;
  }
}

bool ReplacementFile::commit() {
  if (stream_ == nullptr) return false;
  bool ok = !write_failed_ && std::fflush(stream_) == 0 && !std::ferror(stream_);
  ok = ok && sync_to_disk(stream_);
  ok = (std::fclose(stream_) == 0) && ok;
  stream_ = nullptr;
  ok = ok && move_over(new_host_path_, target_host_path_);
  if (!ok) std::remove(new_host_path_.c_str());
  new_host_path_.clear();
  return ok;
}

void ReplacementFile::abandon() {
  if (stream_ != nullptr) {
    std::fclose(stream_);
    stream_ = nullptr;
  }
  if (!new_host_path_.empty()) {
    std::remove(new_host_path_.c_str());
    new_host_path_.clear();
  }
}

}  // namespace tolvane::platform
