#include "platform/host_path.h"

#include <gtest/gtest.h>

namespace tolvane::platform {
namespace {

TEST(JoinPath, UsesOneBackslashOrTheNameAlone) {
  EXPECT_EQ(join_path("", "fastecho.cfg"), "fastecho.cfg");
  EXPECT_EQ(join_path("E:\\FE", "fastecho.cfg"), "E:\\FE\\fastecho.cfg");
  EXPECT_EQ(join_path("D:", "msgarea.ctl"), "D:\\msgarea.ctl");
}

TEST(HostPath, BackslashesSeparateDirectoriesOnPosix) {
#if defined(_WIN32) || defined(__OS2__)
  EXPECT_EQ(host_path("..\\fe\\fastecho.cfg"), "..\\fe\\fastecho.cfg");
#else
  EXPECT_EQ(host_path("..\\fe\\fastecho.cfg"), "../fe/fastecho.cfg");
  EXPECT_EQ(host_path("/srv/fido/fe"), "/srv/fido/fe");
#endif
}

}  // namespace
}  // namespace tolvane::platform
