// SPDX-FileCopyrightText: 2026 The Kolvesh3D authors
//
// SPDX-License-Identifier: GPL-2.0-or-later

// A write replaces the whole file or leaves the old one, and leaves nothing else behind.
#include "util/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "support/child_process.h"
#include "support/file_contents.h"
#include "support/temp_folder.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

struct AtomicFile : ::testing::Test {
  test::TempFolder temp{"kv-atomic"};
  // Not there yet: the first write makes it.
  fs::path folder = temp / "player";
};

TEST_F(AtomicFile, MakesItsFoldersAndReplacesTheFile) {
  fs::path file = folder / "a" / "b" / "settings.json";
  ASSERT_FALSE(WriteFileAtomically(file, "old"));
  ASSERT_FALSE(WriteFileAtomically(file, "new text"));
  EXPECT_EQ(test::FileContents(file), "new text");
  EXPECT_EQ(Names(file.parent_path()), std::vector<std::string>{"settings.json"});
  struct stat st {};
  ASSERT_EQ(::stat((folder / "a").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);  // the player's own
  FileRead read = ReadWholeFile(file, 100);
  EXPECT_EQ(read.status, FileRead::Status::Read);
  EXPECT_EQ(read.text, "new text");
}

// A kill, or a failure, just before the rename: the old file stays whole and
// the temporary file is gone.
TEST_F(AtomicFile, AFailedRenameLeavesTheOldFileAndNoTemporaryFile) {
  fs::path file = folder / "stats.json";
  ASSERT_FALSE(WriteFileAtomically(file, "old"));
  FileSteps failing;
  failing.rename = [](const char*, const char*) {
    errno = EIO;
    return -1;
  };
  std::optional<std::string> error = WriteFileAtomically(file, "new", failing);
  ASSERT_TRUE(error);
  EXPECT_NE(error->find(file.string()), std::string::npos) << *error;
  EXPECT_EQ(test::FileContents(file), "old");
  EXPECT_EQ(Names(folder), std::vector<std::string>{"stats.json"});
}

TEST_F(AtomicFile, ReadTellsMissingFromUnreadable) {
  fs::create_directories(folder / "settings.json");
  test::WriteFileContents(folder / "big", std::string(101, 'x'));
  EXPECT_EQ(ReadWholeFile(folder / "none", 100).status, FileRead::Status::Missing);
  for (const char* name : {"settings.json", "big"}) {
    FileRead r = ReadWholeFile(folder / name, 100);
    EXPECT_EQ(r.status, FileRead::Status::Failed) << name;
    EXPECT_FALSE(r.error.empty()) << name;
  }
  // Where something else is in the way of the folder, the write says so.
  EXPECT_TRUE(WriteFileAtomically(folder / "big" / "x.json", "{}"));
}

// A file that is a link (to a folder kept in sync elsewhere) stays a link;
// its target gets the new text.
TEST_F(AtomicFile, WritesThroughALink) {
  fs::create_directories(folder / "synced");
  fs::create_directories(folder / "game");
  ASSERT_FALSE(WriteFileAtomically(folder / "synced" / "settings.json", "old"));
  fs::create_symlink("../synced/settings.json", folder / "game" / "settings.json");
  fs::create_symlink("settings.json", folder / "game" / "again.json");  // a link to the link
  ASSERT_FALSE(WriteFileAtomically(folder / "game" / "settings.json", "new"));
  ASSERT_FALSE(WriteFileAtomically(folder / "game" / "again.json", "newer"));
  EXPECT_TRUE(fs::is_symlink(folder / "game" / "settings.json"));
  EXPECT_TRUE(fs::is_symlink(folder / "game" / "again.json"));
  EXPECT_EQ(test::FileContents(folder / "synced" / "settings.json"), "newer");
  EXPECT_EQ(Names(folder / "synced"), std::vector<std::string>{"settings.json"});
  EXPECT_EQ(Names(folder / "game"), (std::vector<std::string>{"again.json", "settings.json"}));
}

// Temporary files left by a writer that was killed go at the next write;
// those of a writer still running, and other files', stay.
TEST_F(AtomicFile, RemovesTheTemporaryFilesOfWritersThatAreGone) {
  test::ChildProcess gone([] { return 0; });
  ASSERT_EQ(gone.Wait(), 0);
  std::string dead = std::to_string(gone.pid()), alive = std::to_string(::getppid());
  fs::create_directories(folder);
  const std::vector<std::string> left = {".stats.json.tmp-" + alive + "-0", ".stats.json.tmp-x-0",
                                         ".settings.json.tmp-" + dead + "-0"};
  for (const std::string& name : left) test::WriteFileContents(folder / name, "{");
  for (const char* n : {"-0", "-7"})
    test::WriteFileContents(folder / (".stats.json.tmp-" + dead + n), "{");
  ASSERT_FALSE(WriteFileAtomically(folder / "stats.json", "{}"));
  std::vector<std::string> expected = left;
  expected.push_back("stats.json");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(folder), expected);
}

}  // namespace
}  // namespace kv
