// The access check held to what Maximus 3's own decided for each rule and
// user of the observed tables, with the distributed classes and a sysop's.
#include "maximus/access_rule.h"

#include <gtest/gtest.h>

#include "support/access_users.h"

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <random>
#include <set>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "maximus/access_classes.h"
#include "maximus/access_gain.h"

namespace tolvane::maximus {
namespace {

namespace fs = std::filesystem;

const fs::path kObserved = fs::path(TOLVANE_OBSERVED_DIR) / "access";

// The tab-separated rows of a table, comment lines left out.
std::vector<std::vector<std::string>> rows_of(const fs::path& path) {
  std::ifstream in(path);
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
      fields.push_back(line.substr(start, tab - start));
    }
    fields.push_back(line.substr(start));
    rows.push_back(std::move(fields));
  }
  return rows;
}

AccessClasses classes_of(const std::string& which) {
  AccessClasses classes;
  for (const auto& row : rows_of(kObserved / ("classes-" + which + ".tsv"))) {
    classes.push_back(
        AccessClass{row.at(0), row.at(1), static_cast<std::uint16_t>(std::stoul(row.at(2)))});
  }
  return classes;
}

AccessUser user_of(const std::vector<std::string>& row, std::size_t at) {
  AccessUser user;
  user.level = static_cast<std::uint16_t>(std::stoul(row.at(at)));
  if (row.at(at + 1) != "-") {
    for (const char key : row.at(at + 1)) user.keys |= key_bit(key);
  }
  user.name = row.at(at + 2);
  user.alias = row.at(at + 3);
  return user;
}

class ObservedAccess : public ::testing::TestWithParam<std::string> {};

TEST_P(ObservedAccess, DecidesAsMaximusDecided) {
  const AccessClasses classes = classes_of(GetParam());
  const auto rows = rows_of(kObserved / ("access-" + GetParam() + ".tsv"));
  ASSERT_GT(rows.size(), 3000u);
  int wrong = 0;
  for (const auto& row : rows) {
    const AccessUser user = user_of(row, 1);
    const bool enters = lets_in(read_access_rule(row.at(0), classes), user);
    if (enters != (row.at(5) == "1") && ++wrong <= 20) {
      ADD_FAILURE() << "'" << row.at(0) << "' for level " << user.level << " keys " << row.at(2)
                    << " " << user.name << " (" << user.alias << "): Maximus said " << row.at(5);
    }
  }
  EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Classes, ObservedAccess, ::testing::Values("distributed", "custom"));

// Whether a new rule lets in someone the old one did not, against every
// pair of the observed tables: a gain exactly where they name a user who
// gains (and that user gains), none where they name none; whatever is
// found really gains.
TEST_P(ObservedAccess, FindsWhoGainsWhereSomeoneDoes) {
  const AccessClasses classes = classes_of(GetParam());
  const auto rows = rows_of(kObserved / ("widening-" + GetParam() + ".tsv"));
  ASSERT_GT(rows.size(), 250u);
  for (const auto& row : rows) {
    const AccessRule before = read_access_rule(row.at(0), classes);
    const AccessRule now = read_access_rule(row.at(1), classes);
    const auto gains = [&](const AccessUser& user) {
      return lets_in(now, user) && !lets_in(before, user);
    };
    const std::optional<Gain> gain = who_gains({&before}, {&now});
    const std::string pair = "'" + row.at(0) + "' to '" + row.at(1) + "'";
    if (row.at(2) == "1") {
      ASSERT_TRUE(gain.has_value()) << pair;
      EXPECT_TRUE(gains(user_of(row, 3))) << pair;
    } else {
      EXPECT_FALSE(gain.has_value()) << pair << ": " << gain_in_words(*gain, classes);
    }
    if (gain) {
      EXPECT_TRUE(gains(gain->user)) << pair << ": " << gain_in_words(*gain, classes);
    }
  }
}

// A rule of random qualifiers in every form: comparisons, '@', numbers
// (negative, with leading zeros), class names of any case and unknown
// ones, a blank in front, keys with '!', name and alias tests.
std::string random_rule(std::mt19937& random) {
  static const char* const kLevels[] = {"30", "-1", "07", "65535", "0", "Normal", "sysop",
                                        "WORTHY", "Nobody", "Twit", "hidden", "40", "101"};
  static const char* const kComparisons[] = {"", ">", ">=", "<", "<=", "<>", "!", "!=", "=", "=="};
  static const char* const kNames[] = {"n=Joe_Blow", "name=sysop", "alias=joe", "na=Anna_Berg",
                                       "nam=x", "level=30", "<=name=Joe", "=30=x", ">=5=x"};
  static const char* const kSeparators[] = {",", "&", "|", " | "};
  const auto pick = [&random](auto& list) {
    return list[std::uniform_int_distribution<std::size_t>(0, std::size(list) - 1)(random)];
  };
  std::string rule;
  const int qualifiers = std::uniform_int_distribution<int>(1, 4)(random);
  for (int q = 0; q < qualifiers; ++q) {
    if (q > 0) rule += pick(kSeparators);
    const int form = std::uniform_int_distribution<int>(0, 9)(random);
    if (form == 0) {
      rule += pick(kNames);
      continue;
    }
    if (form == 1) rule += ' ';
    rule += pick(kComparisons);
    if (form == 2) rule += '@';
    if (form != 3) rule += pick(kLevels);
    if (form >= 5) {
      rule += '/';
      const int keys = std::uniform_int_distribution<int>(1, 3)(random);
      for (int k = 0; k < keys; ++k) {
        if (std::uniform_int_distribution<int>(0, 2)(random) == 0) rule += '!';
        rule += "12AbX"[std::uniform_int_distribution<int>(0, 4)(random)];
      }
    }
  }
  return rule;
}

