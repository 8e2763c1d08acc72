#include "adopt/adopt_run.h"

#include <utility>

#include "adopt/adopt.h"
#include "core/access_setting.h"
#include "core/counted.h"
#include "results/exit_codes.h"
#include "core/text_file.h"
#include "config/config_text.h"
#include "listing/listing_run.h"
#include "maximus/ctl_reader.h"
#include "platform/host_path.h"

namespace tolvane::adopt {

namespace {

// The name an INCLUDE gives a kept file: as Maximus's compiler, running in
// the directory of msgarea.ctl, finds it.
std::string include_name_of(const std::string& keep, const std::string& ctl_name) {
  if (platform::is_absolute_path(keep, platform::host_path_rules())) return keep;
  const std::string directory = platform::directory_of_file(ctl_name);
  if (directory == ".") return keep;
  // The separator at the end stops a directory "conf" from matching "conf2/kept.ctl".
  const std::string prefix = directory + (directory.back() == '/' || directory.back() == '\\' ? "" : "/");
  std::string shown = keep;
  for (char& c : shown) {
    if (c == '\\') c = '/';
  }
  // Both sides are compared with '/' for '\'. The swap is one character for one, so the prefix
  // length also fits the unchanged keep: with "conf\msgarea.ctl", "conf/kept.ctl" becomes
  // "kept.ctl".
  std::string within = prefix;
  for (char& c : within) {
    if (c == '\\') c = '/';
  }
  return shown.rfind(within, 0) == 0 ? keep.substr(within.size()) : keep;
}

// Where a kept file goes: its directory held as a run holds msgarea.ctl's
// (a link on the way followed only as a run follows it), so that the file
// is made in the directory checked. Empty after the message where it cannot
// go there.
platform::HeldPlace place_of_kept_file(platform::FileSystem& files, const std::string& path,
                                       platform::Console& console) {
  platform::HeldPlace place = files.hold_place_of(path);
  const std::string shown = platform::display_path(path);
  if (place.failure == platform::HoldFailure::kRefusedLink) {
    const std::optional<platform::RefusedLink> refused = files.refused_link(path);
    console.err.write("tolvane-check: " + shown + " leads through the link " +
                      (refused ? platform::display_path(refused->link) + ", which " + refused->why
                               : std::string("of another user")) +
                      ": --keep does not follow it\n");
    place.directory.reset();
  } else if (place.failure == platform::HoldFailure::kDangling ||
             (place && place.directory->exists(place.file))) {
    console.err.write("tolvane-check: " + shown +
                      " is there already: --keep writes only a new file\n");
    place.directory.reset();
  } else if (!place) {
    console.err.write("tolvane-check: " + shown + " cannot be written\n");
  }
  return place;
}

// Writes each kept file, none over one that is there; false after the
// message where one cannot be.
bool write_kept_files(platform::FileSystem& files, const std::vector<KeptFile>& kept,
                      platform::Console& console) {
  std::vector<platform::HeldPlace> places;
  for (const KeptFile& file : kept) {
    places.push_back(place_of_kept_file(files, file.path, console));
    if (!places.back()) return false;
  }
  for (std::size_t i = 0; i < kept.size(); ++i) {
    const KeptFile& file = kept[i];
    const auto out = places[i].directory->create_exclusive(places[i].file);
    const bool written = out && out->write(file.text.data(), file.text.size()) && out->close();
    // No half a file: a sysop would take it for the kept divisions.
    if (out && !written) places[i].directory->remove(places[i].file);
    if (!written) {
      console.err.write("tolvane-check: " + platform::display_path(file.path) +
                        " cannot be written\n");
      return false;
    }
  }
  return true;
}

}  // namespace

int adopt_ctl(platform::FileSystem& files, const std::string& ctl_name,
              const std::string& fastecho_path, const std::optional<std::string>& access_file,
              const std::string& keep, platform::Console& console) {
  std::string text;
  if (!core::read_text_file(files, ctl_name, console, text)) return exit_codes::kInputsUnreadable;
  auto image = listing::load_image(files, fastecho_path, console);
  if (!image) return exit_codes::kInputsUnreadable;
  const std::optional<core::AccessSetting> access = core::read_access_setting(
      files, platform::directory_of_file(ctl_name), access_file, console);
  if (!access) return exit_codes::kInputsUnreadable;
  const maximus::CtlFile old = maximus::read_ctl_outline(std::move(text));
  AdoptRequest request;
  request.ctl_path = ctl_name;
  request.ctl_shown = config::comment_text(platform::display_path(ctl_name));
  request.fastecho_path = fastecho_path;
  request.classes = &access->classes;
  request.keep_path = keep;
  request.keep_include = keep.empty() ? "" : include_name_of(keep, ctl_name);
  const AdoptResult result = propose(old, std::move(image), request);
  if (!write_kept_files(files, result.kept, console)) return exit_codes::kInputsUnreadable;
  console.out.write(result.config);
  console.err.write("tolvane-check: " + core::counted(result.divisions, "division", "divisions") +
                    " and " + core::counted(result.areas, "area", "areas") + " adopted, " +
                    (result.left_over == 0 ? std::string("nothing")
                                           : core::counted(result.left_over, "thing", "things")) +
                    " left over\n");
  return result.left_over == 0 ? exit_codes::kClean : exit_codes::kFindings;
}

}  // namespace tolvane::adopt
