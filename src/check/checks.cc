/*
 * Judges a msgarea.ctl that has already been parsed, and gives back findings that each point at a
 * fixed row of a table of checks. One pass goes over the unknown outer lines, then each division
 * and its areas. An area's statements are read first and gathered into facts, since some verdicts
 * depend on several statements whatever their order. What the host does not tell (path rules,
 * files, access classes) switches off the checks that need it instead of failing. The findings are
 * sorted by line at the end, because the pass does not meet them in that order.
 */
#include "check/checks.h"

#include "maximus/access_gain.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "maximus/compiled_area.h"
#include "maximus/opened_paths.h"


namespace tolvane::check {
namespace {

// Judges by the first character alone: "1:2/3" and ".5" pass, "Hello" does not. The empty test
// comes first so that word[0] is never read from an empty word.
bool is_address(const std::string& word) {
  return !word.empty() &&
         ((word[0] >= '0' && word[0] <= '9') || word[0] == '.');
}

// The directory part of a path, up to its last separator; what a PATHMAP
// line would name.
std::string directory_of(const std::string& path) {
  // The separator itself is kept: "C:\mail\net" gives "C:\mail\". A path without a separator comes
  // back whole, so "net" stays "net" and the result is empty only for an empty path.
  const std::size_t last = path.find_last_of("\\/");
  return last == std::string::npos ? path : path.substr(0, last + 1);
}

// What an area's statements say of its message base, and of its kind.
struct AreaFacts {
  // An index among the area's statements, with -1 for none. The first Style statement with Echo is
  // kept, so the finding points there even if a later one repeats the word.
  int echo_statement = -1;  // the Style statement that says Echo
  bool tagged = false;
  // -1 until a Path statement is met. Each later Path overwrites this and the path below, so the
  // base check judges the last one.
  int path_statement = -1;
  std::string path;
  maximus::Style style;     // its Style lines added up, as the compiler does
  // Holds for the area only once all its Style lines are added. Asked in the middle of the
  // statements, it could still change its answer.
  bool dot_msg() const { return style.base() == maximus::StyleBase::kDotMsg; }
};

// One object serves one run: the findings and the names seen so far pile up in its members, and a
// second run() would report the first run's findings again and take every name for a duplicate. It
// keeps references to the file and the host, so both must outlive it.
class Rules {
 public:
  // The division names of the file are copied into area_names_, because key_within is later asked
  // for area names through that member and the file itself is const here.
  Rules(const maximus::CtlFile& file, bool written_by_tolvane, const CheckHost& host)
      : file_(file), written_by_tolvane_(written_by_tolvane), host_(host),
        area_names_(file.names) {}

  // Fills findings_ in the order of the walk, sorts it by line and returns a copy. Divisions are
  // walked in file order, so of two with the same name the later one is reported.
  std::vector<Finding> run() {
    // In tolvane's own file a CR comes from a FastEcho text: control-character.
    if (!written_by_tolvane_ && file_.first_cr_lf_line != 0 &&
        host_.path_rules == platform::PathRules::kPosix) {
      // Reported once, at the first such line, and not for each line of the file. Unset path rules
      // compare unequal to kPosix, so an unknown host gives no finding here. The place is empty
      // since the finding belongs to no division or area.
      add(CheckId::kCrLfLineEnds, file_.first_cr_lf_line, "CR LF", CtlPlace{});
    }
    // A continuation is the tail of an outer line beyond the limit, so it is reported as too long;
    // calling it an unknown statement would hide the cause.
    for (const maximus::CtlOuterLine& unknown : file_.unknown) {
      add(unknown.continuation ? CheckId::kLineTooLong : CheckId::kOuterStatement, unknown.line,
          unknown.text, CtlPlace{});
    }
    for (std::size_t d = 0; d < file_.divisions.size(); ++d) {
      const maximus::CtlDivision& division = file_.divisions[d];
      // The entry at index 0 is not judged as a division, yet its areas are checked like those of
      // the others.
      if (d > 0) check_division(d, division);
      for (std::size_t a = 0; a < division.areas.size(); ++a) {
        check_area(d, a, division, division.areas[a]);
      }
    }
    // The walk adds findings out of order: outer lines come before all divisions, and an area's
    // path and style verdicts come after its statements. The sort must be stable so that findings
    // on one line keep the order in which the checks made them.
    std::stable_sort(findings_.begin(), findings_.end(),
                     [](const Finding& x, const Finding& y) { return x.line < y.line; });
    return findings_;
  }

