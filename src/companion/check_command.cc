/*
 * Turns the arguments of one tolvane-check command into a call of the mode they ask for, and hands
 * that mode's exit status back. A leading access file is taken off first, then the modes are tried
 * in turn, with the plain configuration check last. Argument parsers return nothing when they
 * cannot use what they got; control then falls through to a single usage error near the end.
 * Exceptions derived from std::exception are caught at the outermost call and become an exit
 * status with a message.
 */
#include "companion/check_command.h"

#include <algorithm>
#include <new>
#include <cstdlib>
#include <optional>

#include "adopt/adopt_run.h"
#include "check/check_run.h"
#include "results/exit_codes.h"
#include "core/text_file.h"
#include "maximus/ctl_syntax.h"
#include "platform/host_path.h"
#include "listing/listing_run.h"
#include "nightly/nightly_steps.h"
#include "platform/process.h"
#include "preview/preview_run.h"

namespace tolvane::companion {
namespace {

using exit_codes::kClean;
using exit_codes::kUsageError;

// Goes to the error stream with kUsageError, unlike the help text, which is regular output and
// ends with kClean. A new mode has to be added to both texts.
const char kUsage[] =
    "Usage:\n"
    "tolvane-check [<configfile>]\n"
    "tolvane-check --changes [--accept] [--quiet] [<configfile>]\n"
    "tolvane-check --ctl <msgarea.ctl>\n"
    "tolvane-check --areas [<fastecho.cfg>]\n"
    "tolvane-check --starter [<fastecho.cfg>]\n"
    "tolvane-check --adopt <msgarea.ctl> [<fastecho.cfg>] [--keep <file>]\n"
    "tolvane-check --convert [<configfile>]\n"
    "tolvane-check --compile [<configfile>]\n"
    "tolvane-check --access <access.ctl> <any of the above>\n"
    "tolvane-check --help | --version\n";

const char kHelp[] =
    "tolvane-check shows what Maximus's area compiler will do with the msgarea.ctl\n"
    "that tolvane writes, and what of FastEcho's areas never reaches Maximus.\n"
    "\n"
    "  tolvane-check [<configfile>]   read tolvane.cfg (or <configfile>) and\n"
    "                                 fastecho.cfg as tolvane does, write nothing,\n"
    "                                 report every finding by its tolvane.cfg line\n"
    "  --changes [<configfile>]       what a run of tolvane would change in the\n"
    "                                 msgarea.ctl at MAXPATH; nothing is written\n"
    "    --accept                     let through the widenings and warnings that\n"
    "                                 the token in TOLVANE_ACCEPT (or the file\n"
    "                                 tolvane.accept) stands for\n"
    "    --quiet                      print nothing where nothing would change\n"
    "  --ctl <file>                   check an existing msgarea.ctl by its lines\n"
    "  --areas [<fastecho.cfg>]       list FastEcho's areas as tolvane sees them\n"
    "  --starter [<fastecho.cfg>]     print a starting tolvane.cfg for that file\n"
    "  --adopt <msgarea.ctl> [<fastecho.cfg>] [--keep <file>]\n"
    "                                 print a tolvane.cfg that writes that\n"
    "                                 msgarea.ctl as far as it can, with comments\n"
    "                                 for what it cannot say; --keep writes the\n"
    "                                 divisions no setting can write into a new\n"
    "                                 file that the proposal INCLUDEs\n"
    "  --convert [<configfile>]       run tolvane, its trace into tolvane.log beside\n"
    "                                 msgarea.ctl; ends with tolvane's exit code\n"
    "  --compile [<configfile>]       where msgarea.ctl is not the one last\n"
    "                                 compiled, run Maximus's compiler\n"
    "                                 (TOLVANE_COMPILE, else silt max) and record\n"
    "                                 msgarea.ctl as compiled where it ends with 0\n"
    "  --access <access.ctl> ...      read access rules with that file's classes\n"
    "                                 (default: access.ctl beside msgarea.ctl)\n"
    "  --help, --version\n"
    "\n"
    "Exit status: 0 no warnings, 1 warnings, 2 usage error, 3 the inputs cannot\n"
    "be read (with tolvane's own message), the report cannot be written, or\n"
    "memory ran out. With\n"
    "--changes: 0 nothing would change, 1 something would, 4 the run would let\n"
    "someone in where no one of that kind could go before, 5 it would bring a\n"
    "warning of the plain check (3 comes first, then 4, then 5). With\n"
    "--adopt: 0 the first run would change nothing, 1 the comments list what it\n"
    "would.\n";

// "-x", "--quiet": no file name ("-" alone may be one).
bool looks_like_option(const std::string& argument) {
  // The size test comes first, so an empty argument is no option and its first character is not
  // looked at.
  return argument.size() > 1 && argument[0] == '-';
}

// For "  abc\r\ndef ghi" the split gives "abc\r\ndef", and the cut at the line end leaves "abc".
std::string first_word(std::string_view text) {
  std::string_view word, rest;
  maximus::split_first_word(maximus::trim_left(text), word, rest);
  // A word is cut at blanks alone: the line end may stand in it.
  return std::string(word.substr(0, word.find_first_of("\r\n")));
}

// The token a sysop accepted: TOLVANE_ACCEPT where it is set, else the
// first word of tolvane.accept beside the configuration file.
std::string accepted_token(platform::FileSystem& files, const std::string& config_name) {
  // A variable that is set but empty counts as unset. Where it has text, tolvane.accept is not
  // looked at, even if that text holds no word.
  if (const char* given = std::getenv("TOLVANE_ACCEPT"); given != nullptr && *given != '\0') {
    return first_word(given);
  }
  const std::string file = platform::beside(config_name, "tolvane.accept");
  std::string text;
  platform::NullSink quiet;
  // Both sinks discard what they get, so a token file that cannot be read causes no message: the
  // result is then an empty token, as it is where no such file exists.
  platform::Console console{quiet, quiet};
  if (files.kind_of(file) != platform::PathKind::kFile ||
      !core::read_text_file(files, file, console, text)) {
    return "";
  }
  return first_word(text);
}

// --changes [--accept] [--quiet] [<configfile>]; nothing where the
// arguments are none of these.
std::optional<preview::ChangesRequest> changes_request(platform::FileSystem& files,
                                                       const std::vector<std::string>& arguments) {
  preview::ChangesRequest request;
  bool accept = false, named = false;
  // Starts behind "--changes" itself. Options and file name may come in any order but only once
  // each: a second "--accept" fails its own test, is no file name either, and so ends in the
  // refusal.
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == "--accept" && !accept) {
      accept = true;
    } else if (arguments[i] == "--quiet" && !request.quiet) {
      request.quiet = true;
    } else if (!named && !looks_like_option(arguments[i])) {
      request.config_name = arguments[i];
      named = true;
    } else {
      return std::nullopt;
    }
  }
  // The token is looked up only after the loop, because the configuration file may be named behind
  // --accept, and tolvane.accept is sought beside that file.
  if (accept) request.accept = accepted_token(files, request.config_name);
  return request;
}

