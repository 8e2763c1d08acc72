// tolvane-check: what Maximus's compiler will do with the msgarea.ctl that
// tolvane writes, before it does it.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "check/adopt.h"
#include "check/area_listing.h"
#include "check/changes.h"
#include "check/checks.h"
#include "check/composition.h"
#include "check/diagnostics.h"
#include "config/global_settings.h"
#include "fastecho/fastecho_loader.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/host_path.h"
#include "platform/line_reader.h"
#include "platform/process.h"
#include "platform/text_sink.h"

namespace {

using namespace tolvane;

// The numbers are part of the interface: the help text promises them to scripts. The --changes and
// --adopt modes return kWarnings too, there for "something would change" and "something is left
// over".
enum CheckExit : int {
  kClean = 0,         // no warnings (notes alone do not count)
  kWarnings = 1,
  kUsageError = 2,
  kInputsUnreadable = 3,  // after the converter's own message
};

// Written to the error stream with exit status 2 when the arguments fit no mode. A new mode needs
// its line here, its text in kHelp and its branch in run().
const char kUsage[] =
    "Usage:\n"
    "tolvane-check [<configfile>]\n"
    "tolvane-check --changes [<configfile>]\n"
    "tolvane-check --ctl <msgarea.ctl>\n"
    "tolvane-check --areas [<fastecho.cfg>]\n"
    "tolvane-check --starter [<fastecho.cfg>]\n"
    "tolvane-check --adopt <msgarea.ctl> [<fastecho.cfg>]\n"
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
    "  --ctl <file>                   check an existing msgarea.ctl by its lines\n"
    "  --areas [<fastecho.cfg>]       list FastEcho's areas as tolvane sees them\n"
    "  --starter [<fastecho.cfg>]     print a starting tolvane.cfg for that file\n"
    "  --adopt <msgarea.ctl> [<fastecho.cfg>]\n"
    "                                 print a tolvane.cfg that writes that\n"
    "                                 msgarea.ctl as far as it can, with comments\n"
    "                                 for what it cannot say\n"
    "  --help, --version\n"
    "\n"
    "Exit status: 0 no warnings, 1 warnings, 2 usage error, 3 the inputs cannot\n"
    "be read (with tolvane's own message). With --changes: 0 nothing would\n"
    "change, 1 something would. With --adopt: 0 the first run would change\n"
    "nothing, 1 the comments list what it would.\n";

// Findings are written in the order they come in, with the summary last. The exit status depends
// on warnings alone, so a report made up of notes still ends with 0.
int report(const std::vector<check::Diagnostic>& diagnostics, platform::Console& console) {
  for (const check::Diagnostic& diagnostic : diagnostics) {
    console.out.write(check::format_diagnostic(diagnostic));
  }
  console.out.write(check::summary_line(diagnostics));
  return check::has_warnings(diagnostics) ? kWarnings : kClean;
}

int check_configuration(const std::string& config_name, platform::Console& console) {
  check::Composition composition;
  if (check::compose(config_name, platform::host_file_system(), console, composition) != 0) {
    return kInputsUnreadable;
  }
  // The text moves into ctl, which is its one holder from here on. diagnose() still needs the
  // composition for its other members.
  const maximus::CtlFile ctl = maximus::read_ctl(std::move(composition.msgarea_ctl));
  return report(check::diagnose(composition, ctl, check::check_ctl(ctl, true, check::this_host())), console);
}

// The whole text of a msgarea.ctl; false, after the message, when it
// cannot be opened or is no regular file (a pipe would never end, a device
// might not).
bool read_ctl_text(const std::string& ctl_name, platform::Console& console, std::string& text) {
  platform::FileSystem& files = platform::host_file_system();
  const std::string shown = platform::display_path(ctl_name);
  const platform::PathKind kind = files.kind_of(ctl_name);
  // A path where nothing exists passes this test on purpose and gets the "Error opening" message
  // below, as does a file that is there but cannot be opened.
  if (kind == platform::PathKind::kDirectory || kind == platform::PathKind::kOther) {
    console.err.write("Error reading " + shown + ": not a regular file\n");
    return false;
  }
  const auto file = kind == platform::PathKind::kFile ? files.open_input(ctl_name) : nullptr;
  if (!file) {
    console.err.write("Error opening " + shown + "\n");
    return false;
  }
  // Read straight into the text, in room of the file's size where known
  // (and a byte more, so that the read that meets the end is short).
  text.resize(std::max<std::size_t>(check::room_for(files, ctl_name) + 1, 65536));
  // For a file of 100000 bytes whose size is known, the buffer has 100001: the first read gets
  // 100000, less than it asked for, and the loop ends. Without the additional byte the buffer
  // would be full, and would be doubled just to find the end.
  std::size_t filled = 0;
  for (;;) {
    const std::size_t wanted = text.size() - filled;
    const std::size_t got = file->read(reinterpret_cast<unsigned char*>(&text[filled]), wanted);
    filled += got;
    // A full read says nothing about the end, so the loop goes on until one comes back short.
    if (got < wanted) break;
    // After a full read no room is left. Doubling makes sure the next read asks for at least one
    // byte; asking for none could not come back short, and the loop would not end.
    text.resize(text.size() * 2);
  }
  // Cuts off the zero bytes that resize() put behind what was read; they would otherwise count as
  // part of the file.
  text.resize(filled);
  return true;
}

// What a run would change in the msgarea.ctl at MAXPATH; a file that is not
// there yet makes every area new. A MAXPATH where the run could not write
// ends here as the run would.
int show_changes(const std::string& config_name, platform::Console& console) {
  check::Composition composition;
  if (check::compose(config_name, platform::host_file_system(), console, composition) != 0) {
    return kInputsUnreadable;
  }
  platform::FileSystem& files = platform::host_file_system();
  const std::string maxpath = composition.inputs.globals.maxpath;
  // An empty MAXPATH stands for the current directory, which has to be asked for as ".".
  if (files.kind_of(maxpath.empty() ? "." : maxpath) != platform::PathKind::kDirectory) {
    console.err.write("tolvane-check: MAXPATH " + platform::display_path(maxpath) +
                      " is no directory this user can reach: a run would end with "
                      "\"Error opening msgarea.ctl\" (exit code 12)\n");
    return kInputsUnreadable;
  }
  const std::string ctl_name = platform::join_path(maxpath, "msgarea.ctl");
  std::string old_text;
  // Only a file that is there is read, so a first run is no error: old_text stays empty and the
  // comparison finds everything added.
  if (files.kind_of(ctl_name) != platform::PathKind::kNothing &&
      !read_ctl_text(ctl_name, console, old_text)) {
    return kInputsUnreadable;
  }
  // The bytes the run would write: the nightly answer needs no comparison.
  if (!old_text.empty() && old_text == composition.msgarea_ctl) {
    // An empty list gives the "no changes" line, the same answer the full comparison gives when it
    // finds nothing.
    console.out.write(check::changes_summary({}));
    return kClean;
  }
  // Both texts are moved away here, so the comparison of the bytes above has to come first.
  const maximus::CtlFile composed = maximus::read_ctl(std::move(composition.msgarea_ctl));
  const maximus::CtlFile old = maximus::read_ctl(std::move(old_text));
  std::vector<check::Change> changes = check::find_changes(composition, composed, old,
                                                             maximus::host_of(platform::host_path_rules()));
  if (auto line_ends = check::line_end_change(old, composed, platform::host_path_rules())) {
    // Line ends concern the whole file and go before the single changes. Being in the list, they
    // also count in the summary and in the exit status, even where nothing else differs.
    changes.insert(changes.begin(), std::move(*line_ends));
  }
  const std::string shown = platform::display_path(ctl_name);
  for (const check::Change& change : changes) {
    console.out.write(check::format_change(change, shown, config_name));
  }
  console.out.write(check::changes_summary(changes));
  // Uses the status for warnings to say that a run would change the file.
  return changes.empty() ? kClean : kWarnings;
}

int check_existing_ctl(const std::string& ctl_name, platform::Console& console) {
  std::string text;
  // There is no configuration to trace findings to in this mode, so they are reported by the lines
  // of the msgarea.ctl itself.
  if (!read_ctl_text(ctl_name, console, text)) return kInputsUnreadable;
  const maximus::CtlFile ctl = maximus::read_ctl(std::move(text));
  return report(check::diagnose_ctl(ctl_name, ctl, check::check_ctl(ctl, false, check::this_host())),
                console);
}

// FastEcho's tables, or nullptr after the converter's own message.
std::unique_ptr<fastecho::FastEchoImage> load_image(const std::string& fastecho_path,
                                                    platform::Console& console) {
  // Held by a unique_ptr so that adopt_ctl() can hand the tables over to adopt(), and so that a
  // failed load frees them on return.
  auto image = std::make_unique<fastecho::FastEchoImage>();
  if (fastecho::load_fastecho_image(platform::host_file_system(), fastecho_path, *image,
                                    console.err) != fastecho::kImageLoaded) {
    return nullptr;
  }
  return image;
}

int show_areas(const std::string& fastecho_path, bool as_starter, platform::Console& console) {
  // The listing and the starting configuration share the loading and its failure, and neither has
  // warnings to report: once the tables are read, the status is 0.
  const auto image = load_image(fastecho_path, console);
  if (!image) return kInputsUnreadable;
  console.out.write(as_starter ? check::starter_config(*image, fastecho_path,
                                                            platform::host_path_rules())
                               : check::area_table(*image));
  return kClean;
}

// Where --areas and --starter look without a file: the FEPATH of the
// tolvane.cfg here, when it names one, else fastecho.cfg here. The
// configuration is read quietly: its faults are for the other modes.
std::string default_fastecho_path() {
  platform::FileSystem& files = platform::host_file_system();
  const auto config_file = files.open_input("tolvane.cfg");
  // No tolvane.cfg is the usual case before a starter has been made, and so no error.
  if (!config_file) return "fastecho.cfg";
  platform::LineReader config(*config_file);
  platform::NullSink quiet;
  // Both streams lead to the sink that drops what it gets. A message here would also mix with the
  // table or configuration the caller is about to print.
  platform::Console console{quiet, quiet};
  config::GlobalSettings globals{};
  config::GlobalSourceLines lines;
  // The line number tells whether the file has an FEPATH, as the globals alone would not show an
  // absent one. A configuration that cannot be read through is treated like one without FEPATH.
  if (config::read_global_settings(config, globals, console, &lines) != config::kGlobalsRead ||
      lines.fepath == 0) {
    return "fastecho.cfg";
  }
  return platform::join_path(globals.fepath, "fastecho.cfg");
}

// A tolvane.cfg for a sysop's own msgarea.ctl, on standard output.
int adopt_ctl(const std::string& ctl_name, const std::string& fastecho_path,
              platform::Console& console) {
  std::string text;
  if (!read_ctl_text(ctl_name, console, text)) return kInputsUnreadable;
  auto image = load_image(fastecho_path, console);
  if (!image) return kInputsUnreadable;
  // The old file is read as an outline here, not with read_ctl() as in the other modes, and takes
  // over the text.
  const maximus::CtlFile old = maximus::read_ctl_outline(std::move(text));
  check::AdoptRequest request;
  request.ctl_path = ctl_name;
  request.ctl_shown = platform::display_path(ctl_name);
  request.fastecho_path = fastecho_path;
  // The image belongs to adopt() from here on and must not be used below.
  const check::AdoptResult result = check::adopt(old, std::move(image), request);
  // The configuration alone goes to standard output, so it can be redirected into a file; the
  // count goes to the error stream and stays out of it.
  console.out.write(result.config);
  // One takes the singular and zero the plural: "1 area", "0 areas". For what is left over, zero
  // is worded as "nothing" instead.
  const auto counted = [](std::size_t n, const char* one, const char* more) {
    return std::to_string(n) + " " + (n == 1 ? one : more);
  };
  console.err.write("tolvane-check: " + counted(result.divisions, "division", "divisions") +
                    " and " + counted(result.areas, "area", "areas") + " adopted, " +
                    (result.left_over == 0 ? std::string("nothing")
                                           : counted(result.left_over, "thing", "things")) +
                    " left over\n");
  return result.left_over == 0 ? kClean : kWarnings;
}

int run(const std::vector<std::string>& arguments, platform::Console& console) {
  // Without arguments this is the empty string, which matches no option, so the call falls through
  // to the check of tolvane.cfg.
  const std::string first = arguments.empty() ? "" : arguments[0];
  const std::size_t count = arguments.size();
  // Each mode tests its number of arguments together with its name. An option with too few or too
  // many, such as --ctl without a file, matches no branch and reaches the usage message below.
  if (first == "--help" && count == 1) {
    console.out.write(kHelp);
    return kClean;
  }
  if (first == "--version" && count == 1) {
    console.out.write("tolvane-check " TOLVANE_VERSION "\n");
    return kClean;
  }
  if (first == "--ctl" && count == 2) return check_existing_ctl(arguments[1], console);
  if (first == "--adopt" && (count == 2 || count == 3)) {
    // The default is looked up only where no file was given, so a named fastecho.cfg does not
    // depend on the tolvane.cfg in this directory.
    return adopt_ctl(arguments[1], count == 3 ? arguments[2] : default_fastecho_path(), console);
  }
  if (first == "--changes" && count <= 2) {
    return show_changes(count == 2 ? arguments[1] : "tolvane.cfg", console);
  }
  if ((first == "--areas" || first == "--starter") && count <= 2) {
    return show_areas(count == 2 ? arguments[1] : default_fastecho_path(), first == "--starter",
                      console);
  }
  // A single "-" is taken as a file name, not as an option. Anything longer that begins with "-"
  // and got this far is unknown or has the wrong number of arguments.
  const bool option = !first.empty() && first[0] == '-' && first.size() > 1;
  if (count > 1 || option) {
    console.err.write(kUsage);
    return kUsageError;
  }
  // One argument that is no option is the name of the configuration file.
  return check_configuration(count == 1 ? first : "tolvane.cfg", console);
}

}  // namespace

int main(int argc, char* argv[]) {
  // Comes before the streams are made and before anything is read or written, as it sets up the
  // process they work in.
  platform::prepare_process();
  platform::buffer_standard_output();
  platform::ConsoleStream out(stdout);
  platform::ConsoleStream err(stderr, stdout);
  platform::Console console{out, err};
  // Leaves out the program's name, so arguments[0] is the first real argument. With an argc of 0
  // there is no name to skip, and both ends of the range are argv.
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return run(arguments, console);
}