 private:
  // Each finding goes through here. The quoted text is copied into a string of its own, so callers
  // may pass a view into the parsed file or a temporary. The place is taken by value, which lets
  // check_area go on changing its own.
  void add(CheckId check, int line, std::string_view quoted, CtlPlace place,
           std::string detail = "") {
    findings_.push_back(
        Finding{&check_of(check), line, std::string(quoted), place, std::move(detail)});
  }

  // Checks the fields as the split on blanks gives them, not as the writer meant them. The
  // division finding is added first, and the others may follow for the same line.
  void check_division(std::size_t d, const maximus::CtlDivision& division) {
    CtlPlace place;
    place.division = d;
    place.on_division = true;
    // With an empty name, the access rule is read as the name and "." as the access rule. With an
    // empty access rule, "." is again read as the access rule. With both empty, "." is read as the
    // name. A rule "A B" leaves B as the display file, which is told apart only in a file tolvane
    // wrote, as another file may name a real display file there.
    const maximus::DivisionFields& fields = division.fields;
    // An empty name or access rule lets the display file's "." move up; a
    // blank in the access rule pushes a word of it into the display file.
    const bool shifted = fields.count < 3 || fields.name == maximus::kNoDisplayFile ||
                         fields.access == maximus::kNoDisplayFile ||
                         (written_by_tolvane_ && fields.display != maximus::kNoDisplayFile);
    if (shifted) {
      add(CheckId::kDivisionFields, division.line, division.text, place);
    }
    const std::string& name = fields.name;
    // A name that is just "." is a moved display file and was reported above, so it is not
    // reported again as a dot in a name.
    if (name != maximus::kNoDisplayFile && name.find('.') != std::string::npos) {
      add(CheckId::kDotInName, division.line, name, place);
    }
    // With fewer than two fields there is no access rule to read. After a shift the rule judged
    // here is the field that landed in its place.
    if (fields.count >= 2) check_rule(fields.access, division.line, place);
    // emplace leaves an existing entry alone and returns false in second, so the first division of
    // a name stays and each further one gives a finding. The comparison is by name_key, while the
    // full name is built just for the message.
    if (!seen_divisions_.emplace(division.name_key, division.line).second) {
      add(CheckId::kDuplicateDivision, division.line, maximus::full_name(file_, d), place);
    }
  }

