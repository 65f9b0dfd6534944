#pragma once
// A fixture with a fresh scratch folder per test, named after the test. The
// folder is made writable again before it is removed: some tests take the
// rights away to make writes fail.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

class ScratchFolderTest : public ::testing::Test {
  protected:
    explicit ScratchFolderTest(std::string prefix) : prefix_(std::move(prefix)) {}
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::string(MERROW_TEST_TMP) + "/" + prefix_ + info->name();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
        std::filesystem::remove_all(dir);
    }
    std::string dir;

  private:
    std::string prefix_;
};
