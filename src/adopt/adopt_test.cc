/*
 * Checks a proposal by going round in a circle: composed() turns a tolvane.cfg text into an
 * msgarea.ctl, read_ctl() reads that, propose() answers with a new tolvane.cfg text, and that text
 * is composed again or searched for the lines it must hold. The first parameterised suite starts
 * from files tolvane itself writes, so the composed file is its own expectation; the second starts
 * from such files edited the way a sysop would and expects an exact number of leftovers. Single
 * tests then cover areas outside divisions, kept files, notes and awkward file names. They all
 * read the same seven areas from image(), which is built anew on each call, so no test can change
 * another's data.
 */
#include "adopt/adopt.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "core/composition.h"
#include "config/config_text.h"
#include "platform/console.h"
#include "platform/text_sink.h"

namespace tolvane::adopt {
namespace {

using fastecho::FastEchoImage;

// One row of the table in image(), which copies it field by field into a FastEcho area record. The
// string fields go through strcpy, so a new row's texts must fit the record's arrays together with
// their NUL.
struct Area {
  const char* tag;
  // Counted from 0, where tolvane.cfg uses letters: 0 is group A and 1 is group B.
  int group;
  // Stored in the low four bits of area_type, below kind.
  int base;  // 1 *.MSG, 2 Squish, 3 JAM
  // Stored in the high four bits of area_type, above base.
  int kind;  // 0 echomail, 1 netmail, 2 local
  // The first area of each group has unequal levels (10 and 20, 10 and 30). A proposal tries its
  // settings on the first area, and with equal levels there it could not tell an access rule made
  // from the read level from one made from the write level.
  std::uint16_t read, write;
  // Index into the addresses set in image(): 0 is 2:240/100, 1 is 2:240/100.5. Group B uses both,
  // so its Origin lines are not all alike.
  std::uint8_t aka;
  std::uint8_t flags;  // 0x10: no high bit
  // Index into the origin lines. Only 0 and 1 get a text in image(); 5 and 7 point at entries it
  // sets no text for.
  std::uint8_t origin;
  // Also what ties an entry without a Tag line to its area, so each row needs a path of its own.
  const char* path;
  const char* desc;
};

// Two groups of several bases and kinds, two addresses, two origin lines.
std::unique_ptr<FastEchoImage> image() {
  // Each call hands its caller a separate image of equal content, which is why a test can pass
  // image() to propose() and have composed() use another one.
  auto image = std::make_unique<FastEchoImage>();
  *image = FastEchoImage{};
  // The two addresses differ in the point alone, so a proposal that mixed them up would show as
  // 2:240/100 against 2:240/100.5 in the Origin lines.
  image->akas[0] = {2, 240, 100, 0};
  image->akas[1] = {2, 240, 100, 5};
  std::strcpy(image->group_names[0].name, "Local");
  // The blank matters: the division line needs one word for the name, so this group appears as
  // Fido_Net in the composed file.
  std::strcpy(image->group_names[1].name, "Fido Net");
  std::strcpy(image->origins[0].text, "Origin one");
  std::strcpy(image->origins[1].text, "Origin two");
  // The order counts. The first row of each group becomes the first area of its division, the one
  // a proposal tries its settings on before the others.
  const Area areas[] = {
      {"LOCAL.CHAT", 0, 2, 2, 10, 20, 0, 0, 5, "C:\\MAX\\MSG\\CHAT", "Chat"},
      {"LOCAL.SALE", 0, 1, 2, 5, 5, 0, 0x10, 5, "C:\\MAX\\MSG\\SALE", "For sale"},
      {"FIDO.LONGER.NAME", 1, 2, 0, 10, 30, 1, 0, 1, "D:\\FIDO\\LONG",
       "A description that fills much of FastEcho's field"},
      {"FIDO.OS2", 1, 2, 0, 10, 30, 1, 0, 1, "D:\\FIDO\\OS2", "OS/2 users"},
      {"FIDO.JAM", 1, 3, 0, 0, 0, 0, 0, 0, "D:\\FIDO\\JAM", "Jammed"},
      {"FIDO.LINUX", 1, 1, 0, 20, 20, 0, 0, 0, "D:\\FIDO\\LINUX", "Linux"},
      {"FIDO.NET", 1, 2, 1, 0, 100, 0, 0x10, 7, "D:\\FIDO\\NET", ""},
  };
  for (const Area& a : areas) {
    // AreaCnt starts at 0 in the fresh image and serves as index and count at once: the first row
    // goes to areas[0], and after the seventh it stands at 7.
    fastecho::FeArea& area = image->areas[image->header.AreaCnt++];
    std::strcpy(area.name, a.tag);
    area.group_index = static_cast<std::uint8_t>(a.group);
    // The shift binds tighter than the bitwise or: a local Squish area (kind 2, base 2) gives
    // 0x22, a Squish netmail area (kind 1, base 2) gives 0x12.
    area.area_type = static_cast<std::uint8_t>(a.kind << 4 | a.base);
    area.read_level = a.read;
    area.write_level = a.write;
    area.aka_index = a.aka;
    area.area_flags = a.flags;
    area.origin_index = a.origin;
    std::strcpy(area.path, a.path);
    std::strcpy(area.desc, a.desc);
  }
  return image;
}

// The msgarea.ctl text that tolvane composes from a configuration text and the image above, all in
// memory. A configuration that does not compose fails the running test with the messages and the
// configuration shown, but the function still returns what it has, so the caller's own checks run
// as well.
std::string composed(const std::string& config) {
  core::Composition composition;
  platform::StringSink errors;
  // Both outputs of the console end in one string, so whatever was printed is at hand for the
  // failure message.
  platform::Console console{errors, errors};
  const int result = core::compose_text("tolvane.cfg", config, image(), "fe/fastecho.cfg", console,
                                  composition);
  // EXPECT and not ASSERT, since a fatal assertion returns without a value and this function has
  // to return a string.
  EXPECT_EQ(result, 0) << errors.text << config;
  return composition.msgarea_ctl;
}

// A case needs no expected output: what its configuration composes to is the file to be adopted
// and also the result asked for.
struct RoundTrip {
  const char* what;
  const char* config;
};

// GoogleTest registers a parameterised suite under its instantiation's prefix, here
// Inferences/Adopt, so the plain TEST(Adopt, ...) cases below can use the same name without a
// clash of fixtures.
class Adopt : public ::testing::TestWithParam<RoundTrip> {};

// The configuration written from tolvane's own file writes it again.
TEST_P(Adopt, WritesTolvanesOwnFileAgain) {
  // Only composed files are compared. The proposed configuration may be worded differently from
  // the case's own, for instance a block in place of a one-line group, as long as both write the
  // same bytes.
  const std::string ctl = composed(GetParam().config);
  AdoptRequest request;
  request.ctl_path = "max/msgarea.ctl";
  request.ctl_shown = "max/msgarea.ctl";
  request.fastecho_path = "fe/fastecho.cfg";
  const AdoptResult result = propose(maximus::read_ctl(ctl), image(), request);
  // Checked apart from the text below because it is the proposal's own count: a leftover reported
  // for a file that does come back unchanged is a failure too.
  EXPECT_EQ(result.left_over, 0u) << result.config;
  EXPECT_EQ(composed(result.config), ctl) << result.config;
}

// Adjacent literals join into one configuration per case, each line of it ended by its own \n. The
// cases follow the parts a proposal decides one by one: names, access rules, descriptions, Style
// words, origins, then take lines. Several define one group twice with different settings, so the
// file holds two runs of the same areas and each must get back the settings of its own definition.
// A new setting needs a case here whose effect shows in the composed file; otherwise the round
// trip passes without it.
INSTANTIATE_TEST_SUITE_P(
    Inferences, Adopt,
    ::testing::Values(
        RoundTrip{"one-line definitions, FastEcho's group names", "group A, Normal, Local\n"
                                                                  "group B, 10 , Fido\n"},
        RoundTrip{"names: a strip of one area's prefix, in other spellings of '.'",
                  "fegroup b\nstrip fido_\nend fegroup\nfegroup A\nstrip LOCAL CH\nend fegroup\n"},
        RoundTrip{"names: numbered, with and without numlen; a name of its own",
                  "fegroup A\nstrip #\nname Here\nend fegroup\n"
                  "fegroup B\nstrip #\nnumlen 3\nend fegroup\n"},
        RoundTrip{"access rules: read level, write level, a rule of the areas' own",
                  "fegroup A\nareaacs %r\nend fegroup\nfegroup B\nareaacs %W\nend fegroup\n"
                  "fegroup B\nacs Normal\nareaacs Sysop\nend fegroup\n"},
        RoundTrip{"descriptions: the first area's line cut where Maximus stops reading",
                  "fegroup B\nareadesc 4 A text of sixty characters, as long as most ones can be\n"
                  "end fegroup\n"},
        RoundTrip{"descriptions: every mode, with and without text",
                  "fegroup A\nareadesc 1 Fixed\nend fegroup\nfegroup B\nareadesc 2\nend fegroup\n"
                  "fegroup B\nareadesc 3 Fido:\nend fegroup\nfegroup A\nareadesc 4 L:\nend fegroup\n"
                  "fegroup B\nareadesc 4\nend fegroup\nfegroup A\nareadesc 1\nend fegroup\n"},
        RoundTrip{"style words: flags per kind, high bit forced either way, read-only",
                  "fegroup A\nlocal pvt alias\nhighbit yes\nreadonly\nend fegroup\n"
                  "fegroup B\nechomail pub pvt\nnetmail pub attach\nhighbit no\nend fegroup\n"
                  "fegroup B\nnetmail pvt pub\nlocal pub\nend fegroup\n"},
        RoundTrip{"origins: the global one, a group's own, FastEcho's lines",
                  "ORIGIN Global\nfegroup A\norigin Mine\nend fegroup\nfegroup B\nend fegroup\n"
                  "fegroup B\nfeorigin yes\nend fegroup\n"},
        RoundTrip{"origins: none at all beside a common one, a later Origin line taken",
                  "fegroup B\norigin Board B\nend fegroup\nfegroup A\n"
                  "take Origin 1:1/1 1:1/1 Later\nend fegroup\n"},
        RoundTrip{"FEORIGIN for all, a group that says no",
                  "FEORIGIN yes\nORIGIN Else\nfegroup A\nend fegroup\nfegroup B\nfeorigin no\n"
                  "origin Fido only\nend fegroup\n"},
        RoundTrip{"paths: mapped by drive and by directory, one with a blank",
                  "PATHMAP C:\\MAX /srv/max\nPATHMAP D:\\FIDO\\ \"E:\\MY FIDO\"\n"
                  "group A, Normal, Local\ngroup B, Normal, Fido\n"},
        RoundTrip{"take lines, a comment and statements, in their order",
                  "fegroup B\ntake % from FastEcho\ntake Renum Max 100\ntake Override Read Sysop\n"
                  "end fegroup\n"},
        RoundTrip{"a Style take line with a word the compiler does not know beside one it "
                  "does and no setting writes",
                  "fegroup A\ntake Style Shiny Audit\nend fegroup\n"},
        RoundTrip{"take lines with a blank in front and a CR inside",
                  "fegroup A\ntake2 ;x\ntake ; a\r+V\nend fegroup\n"},
        RoundTrip{"a description that a comment character cuts, a rule of a dot",
                  "fegroup B\nareadesc 3 %ido:\nend fegroup\ngroup A, ., 5 Local\n"},
        RoundTrip{"areas outside every division, before, between and after divisions",
                  "fegroup A\ndivision no\nacs Normal\nend fegroup\ngroup B, Normal, Fido\n"
                  "fegroup B\ndivision no\nstrip #\nareaacs %r\nend fegroup\n"
                  "group A, Sysop, Local\nfegroup A\ndivision no\nstrip LOCAL.\nend fegroup\n"}));

// Maximus's own sample keeps its areas outside any division: each run of
// them a definition that writes them so.
TEST(Adopt, AreasOutsideEveryDivisionKeepTheirPlace) {
  // MsgArea stands on the third line, behind the comment and the blank line, which is the 3 in the
  // comment looked for below. The entry ends with a bare End and separates its words by single
  // blanks, unlike the entries tolvane writes.
  const std::string ctl =
      "% by hand\n\nMsgArea CHAT\nTag LOCAL.CHAT\nDesc Chat\nPath C:\\MAX\\MSG\\CHAT\n"
      "ACS Normal\nStyle Squish Local Pvt RealName\nOrigin 2:240/100 2:240/100 Board\nEnd\n";
  AdoptRequest request;
  request.ctl_path = request.ctl_shown = "msgarea.ctl";
  request.fastecho_path = "fastecho.cfg";
  const AdoptResult result = propose(maximus::read_ctl(ctl), image(), request);
  EXPECT_NE(result.config.find("; msgarea.ctl:3: areas outside every division\n"),
            std::string::npos)
      << result.config;
  EXPECT_NE(result.config.find("  division no\n"), std::string::npos) << result.config;
  // Composed again, because the words "division no" in the proposal would not by themselves show
  // that no division line is written.
  EXPECT_EQ(composed(result.config).find("MsgDivisionBegin"), std::string::npos) << result.config;
  // The area's tag is LOCAL.CHAT, which gives LOCAL_CHAT by default, so finding CHAT shows that
  // the name in the file was taken over. The line feeds on both sides make it a match of the whole
  // line.
  EXPECT_NE(composed(result.config).find("\nMsgArea CHAT\n"), std::string::npos)
      << result.config;
}

// Every occurrence of from in text replaced by to.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so to may contain from: replacing an ACS line by
  // itself and a second one does not match its own result again. from must not be empty, as it
  // would then match at every place without end. A text without a match comes back unchanged and
  // unreported, so from has to copy the writer's spacing exactly.
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// One file to adopt and what must come of it. ctl is a std::string because most cases edit
// composed text, and because one of them holds a NUL that a C string would end at.
struct HandKept {
  const char* what;
  std::string ctl;
  const char* ctl_path;
  // The exact count, so a case fails when something is lost silently and also when something
  // harmless is reported.
  std::size_t left_over;
  const char* noted;  // a text the comments hold; empty: none asked
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HandKept. Without it a failing case would be printed as the raw bytes of the object, which tell
// nothing and change from run to run.
void PrintTo(const HandKept& hand_kept, std::ostream* out) { *out << hand_kept.what; }

// A suite of its own because a fixture has one parameter type, and these cases carry an expected
// count and a text.
class AdoptHandKept : public ::testing::TestWithParam<HandKept> {};

// Files kept by hand in Maximus's own forms: the proposal leaves over what
// the compiler would store otherwise, and nothing else.
TEST_P(AdoptHandKept, LeavesOverExactlyWhatTheCompilerStoresOtherwise) {
  AdoptRequest request;
  request.ctl_path = request.ctl_shown = GetParam().ctl_path;
  request.fastecho_path = "fastecho.cfg";
  const AdoptResult result = propose(maximus::read_ctl(GetParam().ctl), image(), request);
  EXPECT_EQ(result.left_over, GetParam().left_over) << GetParam().what << "\n" << result.config;
  // The text has to appear as it stands, line feeds included, so a case that spells out an area
  // block also fixes the order of the lines in it.
  EXPECT_NE(result.config.find(GetParam().noted), std::string::npos)
      << GetParam().what << "\n" << result.config;
}

// text with from replaced by to in the entry of the area named name alone.
std::string in_area(const std::string& text, const std::string& name, const std::string& from,
                    const std::string& to) {
  // name is the entry's name as written, with underscores: FIDO_LINUX for the tag FIDO.LINUX. The
  // line feed behind it keeps a name from matching a longer one that begins alike. The name has to
  // be in the text; with begin at npos, substr() throws.
  const std::size_t begin = text.find("MsgArea " + name + "\n");
  // Searched from begin, so the end found belongs to this entry and not to one before it.
  const std::size_t end = text.find("End MsgArea\n", begin);
  // Only the middle piece is edited. It stops short of the End MsgArea line, which together with
  // all the other entries is copied unchanged.
  return text.substr(0, begin) + replaced(text.substr(begin, end - begin), from, to) +
         text.substr(end);
}

// The files most hand-kept cases edit: group A's two areas here, group B's five in kFido. They are
// composed during static initialisation, before any test runs, and are constant, so each case
// edits a copy.
const std::string kLocal = composed("group A, Normal, Local\n");
const std::string kFido = composed("group B, Normal, Fido\n");

// text with its first occurrence of from kept and every later one replaced.
std::string replaced_after_first(const std::string& text, const std::string& from,
                                 const std::string& to) {
  // With kFido's five ACS lines, the first stays Normal and four become Sysop. That makes Sysop
  // the rule of most areas while the first area, which a proposal looks at first, shows the other
  // one. from has to occur at least once.
  const std::size_t first = text.find(from) + from.size();
  return text.substr(0, first) + replaced(text.substr(first), from, to);
}

// A count of 0 means that a setting, a take line, an area block or an INCLUDE carries the edit;
// other counts belong to what tolvane.cfg cannot say. Two descriptions ending in a blank count 2,
// one for each area, while changed line ends count 1 for the whole file. The NUL case passes a
// length of 15 (8 for the keyword and blanks, 3 for Lin, the NUL, ux and the line feed), since the
// string would otherwise stop behind Lin. The edits copy the writer's column spacing, so a change
// there means changing them too.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdoptHandKept,
    ::testing::Values(
        HandKept{"a statement given twice: the later counts",
                 replaced(kLocal, "ACS     Normal\n", "ACS     Normal\nACS     Sysop\n"),
                 "msgarea.ctl", 0, "areaacs Sysop"},
        HandKept{"Origin with tabs and runs of blanks between its fields",
                 replaced(replaced(kLocal, "Origin  2:240/100 2:240/100 ", "Origin\t2:240/100   2:240/100\t"),
                          "Origin  2:240/100.5 2:240/100.5 ", "Origin\t2:240/100.5  2:240/100.5\t"),
                 "msgarea.ctl", 0, ""},
        HandKept{"CR LF line ends, which Maximus for UNIX reads into every value",
                 replaced(kLocal, "\n", "\r\n"), "msgarea.ctl", 1,
                 "line ends: CR LF become LF"},
        HandKept{"a division of one area of group A and then all of group B is B's",
                 replaced(composed("group B, Normal, Fido\n"), "MsgDivisionBegin Fido_Net Normal . Fido\n",
                          "MsgDivisionBegin Fido_Net Normal . Fido\n\nMsgArea CHAT\n"
                          "Tag     LOCAL.CHAT\nEnd MsgArea\n"),
                 "msgarea.ctl", 1,
                 "area 'CHAT' is in FastEcho group A, the division's areas in group B"},
        HandKept{"eleven comment lines before a Renum, which take no take row from it",
                 replaced(kLocal, "ACS     Normal\n",
                          "ACS     Normal\n% 1\n% 2\n% 3\n% 4\n% 5\n% 6\n% 7\n% 8\n% 9\n"
                          "% 10\n% 11\nRenum Max 100\n"),
                 "msgarea.ctl", 0, "take Renum Max 100"},
        HandKept{"a statement in Maximus's sample style, its words apart",
                 replaced(kLocal, "ACS     Normal\n", "ACS     Normal\nRenum Max       100\n"),
                 "msgarea.ctl", 0, "take Renum Max 100"},
        HandKept{"access rules that differ by area: the rule of most, the first an area of its own",
                 replaced_after_first(kFido, "ACS     Normal\n", "ACS     Sysop\n"),
                 "msgarea.ctl", 0, "  areaacs Sysop\nend fegroup\narea FIDO.LONGER.NAME\n  acs Normal\n"},
        HandKept{"descriptions ending in a blank: FastEcho's texts, the blanks left over",
                 replaced(replaced(kLocal, "Desc    Chat\n", "Desc    Chat \n"),
                          "Desc    For sale\n", "Desc    For sale \n"),
                 "msgarea.ctl", 2, "(blanks at the end differ)"},
        HandKept{"a high bit on every area, though FastEcho clears it on one",
                 composed("fegroup A\nhighbit yes\nend fegroup\n"), "msgarea.ctl", 0,
                 "highbit yes"},
        HandKept{"a tolvane-written file and a comment without a line end behind it",
                 kLocal + "% by hand", "msgarea.ctl", 0, ""},
        HandKept{"another name than msgarea.ctl", kLocal, "areas.ctl", 1,
                 "tolvane writes msgarea.ctl: the first run writes it beside 'areas.ctl'"},
        // What one area keeps of its own, as an area block.
        HandKept{"one area closed in an open division, with two Overrides",
                 replaced(kFido, "OS2\nACS     Normal\n",
                          "OS2\nACS     Sysop\nOverride MESSAGE Msg_Enter Sysop\n"
                          "Override  Read   Sysop\n"),
                 "msgarea.ctl", 0,
                 "area FIDO.OS2\n  acs Sysop\n  take Override MESSAGE Msg_Enter Sysop\n"
                 "  take Override Read Sysop\nend area\n"},
        HandKept{"one area's own Desc", replaced(kFido, "Desc    Linux\n", "Desc    Linux, more\n"),
                 "msgarea.ctl", 0, "area FIDO.LINUX\n  desc Linux, more\nend area\n"},
        HandKept{"one area's own Origin",
                 in_area(kFido, "FIDO_LINUX", "2:240/100 \n", "2:240/100 Linux room\n"),
                 "msgarea.ctl", 0, "area FIDO.LINUX\n  origin Linux room\nend area\n"},
        HandKept{"one area's own name", replaced(kLocal, "MsgArea LOCAL_CHAT\n", "MsgArea CHATTER\n"),
                 "msgarea.ctl", 0, "area LOCAL.CHAT\n  name CHATTER\nend area\n"},
        HandKept{"one area read-only",
                 in_area(kFido, "FIDO_OS2", "HighBit \n", "HighBit ReadOnly\n"),
                 "msgarea.ctl", 0, "area FIDO.OS2\n  readonly\nend area\n"},
        HandKept{"one area hidden", in_area(kFido, "FIDO_OS2", "HighBit \n", "HighBit Hidden\n"),
                 "msgarea.ctl", 0, "area FIDO.OS2\n  take Style Hidden\nend area\n"},
        HandKept{"one area's Barricade and MenuName",
                 replaced(kLocal, "CHAT\nACS     Normal\n",
                          "CHAT\nACS     Normal\nBarricade bar.txt\nMenuName EchoMenu\n"),
                 "msgarea.ctl", 0,
                 "area LOCAL.CHAT\n  take Barricade bar.txt\n  take MenuName EchoMenu\nend area\n"},
        HandKept{"a FastEcho area kept off the BBS",
                 kLocal.substr(0, kLocal.find("MsgArea LOCAL_SALE")) + "MsgDivisionEnd\n",
                 "msgarea.ctl", 0, "area LOCAL.SALE\n  leave\nend area\n"},
        HandKept{"an Include line", kLocal + "Include extra.ctl\n", "msgarea.ctl", 0,
                 "INCLUDE extra.ctl\n"},
        HandKept{"an area without a Tag, known by its Path: notag, and the other area's block "
                 "writes its Tag",
                 replaced(kLocal, "Tag     LOCAL.CHAT\n", ""), "msgarea.ctl", 0,
                 "  notag\nend fegroup\narea LOCAL.SALE\n  notag no\nend area\n"},
        HandKept{"no Origin lines and neither name word, as Maximus's sample writes its areas",
                 replaced(replaced(replaced(replaced(kLocal, "Origin  2:240/100 2:240/100 \n", ""),
                                            "Origin  2:240/100.5 2:240/100.5 \n", ""),
                                   " RealName", ""),
                          " RealName", ""),
                 "msgarea.ctl", 0, "  local username\n  noorigin\n"},
        // Values tolvane.cfg cannot hold stay leftovers; a CR inside one it can.
        HandKept{"a Desc with a CR inside, which an area block holds",
                 in_area(kFido, "FIDO_LINUX", "Desc    Linux\n", "Desc    Lin\rux\n"), "msgarea.ctl",
                 0, "area FIDO.LINUX\n  desc Lin\rux\nend area\n"},
        HandKept{"a Desc with a Ctrl-Z inside, which tolvane.cfg reads as a blank",
                 in_area(kFido, "FIDO_LINUX", "Desc    Linux\n", "Desc    Lin\x1aux\n"),
                 "msgarea.ctl", 1, "Desc 'Lin\x1aux' becomes 'Linux'"},
        HandKept{"a Desc with a NUL inside, where tolvane.cfg's line ends",
                 in_area(kFido, "FIDO_LINUX", "Desc    Linux\n", std::string("Desc    Lin\0ux\n", 15)),
                 "msgarea.ctl", 1, "becomes 'Linux'"},
        HandKept{"Style words every area shares",
                 replaced(replaced(kLocal, "RealName HighBit \n", "RealName HighBit Hidden Anon\n"),
                          "Pvt Pub RealName \n", "Pvt Pub RealName Hidden Anon\n"),
                 "msgarea.ctl", 0, "  take Style Hidden Anon\nend fegroup\n"}));

// Areas outside divisions whose groups interleave (A, B, A): one
// definition of each group, which writes its areas together, and never an
// area twice; the order the first run gives them is what is left over.
TEST(Adopt, InterleavedGroupsOutsideDivisionsGetOneDefinitionEach) {
  const std::string both = composed("fegroup A\ndivision no\nend fegroup\n"
                                    "fegroup B\ndivision no\nend fegroup\n");
  const std::size_t sale = both.find("MsgArea LOCAL_SALE");
  // 12 is the length of "End MsgArea" and its line feed, so the entry is cut out with its last
  // line whole.
  const std::size_t sale_end = both.find("End MsgArea\n", sale) + 12;
  // Takes LOCAL.SALE out from between LOCAL.CHAT and group B's areas and puts it behind them,
  // which gives the order A, B, A.
  const std::string ctl = both.substr(0, sale) + both.substr(sale_end) + "\n" +
                          both.substr(sale, sale_end - sale);
  AdoptRequest request;
  request.ctl_path = request.ctl_shown = "msgarea.ctl";
  request.fastecho_path = "fastecho.cfg";
  const AdoptResult result = propose(maximus::read_ctl(ctl), image(), request);
  const std::string again = composed(result.config);
  for (const char* entry : {"MsgArea LOCAL_CHAT\n", "MsgArea LOCAL_SALE\n", "MsgArea FIDO_OS2\n"}) {
    const std::size_t first = again.find(entry);
    EXPECT_NE(first, std::string::npos) << entry << result.config;
    // A second search from just behind the first hit finds nothing, so the entry is there exactly
    // once.
    EXPECT_EQ(again.find(entry, first + 1), std::string::npos) << entry << result.config;
  }
  // First and last occurrence are the same place: group A has one definition, although its areas
  // stand in two runs.
  EXPECT_EQ(result.config.find("fegroup A\n"), result.config.rfind("fegroup A\n")) << result.config;
  // Only LOCAL.SALE counts. Group A's single definition writes it right behind LOCAL.CHAT again,
  // so its place changes while its entry does not.
  EXPECT_EQ(result.left_over, 1u) << result.config;
  EXPECT_NE(result.config.find("(LOCAL.SALE) moves to another place"), std::string::npos)
      << result.config;
}

// A division that nothing ties to FastEcho stays out, with its reason.
TEST(Adopt, ListsWhatTolvaneCannotWrite) {
  // The appended division's only area has a tag that image() does not hold, and no Path line that
  // could tie it to an area in another way.
  const std::string ctl = composed("group A, Normal, Local\n") +
                          "\nMsgDivisionBegin Mine Sysop . by hand\n\nMsgArea X\nTag     MY.X\n"
                          "End MsgArea\n\nMsgDivisionEnd\n";
  AdoptRequest request;
  request.ctl_path = "msgarea.ctl";
  request.ctl_shown = "msgarea.ctl";
  request.fastecho_path = "fastecho.cfg";
  const AdoptResult result = propose(maximus::read_ctl(ctl), image(), request);
  // Only the adopted division is counted, not the one called Mine.
  EXPECT_EQ(result.divisions, 1u);
  EXPECT_EQ(result.left_over, 2u) << result.config;
  // The 29 depends on the writer: the composed part has 25 lines, followed by a blank line, the
  // division line, another blank line and MsgArea X. A writer that puts out more or fewer lines
  // moves this number.
  EXPECT_NE(result.config.find("; msgarea.ctl:29: area 'X': FastEcho has no area tagged 'MY.X'"),
            std::string::npos)
      << result.config;
  // The hint appears because the request names no keep file.
  EXPECT_NE(result.config.find("(--keep <file> writes one)"), std::string::npos);
  // No division of the file holds group B's areas, so a definition for them is offered, but behind
  // a comment sign, where it changes nothing until the sysop wants it.
  EXPECT_NE(result.config.find("; fegroup B"), std::string::npos) << "group B offered";
}

// With --keep, what no setting writes goes byte for byte into a file of
// its own, blocks that follow each other into one, and the proposal
// INCLUDEs it at their place: nothing is left over.
TEST(Adopt, KeepsWhatNoSettingWritesInAFileOfItsOwn) {
  // Tabs here, and CR LF with a leading blank in logoff, are spellings tolvane would not write, so
  // a kept text that had been composed anew instead of copied would differ.
  const std::string mine =
      "MsgDivisionBegin Mine Sysop . by hand\n\tMsgArea X\n\t\tTag MY.X\n\tEnd MsgArea\n"
      "MsgDivisionEnd\n";
  const std::string logoff = "MsgArea LOGOFF\r\n Path /m/logoff\nEnd\n";
  // Two blocks and the comment between them come before the adopted division, one block after it.
  // The division parts them into two runs, and so into two kept files.
  const std::string ctl = mine + "\n% between\n" + logoff + composed("group A, Normal, Local\n") +
                          logoff;
  AdoptRequest request;
  request.ctl_path = request.ctl_shown = "max/msgarea.ctl";
  request.fastecho_path = "fastecho.cfg";
  // keep_path is where the kept text is to be written, keep_include how the INCLUDE line names the
  // same file; both get the number of a further file.
  request.keep_path = "max/kept.ctl";
  request.keep_include = "kept.ctl";
  const AdoptResult result = propose(maximus::read_ctl(ctl), image(), request);
  EXPECT_EQ(result.left_over, 0u) << result.config;
  // ASSERT, because the lines below index both elements.
  ASSERT_EQ(result.kept.size(), 2u) << result.config;
  EXPECT_EQ(result.kept[0].path, "max/kept.ctl");
  // The blank line and the comment between the blocks are kept with them.
  EXPECT_EQ(result.kept[0].text, mine + "\n% between\n" + logoff);
  EXPECT_EQ(result.kept[1].path, "max/kept-2.ctl");
  EXPECT_EQ(result.kept[1].text, logoff);
  const std::size_t first = result.config.find("\nINCLUDE kept.ctl\n");
  const std::size_t group = result.config.find("\nfegroup A\n");
  const std::size_t second = result.config.find("\nINCLUDE kept-2.ctl\n");
  // The order of the three lines is the order of the blocks in the file. npos is the largest
  // size_t, so a missing first or group fails its comparison by itself; a missing second would
  // pass and is asked for separately.
  EXPECT_TRUE(first < group && group < second && second != std::string::npos) << result.config;
}

// A kept block that ends the file without a line end is kept with one:
// the kept file's last line ends as its others do.
TEST(Adopt, EndsTheLastLineOfAKeptFile) {
  AdoptRequest request;
  request.ctl_path = request.ctl_shown = "max/msgarea.ctl";
  request.fastecho_path = "fastecho.cfg";
  request.keep_path = "max/kept.ctl";
  request.keep_include = "kept.ctl";
  // Run with both line ends, as the one added has to match the block's own: LF behind LF lines, CR
  // LF behind CR LF lines.
  for (const char* end : {"\n", "\r\n"}) {
    const std::string block = std::string("MsgDivisionBegin Mine Sysop . by hand") + end +
                              "MsgArea X" + end + "End" + end + "MsgDivisionEnd";
    const AdoptResult result = propose(maximus::read_ctl(block), image(), request);
    ASSERT_EQ(result.kept.size(), 1u) << result.config;
    EXPECT_EQ(result.kept[0].text, block + end);
    EXPECT_EQ(result.left_over, 0u) << result.config;
  }
}

// What the definition cannot hold stays noted when the file's bytes send
// the proposal round again.
TEST(Adopt, KeepsItsReasonsThroughASecondRound) {
  std::string ctl = composed("group A, Normal, Local\n");
  const std::string line = "MsgDivisionBegin Local Normal . Local";
  // Changes the display file alone, from '.' to show.bbs. The definition has no setting for it, so
  // the file composed from the proposal must differ at this line.
  ctl.replace(ctl.find(line), line.size(), "MsgDivisionBegin Local Normal show.bbs Local");
  AdoptRequest request;
  request.ctl_path = request.ctl_shown = "msgarea.ctl";
  request.fastecho_path = "fastecho.cfg";
  const AdoptResult result = propose(maximus::read_ctl(ctl), image(), request);
  // The note division_settings() makes for a display file other than '.', with the number of the
  // division's line. It belongs to the definition and not to the comparison of files, so it has to
  // be carried along when the proposal is made again.
  EXPECT_NE(result.config.find("; msgarea.ctl:5: the division's display file 'show.bbs': tolvane "
                               "writes '.' (none)"),
            std::string::npos)
      << result.config;
  // The same line seen from the other side: what comparing the first run's output with the file
  // reports.
  EXPECT_NE(result.config.find("; msgarea.ctl:5: the first run: division 'Local': display file "
                               "'show.bbs' becomes '.'"),
            std::string::npos)
      << result.config;
  EXPECT_EQ(result.left_over, 2u);
}

}  // namespace
}  // namespace tolvane::adopt