// --adopt <msgarea.ctl> [<fastecho.cfg>], --keep <file> anywhere behind
// it; nothing for other arguments, a usage error.
std::optional<int> adopt_mode(const std::vector<std::string>& arguments,
                              const std::optional<std::string>& access_file,
                              platform::FileSystem& files, platform::Console& console) {
  // Skips the mode word, so arguments must hold at least that one element; dispatch calls this
  // only after it has seen "--adopt" there.
  std::vector<std::string> files_named(arguments.begin() + 1, arguments.end());
  std::string keep;
  const auto at = std::find(files_named.begin(), files_named.end(), "--keep");
  // Option and value are taken out together, so what remains is purely positional: "m.ctl --keep
  // k.ctl fe.cfg" leaves m.ctl and fe.cfg. A "--keep" in last place has no value and stays in the
  // list.
  if (at != files_named.end() && at + 1 != files_named.end()) {
    keep = *(at + 1);
    files_named.erase(at, at + 2);
  }
  // A "--keep" still present is either one without a value or a second one; both are refused here
  // rather than taken for a file name.
  if (files_named.empty() || files_named.size() > 2 ||
      std::find(files_named.begin(), files_named.end(), "--keep") != files_named.end()) {
    return std::nullopt;
  }
  const auto fastecho_path = files_named.size() == 2
                                 ? std::optional<std::string>(files_named[1])
                                 : listing::default_fastecho_path(files, console);
  // Not finding a default fastecho.cfg is an input failure, not a usage error, so a status is
  // returned instead of nothing.
  if (!fastecho_path) return exit_codes::kInputsUnreadable;
  return adopt::adopt_ctl(files, files_named[0], *fastecho_path, access_file, keep, console);
}