  // Works in three steps: the name, then the statements, which also fill the facts, then the
  // verdicts that need all the facts. One place object is changed along the way and must fit each
  // finding at the moment it is added.
  void check_area(std::size_t d, std::size_t a, const maximus::CtlDivision& division,
                  const maximus::CtlArea& area) {
    CtlPlace place;
    place.division = d;
    place.area = a;
    place.on_area_name = true;
    if (area.name.find('.') != std::string::npos)
      add(CheckId::kDotInName, area.line, area.name, place);
    // Quotes name_text, the text as the line has it, since the name itself is empty and would show
    // nothing.
    if (area.name.empty()) add(CheckId::kEmptyAreaName, area.line, area.name_text, place);
    // "<division>.<area>" is one full name to Maximus, as a division's is.
    if (!seen_areas_.emplace(area_names_.key_within(division.name_key, area.name), area.line)
             .second) {
      // The full name is joined with "." only where there is a division name: area "NET" in
      // division "Mail" is shown as "Mail.NET", and with an empty division name as "NET".
      const std::string division_name = maximus::full_name(file_, d);
      const std::string area_name(area.name);
      add(CheckId::kDuplicateArea, area.line,
          division_name.empty() ? area_name : division_name + "." + area_name, place);
    }
    // The facts start anew for each area, so a Tag or Style of one area cannot count for the next.
    const maximus::AreaStatements statements(area);
    AreaFacts facts;
    // The index s is what the place and the facts store, so later steps can fetch the same
    // statement from this list again.
    for (std::size_t s = 0; s < statements.size(); ++s) {
      place.on_area_name = false;
      place.statement = static_cast<int>(s);
      check_statement(statements[s], place, facts);
    }
    // Waits until all statements are read, because a Style line behind the Path can still decide
    // whether the base is a *.MSG directory or a Squish file.
    if (facts.path_statement >= 0) {
      place.statement = facts.path_statement;
      check_base_path(statements[static_cast<std::size_t>(facts.path_statement)], place, facts);
    }
    // The verdicts below concern the area as a whole, so the place goes back to the area's name
    // and the statement index of the loop or the path check is cleared. Without this, the findings
    // would be traced to the last statement.
    place.on_area_name = true;
    place.statement = -1;
    using maximus::StyleFlag;
    // Asks whether the flag was written on any of the Style lines, as the kind of base and the
    // flag may stand on different ones.
    if (facts.dot_msg() && facts.style.written(StyleFlag::kAudit)) {
      add(CheckId::kAuditOnMsg, area.line, area.name, place);
    }
    if (facts.dot_msg() && facts.style.written(StyleFlag::kAttach)) {
      add(CheckId::kAttachOnMsg, area.line, area.name, place);
    }
    // Decided after the loop since the Tag may stand before or behind the Style line. The finding
    // points at the Style line that says Echo, there being no Tag line to point at.
    if (facts.echo_statement >= 0 && !facts.tagged) {
      const maximus::CtlStatement& style =
          statements[static_cast<std::size_t>(facts.echo_statement)];
      // The place was set to the area's name above and must be moved to the Echo statement, or the
      // finding would quote one line and be traced to another.
      place.on_area_name = false;
      place.statement = facts.echo_statement;
      add(CheckId::kEchoWithoutTag, style.line, style.text(), place);
    }
  }

  // A class name Maximus does not know stands for the top level: a typo
  // closes the area, or hides the division, to all but the highest.
  void check_rule(std::string_view rule, int line, const CtlPlace& place) {
    // Without the access classes a class name cannot be turned into a level, so no rule is judged,
    // not even one that gives its level as a number.
    if (host_.classes == nullptr) return;
    const maximus::AccessRule read = maximus::read_access_rule(rule, *host_.classes);
    // Reports a rule that admits nobody at the levels below 65535, however it came to that. A
    // mistyped class name is one way; a rule that names the top level on purpose is reported as
    // well.
    if (!maximus::lets_in_anyone_below(read, 65535)) add(CheckId::kAccessClosed, line, rule, place);
  }

