/*
 * Checks underscoring by itself and name derivation through a table of cases. Each row goes
 * through name_for, which builds the group settings and the fixed-size tag array that
 * derive_area_name takes, and returns the result as a string to compare.
 */
#include "writer/area_name.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace tolvane::writer {
namespace {

std::string name_for(const std::string& tag, const char* strip, int numlen,
                     int area_number) {
  config::GroupSettings group{};
  std::strcpy(group.strip, strip);
  group.numlen = static_cast<std::uint8_t>(numlen);
  char tag_field[kAreaNameCapacity] = {};
  // copy() adds no terminator: the zeroed array and the byte held back supply it, and a longer tag
  // is cut.
  tag.copy(tag_field, kAreaNameCapacity - 1);
  char area_name[kAreaNameCapacity];
  derive_area_name(tag_field, group, area_number, area_name);
  return area_name;
}

TEST(CopyUnderscored, ReplacesDotsAndSpacesOnly) {
  char out[32];
  EXPECT_STREQ(copy_underscored("My Area.Two\t_x", out), "My_Area_Two\t_x");
  EXPECT_STREQ(copy_underscored("", out), "");
}

struct NameCase {
  const char* tag;
  const char* strip;
  int numlen;
  int area_number;
  const char* name;
};

class DeriveAreaName : public ::testing::TestWithParam<NameCase> {};

TEST_P(DeriveAreaName, StripsOrNumbers) {
  const NameCase& c = GetParam();
  EXPECT_EQ(name_for(c.tag, c.strip, c.numlen, c.area_number), c.name)
      << c.tag << " strip '" << c.strip << "'";
}

// "#1" acts as an ordinary prefix, since just "#" alone asks for numbers. numlen is a minimum
// width: area 100 with numlen 2 stays "100", while area 2 with numlen 3 becomes "002".
INSTANTIATE_TEST_SUITE_P(
    Cases, DeriveAreaName,
    ::testing::Values(
        NameCase{"My Area.Two", "", 0, 1, "My_Area_Two"},
        NameCase{"FIDO.NET.OS2", "fido.", 0, 1, "NET_OS2"},
        NameCase{"fido_os2", "FIDO.", 0, 1, "os2"},
        NameCase{"Fido OS2", "FIDO.", 0, 1, "OS2"},
        NameCase{"FIDONET", "FIDO.", 0, 1, "FIDONET"},
        NameCase{"FIDO.", "FIDO.", 0, 1, ""},
        NameCase{"FID", "FIDO.", 0, 1, "FID"},
        NameCase{"#1.AREA", "#1", 0, 7, "_AREA"},
        NameCase{"ANY", "#", 0, 11, "11"},
        NameCase{"ANY", "#", 3, 2, "002"},
        NameCase{"ANY", "#", 2, 100, "100"},
        NameCase{"ANY", "#", 9, 3072, "000003072"}));

}  // namespace
}  // namespace tolvane::writer
