#include "adopt/adopt_run.h"

#include <utility>

#include "adopt/adopt.h"
#include "check/access_setting.h"
#include "check/check_run.h"
#include "check/text_file.h"
#include "config/config_text.h"
#include "listing/listing_run.h"
#include "maximus/ctl_reader.h"
#include "platform/host_path.h"

namespace tolvane::adopt {

int adopt_ctl(platform::FileSystem& files, const std::string& ctl_name,
              const std::string& fastecho_path, const std::optional<std::string>& access_file,
              platform::Console& console) {
  std::string text;
  if (!check::read_text_file(files, ctl_name, console, text)) return check::kInputsUnreadable;
  auto image = listing::load_image(files, fastecho_path, console);
  if (!image) return check::kInputsUnreadable;
  const std::optional<check::AccessSetting> access = check::read_access_setting(
      files, platform::directory_of_file(ctl_name), access_file, console);
  if (!access) return check::kInputsUnreadable;
  const maximus::CtlFile old = maximus::read_ctl_outline(std::move(text));
  AdoptRequest request;
  request.ctl_path = ctl_name;
  request.ctl_shown = config::comment_text(platform::display_path(ctl_name));
  request.fastecho_path = fastecho_path;
  request.classes = &access->classes;
  const AdoptResult result = propose(old, std::move(image), request);
  console.out.write(result.config);
  const auto counted = [](std::size_t n, const char* one, const char* more) {
    return std::to_string(n) + " " + (n == 1 ? one : more);
  };
  console.err.write("tolvane-check: " + counted(result.divisions, "division", "divisions") +
                    " and " + counted(result.areas, "area", "areas") + " adopted, " +
                    (result.left_over == 0 ? std::string("nothing")
                                           : counted(result.left_over, "thing", "things")) +
                    " left over\n");
  return result.left_over == 0 ? check::kClean : check::kWarnings;
}

}  // namespace tolvane::adopt