  // Maximus's compiler takes any path without a word and, where no base
  // is, makes an empty one: of the kind its Style lines give.
  void check_base_path(const maximus::CtlStatement& statement, const CtlPlace& place,
                       const AreaFacts& facts) {
    // Without path rules it is not known whether a backslash or a drive letter means anything, so
    // the path is not judged at all.
    if (!host_.path_rules) return;
    const bool posix = *host_.path_rules == platform::PathRules::kPosix;
    // Tests the path as written, before it is turned into the opened one. The answer is used
    // twice: for the note on the path, and below for the directory the compiler would make.
    const bool dos_parts = platform::has_dos_path_parts(facts.path);
    if (posix && dos_parts) {
      // Quotes just the directory, which is what a PATHMAP line needs, and shows what it becomes
      // on UNIX: "C:\mail\net" is quoted as "C:\mail\" and shown as opened at "/mail/".
      add(CheckId::kDosPath, statement.line, directory_of(facts.path), place,
          "is opened as '" + directory_of(maximus::unix_path_of(facts.path)) + "'");
    }
    // The base as Maximus opens it: "." parts and doubled separators as nothing.
    const std::string opened = posix ? maximus::opened_path(facts.path, maximus::Host::kUnix)
                                     : facts.path;
    // A relative path depends on the directory Maximus runs in, which is not known here, so it is
    // not looked up. The test uses the opened form, as "C:\mail" becomes absolute on UNIX only
    // once it is converted.
    if (host_.files == nullptr || !platform::is_absolute_path(opened, *host_.path_rules)) return;
    const bool dot_msg = facts.dot_msg();
    // A *.MSG base is the directory itself, while a Squish base is looked up by its .sqd file: the
    // path "/mail/net" is looked for as "/mail/net.sqd".
    const std::string base_file = dot_msg ? opened : opened + ".sqd";
    // Made at the first path that needs a lookup and then shared by all areas of the run. The
    // early returns above guarantee that files and path rules are set by now.
    if (!bases_) bases_.emplace(*host_.files, posix);
    // The lookup is told whether to look for a directory or a file. Of its answers two give a
    // finding; any other passes in silence.
    const maximus::BaseLookup lookup = bases_->look_up(base_file, dot_msg);
    if (lookup.state == maximus::BaseState::kOtherCase) {
      // Quotes the name Maximus will ask for and shows the one found on the disk, so that the
      // difference in letter case can be seen side by side.
      add(CheckId::kBaseCase, statement.line, base_file, place, "(found '" + lookup.found + "')");
    } else if (lookup.state == maximus::BaseState::kMissing) {
      // The compiler makes a *.MSG directory under the name as written.
      const std::string made =
          dot_msg && posix && dos_parts
              ? "(the compiler creates a directory named '" + facts.path +
                    "' in its working directory)"
              : "";
      // The detail is empty except for a *.MSG area with DOS path parts on UNIX, where the
      // directory made differs from the one that was looked up.
      add(CheckId::kMissingBase, statement.line, base_file, place, made);
    }
  }

  // Reports what one statement shows by itself and notes in facts what must wait for the whole
  // area. The place must already hold this statement's index, since the facts take it from there.
  void check_statement(const maximus::CtlStatement& statement, const CtlPlace& place,
                       AreaFacts& facts) {
    // What Maximus takes as a statement of its own.
    if (statement.continuation) {
      // Returns at once: the rest of an overlong line is not a statement anybody wrote, and
      // judging it further would add a misleading unknown-statement finding.
      add(CheckId::kLineTooLong, statement.line, statement.text(), place);
      return;
    }
    // Does not return: the value that is left is still judged below, so one line can give this
    // finding and another.
    if (!statement.cut().empty()) {
      add(CheckId::kCommentCutsValue, statement.line, statement.cut(), place);
    }
    using maximus::Statement;
    switch (statement.statement) {
      case Statement::kUnknown:
        add(CheckId::kUnknownStatement, statement.line, statement.text(), place);
        return;
      case Statement::kAcs:
        check_rule(statement.value(), statement.line, place);
        return;
      case Statement::kTag:
        // Any Tag statement counts, whatever its value.
        facts.tagged = true;
        return;
      case Statement::kPath:
        // Stores the index and a trimmed copy of the path, and leaves the verdict to
        // check_base_path after the loop.
        facts.path_statement = place.statement;
        facts.path = std::string(maximus::trim_blanks(statement.value()));
        return;
      case Statement::kRenum:
        if (!maximus::renum_form_kept(statement.value())) {
          add(CheckId::kRenumForm, statement.line, statement.text(), place);
        }
        return;
      case Statement::kOrigin:
        check_origin(statement, place);
        return;
      case Statement::kStyle:
        check_style(statement, place, facts);
        return;
      default:
        // The other known statements share one test, which returns null for an accepted form.
        // Otherwise it returns the rule that was broken, which becomes the finding's detail.
        if (const char* rule =
                maximus::broken_statement_form(statement.statement, statement.value())) {
          add(CheckId::kStatementForm, statement.line, statement.text(), place, rule);
        }
    }
  }

