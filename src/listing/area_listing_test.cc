#include "listing/area_listing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace tolvane::listing {
namespace {

class StarterDefinition : public ::testing::Test {
 protected:
  StarterDefinition() : image_(std::make_unique<fastecho::FastEchoImage>()) {}

  // A Squish area of group A of the kind given (0 echomail, 1 netmail).
  void add_area(const char* tag, int kind) {
    fastecho::FeArea& area = image_->areas[image_->header.AreaCnt++];
    std::strcpy(area.name, tag);
    area.area_type = static_cast<std::uint8_t>(kind << 4 | fastecho::kSquish);
  }

  std::unique_ptr<fastecho::FastEchoImage> image_;
};

TEST_F(StarterDefinition, OpensNetmailToTheSysopAlone) {
  add_area("NETMAIL", fastecho::kNetmail);
  add_area("NET21", fastecho::kNetmail);
  EXPECT_NE(starter_definition(*image_, 0).find("\n  acs Sysop\n"), std::string::npos);
  add_area("LOCAL.CHAT", fastecho::kEchomail);
  EXPECT_NE(starter_definition(*image_, 0).find("\n  acs Normal\n"), std::string::npos);
}

// A FastEcho text cannot make a line of its own in the proposal.
TEST_F(StarterDefinition, AGroupNameWithALineBreakStaysAComment) {
  add_area("LOCAL.CHAT", fastecho::kEchomail);
  std::strcpy(image_->group_names[0].name, "Loc\nMAXPATH");
  const std::string text = starter_definition(*image_, 0);
  EXPECT_EQ(text.find("\nMAXPATH"), std::string::npos) << text;
  EXPECT_NE(text.find("\n  name Group_A\n"), std::string::npos) << text;
  EXPECT_NE(text.find("; FastEcho's name for the group, 'Loc?MAXPATH', cannot stand"),
            std::string::npos)
      << text;
}

}  // namespace
}  // namespace tolvane::listing
