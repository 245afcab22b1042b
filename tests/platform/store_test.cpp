/*
 * Runs the JSON-backed stores against a real temporary folder: a test opens stores through a
 * StoreRegistry, changes their data, flushes, and judges the result by looking at the disk or by
 * opening the same name through a second registry. The second registry matters because a registry
 * hands back the store object it already holds, so only a new one shows what reached the file. Log
 * lines are counted with ScopedLogCapture, which has to exist before the step that logs. The tests
 * go from plain saving to damaged files, interrupted saves, a blocked folder and refused names.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/log/ScopedLogCapture.hpp"
#include "platform/store/LocalStore.hpp"
#include "platform/store/StoreRegistry.hpp"

namespace platform {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "coravelle-store-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    // mkdtemp replaces the six X's inside pattern itself, so the path is copied only after the
    // call; taken earlier, root_ would name a folder that does not exist.
    root_ = pattern;
    // Only named here, not made, so that the tests can see the registry create it. A test that
    // needs the folder before it has a registry makes it first.
    dir_ = root_ / "data";
  }
  void TearDown() override { fs::remove_all(root_); }

  void writeFile(const fs::path& path, const std::string& content) {
    // The folder must already exist, since ofstream makes no parents. The stream closes when the
    // method returns, so a registry opened next sees the whole content. Binary mode keeps the
    // bytes exact for the later comparison.
    std::ofstream out(path, std::ios::binary);
    out << content;
  }
  std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
  }
  fs::path file(const std::string& name) { return dir_ / name; }

  fs::path root_;
  fs::path dir_;
};

TEST_F(StoreTest, ANewStoreIsEmptyAndCreatesTheFolderWithItsParents) {
  // Neither a nor b exists yet. file() reads dir_ at each call, so the last check below looks in
  // this new folder.
  dir_ = root_ / "a" / "b" / "data";
  StoreRegistry registry(dir_);
  EXPECT_TRUE(fs::is_directory(dir_));
  auto store = registry.open("coravelle_2");
  EXPECT_TRUE(store->data().isObject());
  EXPECT_EQ(store->data().size(), 0u);
  EXPECT_FALSE(fs::exists(file("coravelle_2.json")));  // nothing is written before a flush
}

TEST_F(StoreTest, OneNameGivesOneStoreObject) {
  StoreRegistry registry(dir_);
  auto main = registry.open("coravelle_2");
  EXPECT_EQ(registry.open("coravelle_2"), main);
  EXPECT_NE(registry.open("b"), main);
  // Set through one handle and read through another without a flush, so the value can only come
  // from shared memory, not from the file.
  main->data().set("gender", 2);
  EXPECT_EQ(registry.open("coravelle_2")->data().get("gender").toInt(), 2);
}

TEST_F(StoreTest, AnArrayHeldElsewhereIsTheStoresArrayAndIsSavedWithIt) {
  // Declared outside the block so that it is a second holder of the array while the store is open.
  Value wonLevel = Value::array(16, false);  // the game's own holder
  {
    StoreRegistry registry(dir_);
    auto store = registry.open("coravelle_2");
    store->data().set("levelCompleted", Value::array(10, false));
    store->data().set("wonLevel", wonLevel);
    // The array is not set on the store again after this change. The flag reaches the store, and
    // then the file, only if set() kept this same array and not a copy.
    wonLevel.set(3, true);  // after handing it over
    EXPECT_TRUE(store->data().get("wonLevel").at(3).truthy());
    ASSERT_TRUE(store->flush());
  }
  // The first registry and its store are gone, so everything read from here on was parsed from the
  // file.
  StoreRegistry fresh(dir_);
  auto reloaded = fresh.open("coravelle_2");
  Value stored = reloaded->data().get("wonLevel");
  ASSERT_EQ(stored.size(), 16u);
  EXPECT_TRUE(stored.at(3).truthy());
  EXPECT_FALSE(stored.at(2).truthy());

  // A loading start keeps the stored array itself: a change through it is in the store.
  stored.set(5, true);
  EXPECT_TRUE(reloaded->data().get("wonLevel").at(5).truthy());
}

TEST_F(StoreTest, AFirstSaveWritesKeysInTheOrderTheyWereSet) {
  StoreRegistry registry(dir_);
  auto store = registry.open("coravelle_2");
  store->data().set("levelCompleted", Value::array(10, false));
  store->data().set("wonLevel", Value::array(16, false));
  store->data().set("alreadyPlayed", true);
  ASSERT_TRUE(store->flush());

  const std::string text = readFile(file("coravelle_2.json"));
  const auto levelCompleted = text.find("\"levelCompleted\"");
  const auto wonLevel = text.find("\"wonLevel\"");
  const auto alreadyPlayed = text.find("\"alreadyPlayed\"");
  // Only the last key is checked for presence, and that is enough. find() gives npos, the largest
  // value, for a missing key, so a missing levelCompleted or wonLevel would fail its less-than
  // check below.
  ASSERT_NE(alreadyPlayed, std::string::npos) << text;
  EXPECT_LT(levelCompleted, wonLevel);
  EXPECT_LT(wonLevel, alreadyPlayed);
  EXPECT_EQ(StoreRegistry(dir_).open("coravelle_2")->data().keys(),
            (std::vector<std::string>{"levelCompleted", "wonLevel", "alreadyPlayed"}));
  EXPECT_FALSE(fs::exists(file("coravelle_2.json.tmp")));
}

TEST_F(StoreTest, AnUnreadableFileIsMovedAsideWithOneLogLineAndTheStoreStartsEmpty) {
  struct Case {
    const char* label;
    std::string content;  // empty: make a folder in the file's place
  };
  // The garbage text is built with an explicit length. From a plain C string it would end at its
  // leading zero byte and come out empty, and empty content means a folder in this table.
  const std::vector<Case> cases = {
      {"torn", R"({"previouslyViewed":true,"wonLevel":[true,fal)"},
      {"garbage", std::string("\x00\x01garbage\xff", 11)},
      {"JSON that is no object", "[1,2,3]"},
      {"a folder", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case starts from an empty folder. Otherwise the second case would find unreadable-1
    // already taken and the expected number would be wrong.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const fs::path original = file("coravelle_2.json");
    if (c.content.empty()) {
      fs::create_directory(original);
    } else {
      writeFile(original, c.content);
    }

    // Created anew for each case and before open(), because it is open() that moves the file and
    // logs. The count of one therefore belongs to this case alone.
    log::ScopedLogCapture capture;
    StoreRegistry registry(dir_);
    auto store = registry.open("coravelle_2");
    EXPECT_EQ(store->data().size(), 0u);
    ASSERT_EQ(capture.entries().size(), 1u);
    EXPECT_THAT(capture.messages()[0], HasSubstr(original.string()));
    EXPECT_THAT(capture.messages()[0], HasSubstr("coravelle_2.json.unreadable-1"));

    const fs::path aside = file("coravelle_2.json.unreadable-1");
    EXPECT_FALSE(fs::exists(original));
    ASSERT_TRUE(fs::exists(aside));
    if (!c.content.empty()) {
      EXPECT_EQ(readFile(aside), c.content);
    }

    // The empty store saves normally and leaves the moved file alone.
    store->data().set("gender", 1);
    EXPECT_TRUE(store->flush());
    EXPECT_TRUE(fs::exists(aside));
  }
}

TEST_F(StoreTest, MovingAsideNeverOverwritesAnEarlierUnreadableFile) {
  fs::create_directories(dir_);
  writeFile(file("b.json.unreadable-1"), "first");
  writeFile(file("b.json"), "second");
  log::ScopedLogCapture capture;
  // unreadable-1 is taken, so the search for a free number goes on to unreadable-2. The registry
  // is a temporary: the move has already happened when open() returns, without any flush.
  StoreRegistry(dir_).open("b");
  EXPECT_EQ(readFile(file("b.json.unreadable-1")), "first");
  EXPECT_EQ(readFile(file("b.json.unreadable-2")), "second");
  EXPECT_THAT(capture.messages(), ::testing::ElementsAre(HasSubstr("b.json.unreadable-2")));
}

TEST_F(StoreTest, ACrashBetweenWriteAndRenameKeepsTheOldStore) {
  {
    StoreRegistry registry(dir_);
    auto store = registry.open("coravelle_2");
    store->data().set("playerName", "Old");
    ASSERT_TRUE(store->flush());
  }
  // What a kill after writing the temporary file and before the rename leaves behind.
  writeFile(file("coravelle_2.json.tmp"), R"({"playerName":"New"})");

  log::ScopedLogCapture capture;
  StoreRegistry registry(dir_);
  auto store = registry.open("coravelle_2");
  EXPECT_EQ(store->data().get("playerName").toText(), "Old");
  EXPECT_TRUE(capture.entries().empty());

  store->data().set("gender", 2);
  ASSERT_TRUE(store->flush());
  EXPECT_FALSE(fs::exists(file("coravelle_2.json.tmp")));
  // The old key keeps its place and the new one is added after it, with nothing taken over from
  // the leftover file.
  EXPECT_EQ(StoreRegistry(dir_).open("coravelle_2")->data().toJson(), R"({"playerName":"Old","gender":2})");
}

TEST_F(StoreTest, AFlushThatCannotWriteReportsFailureAndLogsOnce) {
  fs::create_directories(root_);
  // A regular file in the folder's place makes every write below it fail, even for a user whom
  // permission bits would not stop.
  writeFile(root_ / "blocker", "a file where the data folder should be");
  log::ScopedLogCapture capture;
  StoreRegistry registry(root_ / "blocker");
  capture.clear();  // the registry's own line about the folder
  auto store = registry.open("coravelle_2");
  store->data().set("gender", 1);
  EXPECT_FALSE(store->flush());
  ASSERT_EQ(capture.entries().size(), 1u);
  EXPECT_EQ(capture.entries()[0].level, log::Level::Error);
  EXPECT_THAT(capture.messages()[0], HasSubstr("coravelle_2.json"));
}

// Whatever sits at the temporary file's name is never written through: a planted link is
// replaced, not followed, and a name that cannot be taken fails the save with the old store kept.
TEST_F(StoreTest, ASaveNeverWritesThroughWhatSitsAtTheTemporaryName) {
  {
    StoreRegistry registry(dir_);
    auto store = registry.open("coravelle_2");
    store->data().set("playerName", "Old");
    ASSERT_TRUE(store->flush());
  }
  const fs::path victim = root_ / "victim";
  writeFile(victim, "not the store's");
  fs::create_symlink(victim, file("coravelle_2.json.tmp"));
  fs::create_symlink(root_ / "absent", file("b.json.tmp"));  // a dangling link: O_CREAT would make it

  StoreRegistry registry(dir_);
  auto store = registry.open("coravelle_2");
  store->data().set("playerName", "New");
  ASSERT_TRUE(store->flush());
  EXPECT_EQ(readFile(victim), "not the store's");
  // Had the save written through the link, the victim would hold the JSON, and the rename would
  // have put the link itself in the store's place.
  EXPECT_FALSE(fs::is_symlink(file("coravelle_2.json")));
  EXPECT_EQ(StoreRegistry(dir_).open("coravelle_2")->data().get("playerName").toText(), "New");

  auto other = registry.open("b");
  other->data().set("x", 1);
  ASSERT_TRUE(other->flush());
  EXPECT_FALSE(fs::exists(root_ / "absent"));
  // exists() follows links and is false for a dangling one, so is_symlink() has to be asked as
  // well.
  EXPECT_FALSE(fs::is_symlink(file("b.json.tmp")) || fs::exists(file("b.json.tmp")));

  // A folder at the temporary name cannot be taken away: the save fails and the old file stays.
  fs::create_directory(file("coravelle_2.json.tmp"));
  store->data().set("playerName", "Newer");
  log::ScopedLogCapture capture;
  EXPECT_FALSE(store->flush());
  EXPECT_EQ(capture.entries().size(), 1u);
  // The value is that of the last flush that succeeded: "Newer" lives only in the open store's
  // memory.
  EXPECT_EQ(StoreRegistry(dir_).open("coravelle_2")->data().get("playerName").toText(), "New");
}

TEST_F(StoreTest, NamesThatCouldLeaveTheDataFolderAreRefused) {
  StoreRegistry registry(dir_);
  // The string with the zero byte needs its explicit length, or it would shrink to the valid name
  // "a". The 101 letters are one past the longest accepted name, which the next loop tries with
  // 100.
  for (const std::string& name :
       std::vector<std::string>{"", ".", "..", "../escape", "a/b", "/etc/passwd", "a.b", "a b", "caf\xc3\xa9",
                                std::string("a\0b", 3), std::string(101, 'a')}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(registry.open(name), StoreError);
  }
  for (const std::string& name :
       std::vector<std::string>{"coravelle_2", "b", "A-z_09", std::string(100, 'a')}) {
    SCOPED_TRACE(name);
    EXPECT_NO_THROW(registry.open(name));
  }
  EXPECT_EQ(fs::directory_iterator(root_)->path(), dir_);  // nothing was made beside the data folder
}

}  // namespace
}  // namespace platform
