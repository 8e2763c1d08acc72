#include "platform/replacement_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tolvane::platform {
namespace {

namespace fs = std::filesystem;

class ReplacementFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           (std::string("tolvane_replacement_") +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string path(const char* name) const { return (dir_ / name).string(); }

  static std::string contents(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  void write_target(const std::string& text) {
    std::ofstream(path("msgarea.ctl"), std::ios::binary) << text;
  }

  fs::path dir_;
};

TEST_F(ReplacementFileTest, CommitReplacesTheTargetWhole) {
  write_target("old\n");
  auto file = ReplacementFile::create(path("msgarea.new"), path("msgarea.ctl"));
  ASSERT_TRUE(file);
  file->write("new ");
  file->write("text\n");
  EXPECT_TRUE(file->commit());
  EXPECT_EQ(contents(path("msgarea.ctl")), "new text\n");
  EXPECT_FALSE(fs::exists(path("msgarea.new")));
}

TEST_F(ReplacementFileTest, WithoutCommitTheTargetStaysAndTheNewFileGoes) {
  write_target("old\n");
  {
    auto file = ReplacementFile::create(path("msgarea.new"), path("msgarea.ctl"));
    ASSERT_TRUE(file);
    file->write("half");
  }
  EXPECT_EQ(contents(path("msgarea.ctl")), "old\n");
  EXPECT_FALSE(fs::exists(path("msgarea.new")));
}

TEST_F(ReplacementFileTest, FailedWritesFailTheCommit) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  write_target("old\n");
  fs::create_symlink("/dev/full", path("msgarea.new"));
  auto file = ReplacementFile::create(path("msgarea.new"), path("msgarea.ctl"));
  ASSERT_TRUE(file);
  file->write(std::string(100000, 'x'));
  EXPECT_FALSE(file->commit());
  EXPECT_EQ(contents(path("msgarea.ctl")), "old\n");
  EXPECT_FALSE(fs::exists(fs::symlink_status(path("msgarea.new"))));
}

TEST_F(ReplacementFileTest, FailedRenameFailsTheCommit) {
  fs::create_directories(path("msgarea.ctl"));
  fs::create_directories(dir_ / "msgarea.ctl" / "keep");
  auto file = ReplacementFile::create(path("msgarea.new"), path("msgarea.ctl"));
  ASSERT_TRUE(file);
  file->write("text\n");
  EXPECT_FALSE(file->commit());
  EXPECT_TRUE(fs::is_directory(path("msgarea.ctl")));
  EXPECT_FALSE(fs::exists(path("msgarea.new")));
}

TEST_F(ReplacementFileTest, BackslashesSeparateDirectories) {
  fs::create_directories(dir_ / "max");
  const std::string max = path("max");
  auto file = ReplacementFile::create(max + "\\msgarea.new", max + "\\msgarea.ctl");
  ASSERT_TRUE(file);
  file->write("x\n");
  EXPECT_TRUE(file->commit());
  EXPECT_EQ(contents((dir_ / "max" / "msgarea.ctl").string()), "x\n");
}

TEST_F(ReplacementFileTest, CreateFailsInAMissingDirectory) {
  EXPECT_FALSE(ReplacementFile::create(path("none/msgarea.new"),
                                       path("none/msgarea.ctl")));
}

}  // namespace
}  // namespace tolvane::platform