// Random old and new rules of several areas, against every user the rules
// can tell apart listed out (each level that begins a run they tell apart,
// every set of the named keys, each named name and alias and another): a
// gain is found exactly where one of them gains, and what is found gains.
// Random old and new formulas of several areas (an area's rule alone, or
// with an Override's on top), against every user the rules can tell apart
// listed out: a gain is found exactly where one of them gains, and what is
// found gains.
TEST(WhoGains, FindsAGainExactlyWhereOneOfTheUsersListedOutGains) {
  const AccessClasses classes = distributed_classes();
  std::mt19937 random(20261225);
  const auto count = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  for (int round = 0; round < 3000; ++round) {
    std::vector<AccessRule> rules;
    const int before_terms = count(0, 2), now_terms = count(1, 2);
    std::vector<int> sizes;
    for (int t = 0; t < before_terms + now_terms; ++t) sizes.push_back(round % 2 ? count(1, 2) : 1);
    for (const int size : sizes) {
      for (int r = 0; r < size; ++r) rules.push_back(read_access_rule(random_rule(random), classes));
    }
    AccessFormula before, now;
    std::size_t next = 0;
    for (int t = 0; t < before_terms + now_terms; ++t) {
      AccessTerm term;
      for (int r = 0; r < sizes[static_cast<std::size_t>(t)]; ++r) term.push_back(&rules[next++]);
      (t < before_terms ? before : now).push_back(term);
    }
    bool any = false;
    for (const AccessUser& user : testing::users_told_apart(rules)) {
      if (testing::lets_in(now, user) && !testing::lets_in(before, user)) {
        any = true;
        break;
      }
    }
    GainBudget budget;
    const GainAnswer answer = decide_gain(before, now, budget);
    ASSERT_TRUE(answer.decided) << "round " << round;
    ASSERT_EQ(answer.gain.has_value(), any) << "round " << round;
    if (!answer.gain) continue;
    ASSERT_TRUE(testing::lets_in(now, answer.gain->user) &&
                !testing::lets_in(before, answer.gain->user))
        << "round " << round;
  }
}

// access.ctl in Maximus's own form: comments of either kind, aliases,
// statements that do not matter here, classes out of order.
TEST(AccessClasses, AreReadFromAnAccessCtlLowestLevelFirst) {
  const AccessClasses classes = read_access_classes(
      "% Maximus access levels\r\n"
      "Access Sysop   ; the boss\r\n"
      "        Level   100\r\n"
      "        Alias   Boss\r\n"
      "        Flags   Hangup\r\n"
      "End Access\r\n"
      "access guest\n"
      "  level 5 % five\n"
      "end access\n"
      "Access Member\n  Level 30\n  Alias Regular\nEnd Access\n");
  ASSERT_EQ(classes.size(), 3u);
  EXPECT_EQ(classes[0].name, "guest");
  EXPECT_EQ(classes[0].level, 5);
  EXPECT_EQ(classes[0].alias, "");
  EXPECT_EQ(classes[1].name, "Member");
  EXPECT_EQ(classes[1].alias, "Regular");
  // The rest of the line, blanks in front of the comment kept: a rule's
  // "Sysop" names no class.
  EXPECT_EQ(classes[2].name, "Sysop   ");
  EXPECT_EQ(classes[2].level, 100);
  EXPECT_EQ(classes[2].alias, "Boss");
  EXPECT_EQ(read_access_rule("Boss", classes).qualifiers[0].level, 100);
  EXPECT_EQ(read_access_rule("Sysop", classes).qualifiers[0].level, 65535);
  EXPECT_EQ(read_access_rule(" x", classes).qualifiers[0].level, 5) << "no alias: guest";
}

// What Maximus's compiler makes of the forms a sysop's access.ctl may hold,
// and which of them it complains of.
TEST(AccessClasses, AreReadAsMaximussCompilerReadsThem) {
  struct Case {
    const char* text;
    const char* rule;
    std::uint16_t level;
    std::size_t troubles;
  };
  const Case kCases[] = {
      {"Access Staff\nEnd\n", "Staff", 10, 0},                    // no Level
      {"Access Staff\nLevel -1\nEnd\n", "Staff", 65535, 0},        // (word)atol
      {"Access Staff\nLevel +50\nEnd\n", "Staff", 50, 0},
      {"Access Staff\nLevel 65536\nEnd\n", "Staff", 0, 0},
      {"Access Staff\nLevel 40\nEnd\nAccess staff\nLevel 20\nEnd\n", "Staff", 40, 1},
      {"Access Staff\nLevel 40\nAccess Crew\nLevel 60\nEnd\n", "Staff", 60, 1},
      {"Access Staff\nLevel 40\nAccess Crew\nLevel 60\nEnd\n", "Crew", 65535, 1},
      {"Access Staff \nLevel 40\nEnd\n", "Staff", 65535, 0},  // a blank at the end kept
      {"Access Staff\nLevel 40\nAlias Boss ; the boss\nEnd\n", "Boss", 65535, 0},
      {"Access Staff\nLevel 40\n", "Staff", 40, 1},  // no End at all
  };
  for (const Case& c : kCases) {
    const AccessCtl read = read_access_ctl(c.text);
    EXPECT_EQ(read_access_rule(c.rule, read.classes).qualifiers[0].level, c.level)
        << c.text << " rule " << c.rule;
    EXPECT_EQ(read.troubles.size(), c.troubles) << c.text;
  }
}

}  // namespace
}  // namespace tolvane::maximus