namespace tolvane::adopt {
namespace {

// What the run would read or write otherwise is a leftover, and a file name
// holding a line feed, or too long for one line, stays inside comment lines.
TEST(Adopt, NamesFilesTheRunWouldNotUse) {
  // 230 characters, then a blank, then what looks like a setting: a comment broken at that blank
  // without a new comment sign would put MAXPATH at the start of a line. The 600 characters behind
  // it have no blank to break at, and the whole name of 861 characters cannot fit one line.
  const std::string long_name = std::string(230, 'd') + " MAXPATH elsewhere/" +
                                std::string(600, 'e') + "/msgarea.ctl";
  // In the second case the line feed is part of the directory's name. The text asked for shows it
  // as '?' inside a comment, so the rest of the name cannot become a setting.
  const struct {
    std::string ctl_path;
    const char* fastecho_path;
    const char* noted;
  } cases[] = {
      {"msgarea.ctl", "fe/FASTECHO.CFG",
       "tolvane reads fastecho.cfg: the first run reads it beside 'FASTECHO.CFG', not that file"},
      {"a\nMAXPATH elsewhere/msgarea.ctl", "fastecho.cfg", "; MAXPATH a?MAXPATH elsewhere\n"},
      {long_name, "fastecho.cfg", "cannot be written in tolvane.cfg"},
  };
  for (const auto& c : cases) {
    AdoptRequest request;
    request.ctl_path = c.ctl_path;
    // The request carries the name twice: ctl_path as it is, for working out directory and file
    // name, and ctl_shown in the form fit for a comment.
    request.ctl_shown = config::comment_text(c.ctl_path);
    request.fastecho_path = c.fastecho_path;
    const AdoptResult result = propose(maximus::read_ctl(kLocal), image(), request);
    EXPECT_NE(result.config.find(c.noted), std::string::npos) << result.config;
    EXPECT_GT(result.left_over, 0u) << result.config;
    // Visits each line behind a line feed. For the last one at + 1 may equal the size, which
    // compare() accepts as an empty text.
    for (std::size_t at = result.config.find('\n'); at != std::string::npos;
         at = result.config.find('\n', at + 1)) {
      // 17 is the length of "MAXPATH elsewhere", so only the start of the line is compared.
      EXPECT_NE(result.config.compare(at + 1, 17, "MAXPATH elsewhere"), 0)
          << "a line of the name\n" << result.config;
      const std::size_t end = result.config.find('\n', at + 1);
      // The length leaves out the line feed: with at 9 and end 20 the line has 10 characters. A
      // last line without a line feed is measured to the end of the text.
      EXPECT_LE((end == std::string::npos ? result.config.size() : end) - at - 1, 254u)
          << "a line tolvane reads in pieces\n" << result.config;
    }
  }
}

}  // namespace
}  // namespace tolvane::adopt