// --convert or --compile, with the compiler the sysop names, else
// Maximus's own.
int nightly_step(const std::string& step, const std::string& config_name,
                 platform::FileSystem& files, platform::Console& console) {
  // Whatever is not "--convert" is treated as "--compile"; the caller lets only these two through.
  if (step == "--convert") return nightly::convert_into_log(files, config_name, console);
  const char* own = std::getenv("TOLVANE_COMPILE");
  // An empty TOLVANE_COMPILE counts as unset and gives "silt max".
  return nightly::compile_where_needed(files, config_name,
                                       own != nullptr && *own != '\0' ? own : "silt max",
                                       platform::run_command, console);
}

// Takes the arguments by value, since the access option is erased from them before the modes are
// matched.
int dispatch(std::vector<std::string> arguments, platform::Console& console,
             platform::FileSystem& files) {
  std::optional<std::string> access_file;
  // Recognised only in first place and with a value. A lone "--access" stays where it is and
  // reaches the usage error as an unknown option.
  if (arguments.size() >= 2 && arguments[0] == "--access") {
    access_file = arguments[1];
    arguments.erase(arguments.begin(), arguments.begin() + 2);
    // Help and version read no access rules, so putting an access file before them is refused.
    if (!arguments.empty() && (arguments[0] == "--help" || arguments[0] == "--version")) {
      console.err.write(kUsage);
      return kUsageError;
    }
  }
  const std::string first = arguments.empty() ? "" : arguments[0];
  // Counted after the access option is gone: "--access a.ctl --ctl m.ctl" leaves first as "--ctl"
  // and count as 2, so each mode can test its own length alone.
  const std::size_t count = arguments.size();
  if (first == "--help" && count == 1) {
    console.out.write(kHelp);
    return kClean;
  }
  if (first == "--version" && count == 1) {
    console.out.write("tolvane-check " TOLVANE_VERSION "\n");
    return kClean;
  }
  if (first == "--ctl" && count == 2) {
    return check::check_existing_ctl(files, arguments[1], access_file, console);
  }
  if (first == "--adopt") {
    // An empty optional means unusable arguments, not a status; the first word still looks like an
    // option, so the usage test below catches it.
    if (const std::optional<int> adopted = adopt_mode(arguments, access_file, files, console)) {
      return *adopted;
    }
  }
  if ((first == "--convert" || first == "--compile") && count <= 2) {
    return nightly_step(first, count == 2 ? arguments[1] : "tolvane.cfg", files, console);
  }
  if (first == "--changes") {
    if (std::optional<preview::ChangesRequest> request = changes_request(files, arguments)) {
      // The parser sees only what stands behind the access option, so the access file is filled in
      // here.
      request->access_file = access_file;
      return preview::show_changes(files, *request, console);
    }
  }
  if ((first == "--areas" || first == "--starter") && count <= 2) {
    // The default is looked for only when no file is named, so a named file works even where no
    // default can be found.
    const auto fastecho_path = count == 2 ? std::optional<std::string>(arguments[1])
                                          : listing::default_fastecho_path(files, console);
    if (!fastecho_path) return exit_codes::kInputsUnreadable;
    return listing::show_areas(files, *fastecho_path, first == "--starter", console);
  }
  // Catches what no mode took: unknown options, known ones with the wrong number of arguments, and
  // more than one plain file name. The modes above must therefore be tried before this.
  if (count > 1 || looks_like_option(first)) {
    console.err.write(kUsage);
    return kUsageError;
  }
  // At most one argument is left here, and it is no option: "my.cfg" is checked as named, and no
  // argument at all means tolvane.cfg.
  return check::check_configuration(files, count == 1 ? first : "tolvane.cfg", access_file,
                                    console);
}

}  // namespace

int run_check_command(const std::vector<std::string>& arguments, platform::Console& console,
                      platform::FileSystem& files) {
  // The handler for std::bad_alloc has to stand before the one for std::exception, its base class;
  // the other way round, running out of memory would be reported as an internal fault.
  try {
    return dispatch(arguments, console, files);
  } catch (const std::bad_alloc&) {
    console.err.write("tolvane-check: out of memory\n");
    // The status of unreadable inputs, so a caller that looks only at the exit code sees a check
    // that did not finish, not one with findings.
    return exit_codes::kInputsUnreadable;
  } catch (const std::exception& fault) {
    // A fault of this program is no finding: a script must not take it
    // for a clean or a changed file.
    console.err.write(std::string("tolvane-check: internal fault: ") + fault.what() + "\n");
    return exit_codes::kInputsUnreadable;
  }
}

}  // namespace tolvane::companion