  void check_origin(const maximus::CtlStatement& statement, const CtlPlace& place) {
    // "1:2/3 1:2/4 Hello" splits into three words and passes. "1:2/3 1:2/4" has addresses but no
    // text, and "Hello 1:2/3" fails on its first word.
    const std::vector<std::string> words = maximus::split_blanks(statement.value());
    // The count is tested first, so the two words are read only where they exist.
    if (words.size() < 2 || !is_address(words[0]) || !is_address(words[1])) {
      add(CheckId::kOriginAddresses, statement.line, statement.text(), place);
    } else if (words.size() == 2) {
      add(CheckId::kOriginWithoutText, statement.line, statement.text(), place);
    }
  }

  // The words the compiler reads, by what they are to it.
  void check_style(const maximus::CtlStatement& statement, const CtlPlace& place,
                   AreaFacts& facts) {
    // The whole value is added before its words are judged, so that the base and flags of all
    // Style lines are summed up for check_area. An unknown word is reported below but does not
    // stop the rest from counting.
    facts.style.add(statement.value());
    // Goes over just the words the compiler reads. Each unknown one gives a finding of its own
    // that quotes the word, not the line.
    for (const std::string_view word : maximus::style_words_read(statement.value())) {
      const maximus::StyleWord known = maximus::style_word(word);
      if (known.kind == maximus::StyleWord::Kind::kUnknown) {
        add(CheckId::kStyleWord, statement.line, std::string(word), place);
      } else if (known.is(maximus::StyleFlag::kEcho) && facts.echo_statement < 0) {
        // Set once, as the condition requires that no Echo was seen before in this area.
        facts.echo_statement = place.statement;
      }
    }
  }

  const maximus::CtlFile& file_;
  bool written_by_tolvane_;
  const CheckHost& host_;
  // Empty until a path is looked up, so a run without files never makes one.
  std::optional<maximus::BaseFinder> bases_;
  std::vector<Finding> findings_;
  std::map<std::size_t, int> seen_divisions_;  // by the key of the full name
  maximus::DivisionNames area_names_;          // the file's, and those of its areas
  // By the key of the area's full name, so the same area name in two divisions is no duplicate.
  // Kept apart from the divisions' map: an area and a division are not compared with each other.
  std::map<std::size_t, int> seen_areas_;
};

}  // namespace

// The messages of line-too-long and desc-cut name the compiler's buffers.
static_assert(maximus::kAreaLineLimit == 119 && maximus::kOuterLineLimit == 254,
              "say the line limits anew in the messages below");

// The rows must stand in exactly the order of CheckId, since check_of uses the id as an index. A
// row added, moved or left out in one place and not in the other gives every check behind it the
// wrong message.
const std::vector<Check>& all_checks() {
  // Built at the first call and kept until the program ends. It is never changed, so the pointers
  // that findings hold to its rows stay valid.
  static const std::vector<Check> kChecks = {
      {CheckId::kDefinitionError, "definition-error", Severity::kWarning,
       "tolvane ends the run at this line of a group definition, and writes nothing",
       "mend the line as the error's message says"},
      {CheckId::kRunWouldFail, "run-would-fail", Severity::kWarning,
       "a run would end before it writes msgarea.ctl, with",
       "make MAXPATH a directory this user may write, and msgarea.ctl a file or a link to "
       "one there"},
      {CheckId::kSkippedLine, "skipped-line", Severity::kWarning,
       "tolvane takes no such line here and passes over it (\"Keyword unknown or "
       "misplaced!\")",
       "check the keyword and its value; global keywords stand outside `fegroup` blocks"},
      {CheckId::kBlockEndText, "block-end-text", Severity::kWarning,
       "the fegroup block ends at this line, and tolvane passes over the text behind "
       "`end fegroup` (\"Keyword unknown or misplaced!\")",
       "write `end fegroup` alone on the line"},
      {CheckId::kAccessClosed, "access-closed", Severity::kWarning,
       "the access rule lets in no user below level 65535: a class name access.ctl does not "
       "have stands for 65535, so only the highest level passes",
       "check the rule's class names against access.ctl (letter case aside), or name the level "
       "by its number"},
      {CheckId::kAccessClassesAssumed, "access-classes-assumed", Severity::kNote,
       "no access.ctl beside msgarea.ctl: access rules are read with the classes Maximus 3 is "
       "distributed with",
       "name the access.ctl Maximus reads with --access <file>, or put it beside msgarea.ctl"},
      {CheckId::kAccessCtl, "access-ctl", Severity::kWarning,
       "Maximus's compiler complains of this line of access.ctl, and reads the classes "
       "otherwise than they look",
       "end each Access block with End, and give each class a name of its own"},
      {CheckId::kOriginEmptied, "origin-emptied", Severity::kWarning,
       "ORIGIN without a value: tolvane warns of it as unknown, yet it empties the default "
       "origin text, so areas whose group and FastEcho give none get no origin text",
       "give ORIGIN its text, or remove the line to keep the text of an earlier ORIGIN"},
      {CheckId::kNulByte, "nul-byte", Severity::kWarning,
       "the line holds a NUL byte: tolvane reads the line up to it and passes over the rest",
       "remove the NUL byte (an editor that saved the file in UTF-16 writes one behind every "
       "character: save it as plain ASCII)"},
      {CheckId::kBlockOrigin, "block-origin", Severity::kNote,
       "inside an fegroup block this line is the block's own setting, not the global one "
       "its capitals spell",
       "to set it for every group, move the line above the first group definition; to keep "
       "it the block's, write it in small letters as the block's keywords are"},
      {CheckId::kByteOrderMark, "byte-order-mark", Severity::kNote,
       "the file begins with a UTF-8 byte order mark, which tolvane passes over",
       "nothing to change; older versions of tolvane read the mark as part of the first "
       "line, so save tolvane.cfg without it (as plain ASCII or \"UTF-8 without BOM\") "
       "where one of them reads it too"},
      {CheckId::kDivisionFields, "division-fields", Severity::kWarning,
       "MsgDivisionBegin is split on blanks, and an empty or blank-holding name or "
       "access rule shifts its fields: the division's areas are hidden from every user",
       "give the definition an `acs` without blanks, and a `name` where FastEcho names "
       "no group", core::TraceHint::kDivisionAccess},
      {CheckId::kCommentCutsValue, "comment-cuts-value", Severity::kWarning,
       "';' and '%' start a comment inside an area definition: Maximus drops the rest "
       "of the value",
       "remove ';' and '%' from the value (FastEcho's area, or the keyword in tolvane.cfg)"},
      {CheckId::kCrLfLineEnds, "cr-lf-line-ends", Severity::kWarning,
       "the file has CR LF line ends: Maximus for UNIX keeps the CR in every statement and "
       "reports them as unknown ('Echo^M')",
       "let tolvane write the file on this host, or turn its line ends into LF"},
      {CheckId::kLineTooLong, "line-too-long", Severity::kWarning,
       "Maximus reads 119 characters of a line inside an area, 254 outside, and takes the "
       "rest as a line of its own",
       "shorten the value (a `take` line, FastEcho's path or description)"},
      {CheckId::kDescCut, "desc-cut", Severity::kWarning,
       "Maximus reads 119 characters of a line: tolvane cuts the Desc line there, and the "
       "rest of the description is lost",
       "shorten the `areadesc` text, or choose a mode without the tag or FastEcho's "
       "description"},
      {CheckId::kUnknownStatement, "unknown-statement", Severity::kWarning,
       "Maximus knows no such statement inside an area and reports it as unknown",
       "make every `take` line a Maximus area statement or a `%` comment"},
      {CheckId::kIncludeUnopenable, "include-unopenable", Severity::kWarning,
       "Maximus's compiler cannot open the file this Include line names: it stops there "
       "with a fatal error, and nothing behind the line is compiled",
       "name a file that is there (a relative name is taken from the directory Maximus's "
       "compiler runs in), or remove the line"},
      {CheckId::kIncludeLoop, "include-loop", Severity::kWarning,
       "the Include line names a file that is being read already: Maximus's compiler would "
       "read the files again and again",
       "include each file once, from one place"},
      {CheckId::kIncludeRelative, "include-relative", Severity::kNote,
       "a relative Include name is taken from the directory Maximus's compiler runs in: "
       "tolvane-check looked beside msgarea.ctl, where it usually runs",
       "nothing to change where the compiler runs in the directory of msgarea.ctl; else name "
       "the file with its whole path"},
      {CheckId::kAreaBlockUnused, "area-block-unused", Severity::kWarning,
       "FastEcho has no area of this tag: the area block gives nothing (no error: FastEcho "
       "may gain the area later)",
       "check the tag against FastEcho's (tolvane-check --areas lists them)"},
      {CheckId::kOuterStatement, "outer-statement", Severity::kWarning,
       "outside areas Maximus knows MsgDivisionBegin, MsgDivisionEnd and MsgArea, and "
       "passes over a line only where it begins with a punctuation character: it reports "
       "this one as an unknown statement",
       "begin a comment line with ';' or '%' (a `take` line belongs inside an fegroup "
       "block)"},
      {CheckId::kRenumForm, "renum-form", Severity::kWarning, "Renum takes 'Max <n>' or 'Days <n>'",
       "write the `take` line as `Renum Max <n>` or `Renum Days <n>`"},
      {CheckId::kOriginAddresses, "origin-addresses", Severity::kWarning,
       "Origin needs two addresses, each starting with a digit or '.', before its text",
       "write the `take` line as `Origin <address> <address> <text>`"},
      {CheckId::kOriginWithoutText, "origin-without-text", Severity::kWarning,
       "the Origin line gives no text behind its addresses: Maximus stores the empty text, "
       "and every message written in the area goes out with an empty origin text instead "
       "of the system's name",
       "give the areas a text with `ORIGIN` or the group's `origin`, or leave the line out "
       "with `noorigin` (Maximus then takes the system's name and primary address)",
       core::TraceHint::kOriginText},
      {CheckId::kEchoWithoutTag, "echo-without-tag", Severity::kWarning,
       "the echomail area has no Tag: Maximus names the areas a message was written in by "
       "their tags in its echo-toss log, so a tosser that exports by that log never sends "
       "this area's messages",
       "let the area keep its Tag line (no `notag` for echomail areas)",
       core::TraceHint::kLeftOutTag},
      {CheckId::kStyleWord, "style-word", Severity::kWarning,
       "Maximus knows no such word after Style", "use only Maximus's Style words in `take` lines"},
      {CheckId::kAuditOnMsg, "audit-on-msg", Severity::kWarning,
       "Audit is an error on a *.MSG area", "keep Audit to Squish areas"},
      {CheckId::kAttachOnMsg, "attach-on-msg", Severity::kWarning,
       "Attach is an error on a *.MSG area",
       "keep Attach to Squish areas (the `attach` flag of a *.MSG area is dropped by tolvane; "
       "a `take` line is not)"},
      {CheckId::kStatementForm, "statement-form", Severity::kWarning,
       "Maximus's compiler reports an error for this form of the statement",
       "write the `take` line in the form the statement takes"},
      {CheckId::kDotInName, "dot-in-name", Severity::kWarning,
       "a '.' in an area or division name is an error", "take the '.' out of the name"},
      {CheckId::kDuplicateDivision, "duplicate-division", Severity::kWarning,
       "a second division of this name: Maximus finds only the first",
       "give each definition its own `name`, or join the definitions of one group"},
      {CheckId::kDuplicateArea, "duplicate-area", Severity::kWarning,
       "a second area of this full name: Maximus finds only the first",
       "give the definitions different `name`s or `strip` rules"},
      {CheckId::kDosPath, "dos-path", Severity::kNote,
       "Maximus for UNIX drops a leading drive letter and reads every backslash as '/'",
       "to name the bases as this host does, map FastEcho's directory with `PATHMAP "
       "<FastEcho's directory> <the directory here>`"},
      {CheckId::kMissingBase, "missing-base", Severity::kWarning,
       "no message base where Maximus will look (for Squish <path>.sqd, for *.MSG the "
       "directory): its compiler creates a new, empty one without a word",
       "check the area's path in FastEcho, or map it with `PATHMAP` to where the base lies "
       "on this host"},
      {CheckId::kBaseCase, "base-case", Severity::kWarning,
       "the message base is there only in other letter case: Maximus for UNIX opens the "
       "name as written and its compiler creates a new, empty base beside it",
       "write the path in the letter case of the disk (FastEcho's area, or the `PATHMAP` "
       "directory)"},
      {CheckId::kUncoveredGroup, "uncovered-group", Severity::kWarning,
       "no definition names this group: its *.MSG and Squish areas never reach Maximus",
       "add a `group` line or an `fegroup` block for the group"},
      {CheckId::kNoAreas, "no-areas", Severity::kWarning,
       "the file holds no message area: Maximus's compiler builds none",
       "Maximus users will find no message area at all; add a `group` line or an `fegroup` "
       "block for a FastEcho group that holds *.MSG or Squish areas"},
      {CheckId::kEmptyAreaName, "empty-area-name", Severity::kWarning,
       "the MsgArea line names no area: Maximus's compiler takes the area without a name",
       "choose a `strip` that leaves part of every tag, or number the areas with `strip #`",
       core::TraceHint::kAreaStrip},
      {CheckId::kControlCharacter, "control-character", Severity::kWarning,
       "a control character in a FastEcho text: tolvane writes it as it is, and a line end "
       "splits the statement in two for Maximus",
       "take the character out of the area in FastEcho"},
      {CheckId::kUnusedPathmap, "unused-pathmap", Severity::kWarning,
       "this PATHMAP maps no area: no path of an area with an entry begins with its first "
       "directory",
       "write the first directory as FastEcho names it (in double quotes when it holds a "
       "blank), or remove the line"},
      {CheckId::kDivisionUnused, "division-unused", Severity::kNote,
       "with `division no` the definition writes no division, so this setting is not used "
       "(acs only where areaacs gives the areas' access rule)",
       "remove the line, or write the definition's division with `division yes`"},
      {CheckId::kShadowedPathmap, "shadowed-pathmap", Severity::kWarning,
       "this PATHMAP maps no area: every path its first directory begins is mapped by a "
       "PATHMAP of a longer first directory",
       "remove the line, or make its first directory the longer one"},
      {CheckId::kPathmapBlank, "pathmap-blank", Severity::kWarning,
       "a PATHMAP's first directory without double quotes ends at the line's first blank: "
       "what follows, blanks and all, is the directory it maps to",
       "write a first directory that holds a blank in double quotes"},
      {CheckId::kRelativeDirectory, "relative-directory", Severity::kNote,
       "the configuration is given with its directory, but a relative FEPATH or MAXPATH is "
       "taken from the working directory, not the configuration's",
       "run tolvane from the directory the paths start in, or make them absolute"},
      {CheckId::kAreaacsLevelText, "areaacs-level-text", Severity::kNote,
       "behind %r and %w tolvane writes the area's read or write level alone: this text is "
       "dropped",
       "write `areaacs %r` or `areaacs %w` alone, or a rule of its own"},
      {CheckId::kUnusableBase, "unusable-base", Severity::kNote,
       "Maximus 3 cannot use Hudson, JAM, passthrough or other message bases than *.MSG "
       "and Squish; tolvane leaves such areas out",
       "move the areas to *.MSG or Squish in FastEcho if users should read them"},
  };
  return kChecks;
}

// No search and no range test: the id must be one of the checks, as kCount would index one past
// the last row.
const Check& check_of(CheckId id) { return all_checks()[static_cast<std::size_t>(id)]; }

// Leaves classes unset, so access rules are not judged until the caller sets them. The address of
// files is stored, so the file system must outlive the host description.
CheckHost this_host(platform::FileSystem& files) {
  return CheckHost{platform::host_path_rules(), &files};
}

// A fresh Rules for each call keeps the runs independent. The findings hold their own copies of
// the quoted texts. The default host sets nothing, so the checks on line ends, access rules and
// paths stay silent and the others still run.
std::vector<Finding> check_ctl(const maximus::CtlFile& file, bool written_by_tolvane,
                               const CheckHost& host) {
  return Rules(file, written_by_tolvane, host).run();
}

}  // namespace tolvane::check
