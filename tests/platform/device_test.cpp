/*
 * Exercises the device services through the points where they meet the system: a launcher callable
 * for addresses, a presenter for message boxes, a query callable for the display. Most tests pass
 * in a lambda that notes its calls, run the service, then compare the notes, the return value and
 * the captured log. The child process tests are different: they start real programs and ask the
 * kernel whether a child was collected. Alert answers travel in two steps, since show() takes the
 * request and the callback runs later, from answer(), dismiss(), pump() or a deferred call. The
 * descriptor tests write small JSON files into a directory of their own and read them back.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/device/AppDescriptor.hpp"
#include "platform/device/ChildProcesses.hpp"
#include "platform/device/NoAlertService.hpp"
#include "platform/device/RecordingAlertService.hpp"
#include "platform/device/RecordingUrlOpener.hpp"
#include "platform/device/ScreenMetrics.hpp"
#include "platform/device/SdlAlertService.hpp"
#include "platform/device/SystemUrlOpener.hpp"
#include "platform/log/ScopedLogCapture.hpp"

namespace platform {
namespace {

// Collects the game's log lines while it lives.
class LogCapture {
 public:
  // Joins the captured messages with a newline after each, so one search covers the whole log and
  // a failed check can print it.
  std::string text() const {
    std::string all;
    for (const auto& m : capture_.messages()) all += m + "\n";
    return all;
  }
  // Counts log entries, not newlines in the text. The cast to a signed type lets tests compare it
  // with plain literals such as 0 and 1 without a signedness warning.
  long lines() const { return static_cast<long>(capture_.entries().size()); }

 private:
  // Capturing starts and ends with the enclosing object, so a test must create it before the call
  // whose log it examines.
  log::ScopedLogCapture capture_;
};

// ---- Opening addresses ----

struct UrlCase {
  std::string url;
  // The verdict expected from the bare check urlRefusal() and from SystemUrlOpener::open() alike.
  bool allowed;
};

const std::vector<UrlCase>& urlCases() {
  static const std::vector<UrlCase> cases{
      {"http://example.com/", true},
      {"https://example.com/appsharer/index.php?appID=com.x&feed=FB&source=ios", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"hTtP://example.com", true},
      {"mailto:?to=&subject=Get%20your%20flirt%20on!", true},
      {"MailTo:someone@example.com", true},
      {"market://details?id=app.com.coravelle.flirt", true},
      {"MARKET://details?id=x", true},
      {"mailto:?body=I guess I have my heart set\u2026 Why don\u2019t you", true},  // spaces, typography
      {"", false},
      {"javascript:alert(1)", false},
      {"JavaScript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"FILE:///tmp/x", false},
      {"ftp://example.com", false},
      {"intent://details#Intent;end", false},
      {"httpx://example.com", false},
      {"example.com/path", false},
      {"//example.com", false},
      {"://example.com", false},
      {" http://example.com", false},  // no scheme at the start
      {"1http://example.com", false},
      {"-https://example.com", false},
      {"https:", false},
      {"http://example.com/\n", false},
      {"http://example.com/\r\nHost: other", false},
      {"http://a\tb", false},
      {std::string("http://a\0b", 10), false},
      {"http://a\x7f", false},
      {"http://a\xC2\x85", false},  // NEL, a C1 control in UTF-8
      {"http://a\xC2\x9F", false},
  };
  return cases;
}

TEST(UrlOpenerTest, OnlyTheGamesSchemesAndNoControlCharacters) {
  for (const UrlCase& c : urlCases()) {
    // urlRefusal() gives an optional that is empty when the address may be opened, hence the
    // negation. The quotes in the message make an empty address or a leading space visible.
    EXPECT_EQ(!urlRefusal(c.url).has_value(), c.allowed) << '"' << c.url << '"';
  }
}

TEST(UrlOpenerTest, SystemOpenerRunsXdgOpenWithTheAddressAsOneArgument) {
  std::vector<std::vector<std::string>> spawned;
  // The launcher gets the full argument list and returns 0 for started or an errno value for
  // failure. It writes to a local by reference, so that vector is declared ahead of the opener.
  SystemUrlOpener opener([&](const std::vector<std::string>& argv) {
    spawned.push_back(argv);
    return 0;
  });
  for (const UrlCase& c : urlCases()) {
    // Both the list and the log start fresh for each row, so the counts below belong to one
    // address.
    spawned.clear();
    LogCapture log;
    EXPECT_EQ(opener.open(c.url), c.allowed) << '"' << c.url << '"';
    if (c.allowed) {
      // An ASSERT rather than an EXPECT, as the next line reads element 0 and must not run on an
      // empty list.
      ASSERT_EQ(spawned.size(), 1u) << c.url;
      // Comparing the whole vector shows that an address with spaces or "&" stays a single
      // argument and is not split or rewritten on the way.
      EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", c.url}));
      EXPECT_EQ(log.lines(), 0) << log.text();
    } else {
      EXPECT_TRUE(spawned.empty()) << c.url;
      // A refused address starts no program but leaves exactly one log line, whichever rule turned
      // it down.
      EXPECT_EQ(log.lines(), 1) << '"' << c.url << "\" logged: " << log.text();
    }
  }
}

TEST(UrlOpenerTest, RefusalLogNeverCarriesTheAddress) {
  LogCapture log;
  // This launcher would report success, so a false result below can come only from the refusal
  // check.
  SystemUrlOpener opener([](const std::vector<std::string>&) { return 0; });
  EXPECT_FALSE(opener.open("file:///secret-token-123"));
  // The scheme is allowed here and the trailing newline causes the refusal, which covers the
  // second kind of refusal with the token in the query part.
  EXPECT_FALSE(opener.open("https://x/?key=secret-token-123\n"));
  EXPECT_EQ(log.text().find("secret-token-123"), std::string::npos) << log.text();
  // The scheme on its own may be logged, in quotes, so a refusal can still be traced to its cause.
  EXPECT_NE(log.text().find("\"file\""), std::string::npos) << log.text();
}

TEST(UrlOpenerTest, OpenerThatCannotStartIsLoggedAndFalse) {
  LogCapture log;
  // The address passes the check this time and the launcher fails, so open() has to turn the errno
  // value into false.
  SystemUrlOpener opener([](const std::vector<std::string>&) { return ENOENT; });
  EXPECT_FALSE(opener.open("https://example.com/?appID=secret-id"));
  EXPECT_EQ(log.lines(), 1);
  // The failure line names the program that would not start and keeps the address, with its query,
  // out of the log.
  EXPECT_NE(log.text().find("xdg-open"), std::string::npos) << log.text();
  EXPECT_EQ(log.text().find("secret-id"), std::string::npos) << log.text();
}

// The test double must refuse what the system opener refuses, or game tests using it would accept
// addresses that fail on a device.
TEST(UrlOpenerTest, RecordingOpenerKeepsTheSameRules) {
  RecordingUrlOpener opener;
  EXPECT_TRUE(opener.open("market://details?id=app.com.coravelle.flirt"));
  EXPECT_FALSE(opener.open("javascript:alert(1)"));
  EXPECT_TRUE(opener.open("mailto:?to="));
  // Opened addresses stay in call order, and the refused one between them goes to its own list
  // without leaving a gap.
  EXPECT_EQ(opener.opened(),
            (std::vector<std::string>{"market://details?id=app.com.coravelle.flirt", "mailto:?to="}));
  EXPECT_EQ(opener.refused(), (std::vector<std::string>{"javascript:alert(1)"}));
  opener.clear();
  EXPECT_TRUE(opener.opened().empty());
}

// ---- Child processes (real programs, never the real opener) ----

// Blocks until the child has exited, leaving it to be reaped.
void awaitExitWithoutReaping(pid_t pid) {
  siginfo_t info{};
  int result = 0;
  // A signal can interrupt the wait before the child has ended, and then the call is simply
  // repeated.
  do {
    // WNOWAIT reports the exit but leaves the zombie in place. Without it this helper would
    // collect the child itself, and the tests could not tell whether reap() does so.
    result = waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT);
  } while (result < 0 && errno == EINTR);
  // A failed ASSERT returns from this helper only, and it needs a function returning void.
  ASSERT_EQ(result, 0);
}

// Tells whether the process is still an uncollected child of this one. waitpid() gives 0 while it
// runs, its pid once it has exited, and -1 with ECHILD after someone has collected it. With an
// exited child the call collects it as a side effect, so ask after reap(), not before.
bool stillOurs(pid_t pid) {
  int status = 0;
  return waitpid(pid, &status, WNOHANG) != -1 || errno != ECHILD;
}

TEST(ChildProcessesTest, MissingProgramFailsAtOnce) {
  ChildProcesses children;
  // spawn() returns the errno value directly, and a missing program is reported by the call itself
  // instead of by a child that starts and dies. An empty argument list gives EINVAL, and neither
  // case leaves a pid in running().
  EXPECT_EQ(children.spawn({"coravelle-no-such-program-here", "https://example.com"}), ENOENT);
  EXPECT_EQ(children.spawn({}), EINVAL);
  EXPECT_TRUE(children.running().empty());
}

TEST(ChildProcessesTest, FinishedChildIsReapedAndNoZombieStays) {
  ChildProcesses children;
  ASSERT_EQ(children.spawn({"true"}), 0);
  ASSERT_EQ(children.running().size(), 1u);
  // The pid is read before reap(), which drops a finished child from the bookkeeping.
  const pid_t pid = children.running()[0];
  // Without this wait the child might still be running when reap() looks, and the count below
  // would depend on timing.
  awaitExitWithoutReaping(pid);
  // The result is the number of children still running afterwards, not the number collected: 0
  // here, and 1 in the next test while its child sleeps.
  EXPECT_EQ(children.reap(), 0u);
  EXPECT_FALSE(stillOurs(pid));
}

TEST(ChildProcessesTest, ReapDoesNotWaitForARunningChild) {
  ChildProcesses children;
  // A minute is far longer than the test takes, so the child is certain to be alive at the first
  // reap(). The kill below spares the test the wait.
  ASSERT_EQ(children.spawn({"sleep", "60"}), 0);
  const pid_t pid = children.running()[0];
  EXPECT_EQ(children.reap(), 1u);  // returns at once, child still there
  EXPECT_TRUE(stillOurs(pid));
  // SIGKILL cannot be caught or ignored, but the exit still takes a moment, so the wait has to
  // come before the next reap().
  ASSERT_EQ(kill(pid, SIGKILL), 0);
  awaitExitWithoutReaping(pid);
  EXPECT_EQ(children.reap(), 0u);
  EXPECT_FALSE(stillOurs(pid));
}

// ---- Native alerts ----

const AlertRequest kQuit{"", "Are you sure you want to quit?", {"Yes", "No"}};
// With a single button, index 0 is both the first and the last, so closing this box also answers
// 0.
const AlertRequest kOffline{
    "Cannot Access Internet", "Please check your internet connection and try again", {"Ok"}};

// The trailing true sets reportsDismissal: closing this box without a button answers
// kAlertDismissed, where the two requests above would answer with their last button.
const AlertRequest kRate{"Rate This App",
                         "If you like this app, please rate it!",
                         {"Rate Now", "Ask Me Later", "Don't ask again"},
                         true};

TEST(AlertTest, EveryServiceTakesOneToThreeButtonsOnly) {
  RecordingAlertService recording;
  NoAlertService none;
  SdlAlertService sdl(SdlAlertService::Options{.presenter = [](const AlertRequest&) { return 0; }});
  // Base class pointers put all three services through the same calls, so the button limits are
  // checked as part of the interface.
  std::vector<AlertService*> services{&recording, &none, &sdl};
  for (AlertService* service : services) {
    // No button and four buttons lie just outside the allowed range on either side; kRate below,
    // with three, sits on its upper edge.
    EXPECT_THROW(service->show({"", "m", {}}, {}), std::invalid_argument);
    EXPECT_THROW(service->show({"", "m", {"a", "b", "c", "d"}}, {}), std::invalid_argument);
  }
  // The exception has to come before anything is stored, so a refused request leaves no trace.
  EXPECT_EQ(recording.pending(), 0u);
  EXPECT_EQ(sdl.queued(), 0u);
  for (AlertService* service : services) EXPECT_NO_THROW(service->show(kRate, {}));
  // The recording service keeps the request pending even without a callback, so a test can still
  // look at it and answer it.
  EXPECT_EQ(recording.pending(), 1u);
  EXPECT_EQ(sdl.queued(), 0u);  // nobody waits for the answer
}

TEST(AlertTest, RecordingAnswersLaterOldestFirstAndExactlyOnce) {
  RecordingAlertService alerts;
  std::vector<std::string> answers;
  // Each callback writes its own prefix, which shows both the order of the answers and which alert
  // received them.
  alerts.show(kQuit, [&](int i) { answers.push_back("quit " + std::to_string(i)); });
  alerts.show(kOffline, [&](int i) { answers.push_back("offline " + std::to_string(i)); });
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(alerts.requests(), (std::vector<AlertRequest>{kQuit, kOffline}));
  ASSERT_EQ(alerts.pending(), 2u);
  EXPECT_EQ(alerts.front(), kQuit);

  // The first alert has two buttons, so 2 is the first index past the end.
  EXPECT_THROW(alerts.answer(2), std::out_of_range);
  EXPECT_THROW(alerts.answer(-1), std::out_of_range);
  EXPECT_EQ(alerts.pending(), 2u);  // a bad answer closes nothing
  alerts.answer(1);
  EXPECT_EQ(alerts.front(), kOffline);
  EXPECT_THROW(alerts.answer(1), std::out_of_range);  // "Ok" is the only button
  alerts.answer(0);
  EXPECT_EQ(answers, (std::vector<std::string>{"quit 1", "offline 0"}));
  EXPECT_EQ(alerts.pending(), 0u);
  EXPECT_THROW(alerts.answer(0), std::logic_error);
  EXPECT_THROW(alerts.front(), std::logic_error);
  EXPECT_EQ(alerts.requests().size(), 2u);  // the record stays
}

TEST(AlertTest, RecordingDismissalIsTheLastButtonUnlessTheRequestReportsIt) {
  RecordingAlertService alerts;
  std::vector<int> answers;
  alerts.show(kQuit, [&](int i) { answers.push_back(i); });
  alerts.show(kOffline, [&](int i) { answers.push_back(i); });
  alerts.show(kRate, [&](int i) { answers.push_back(i); });
  alerts.show(kRate, [&](int i) { answers.push_back(i); });
  // Three dismissals close the oldest three in turn: the quit box gives 1, its last button, the
  // offline box 0, and the first rating box kAlertDismissed.
  alerts.dismiss();
  alerts.dismiss();
  alerts.dismiss();
  // What is left is the second rating box. Its buttons are 0 to 2, so 3 is refused and the box
  // stays open for the answer below.
  EXPECT_THROW(alerts.answer(3), std::out_of_range);
  alerts.answer(2);
  EXPECT_EQ(answers, (std::vector<int>{1, 0, kAlertDismissed, 2}));
  EXPECT_THROW(alerts.dismiss(), std::logic_error);
}

TEST(AlertTest, RecordingAnswerMayShowTheNextAlert) {
  RecordingAlertService alerts;
  int asked = 0;
  // The callback needs a name to pass itself on, and it captures that name by reference.
  std::function<void(int)> ask = [&](int) {
    ++asked;
    alerts.show(kQuit, ask);  // "No", then the back key asks again
  };
  alerts.show(kQuit, ask);
  alerts.answer(1);
  EXPECT_EQ(asked, 1);
  // The alert still pending is the one shown from inside the callback; the first is closed
  // although its callback opened another.
  EXPECT_EQ(alerts.pending(), 1u);
  EXPECT_EQ(alerts.requests().size(), 2u);
  alerts.answer(0);
  EXPECT_EQ(asked, 2);
}

TEST(AlertTest, NotOfferedShowsNothingButNotesTheCall) {
  RecordingAlertService alerts;
  alerts.setOffered(false);
  EXPECT_FALSE(alerts.offered());
  bool answered = false;
  // While alerts are not offered, the request goes to ignored() instead of requests(), and its
  // callback is never run.
  alerts.show(kQuit, [&](int) { answered = true; });
  EXPECT_EQ(alerts.pending(), 0u);
  EXPECT_TRUE(alerts.requests().empty());
  EXPECT_EQ(alerts.ignored(), (std::vector<AlertRequest>{kQuit}));
  EXPECT_THROW(alerts.answer(0), std::logic_error);
  EXPECT_FALSE(answered);

  NoAlertService none;
  EXPECT_FALSE(none.offered());
  none.show(kQuit, [&](int) { answered = true; });
  EXPECT_FALSE(answered);
}

TEST(AlertTest, SdlAnswersOnlyFromPump) {
  std::vector<AlertRequest> presented;
  std::vector<int> answers;
  // Raised by the presenter and lowered by the test once show() has returned. An answer delivered
  // in between would find it still set and fail the check in record.
  bool inShow = false;
  // The presenter reads this by reference at each show(), so the test sets the button before
  // showing. An empty value means the box could not be shown.
  std::optional<int> choice = 0;
  SdlAlertService alerts(SdlAlertService::Options{.presenter = [&](const AlertRequest& r) {
    inShow = true;
    presented.push_back(r);
    return choice;
  }});
  EXPECT_TRUE(alerts.offered());
  const auto record = [&](int i) {
    EXPECT_FALSE(inShow) << "answered inside show()";
    answers.push_back(i);
  };
  alerts.show(kQuit, record);
  inShow = false;
  EXPECT_TRUE(answers.empty());
  // The box itself appears during show(); just the answer is held back until pump().
  EXPECT_EQ(presented, (std::vector<AlertRequest>{kQuit}));
  EXPECT_EQ(alerts.queued(), 1u);

  // Closed without a button, out of range, or not shown at all: the last button.
  for (const std::optional<int> odd : {std::optional<int>(-1), std::optional<int>(5), std::optional<int>()}) {
    // The quit box has buttons 0 and 1, so -1, 5 and no value each turn into 1.
    choice = odd;
    alerts.show(kQuit, record);
    inShow = false;
  }
  EXPECT_TRUE(answers.empty());
  alerts.pump();
  // The 0 comes from the first alert and the three ones from the loop, in the order they were
  // shown.
  EXPECT_EQ(answers, (std::vector<int>{0, 1, 1, 1}));
  EXPECT_EQ(alerts.queued(), 0u);
  // A second pump finds an empty queue, so no answer arrives twice.
  alerts.pump();
  EXPECT_EQ(answers.size(), 4u);
}

TEST(AlertTest, SdlThreeButtonBoxAnswersDismissedWhenTheRequestReportsIt) {
  std::optional<int> choice;
  std::vector<AlertRequest> presented;
  SdlAlertService alerts(SdlAlertService::Options{.presenter = [&](const AlertRequest& r) {
    presented.push_back(r);
    return choice;
  }});
  std::vector<int> answers;
  const auto record = [&](int i) { answers.push_back(i); };
  // Three valid buttons, then three results that name none: below the range, just past it, and no
  // box at all.
  const std::vector<std::optional<int>> choices{0, 1, 2, -1, 3, std::nullopt};
  for (const std::optional<int>& c : choices) {
    choice = c;
    alerts.show(kRate, record);
  }
  // A copy that differs in the dismissal flag alone, so any difference in the answers comes from
  // that flag.
  AlertRequest plain = kRate;
  plain.reportsDismissal = false;
  for (const std::optional<int>& c : choices) {
    choice = c;
    alerts.show(plain, record);
  }
  // One pump delivers all twelve answers: six for kRate, where the odd ones give -1, then six for
  // the copy, where they give 2.
  alerts.pump();
  // Closed without a button, out of range, or not shown: dismissed, or else the last button.
  EXPECT_EQ(answers, (std::vector<int>{0, 1, 2, -1, -1, -1, 0, 1, 2, 2, 2, 2}));
  ASSERT_EQ(presented.size(), 12u);
  EXPECT_EQ(presented[0], kRate);
}

TEST(AlertTest, SdlAnswerShowingAnotherAlertWaitsForTheNextPump) {
  int asked = 0;
  SdlAlertService alerts(SdlAlertService::Options{.presenter = [](const AlertRequest&) { return 1; }});
  std::function<void(int)> again = [&](int) {
    // Shows itself again after the first and second answer and stops at the third.
    if (++asked < 3) alerts.show(kQuit, again);
  };
  alerts.show(kQuit, again);
  // Pump handles what was queued when it began. If it ran until the queue was empty, an alert that
  // always reopens itself would keep it from returning.
  alerts.pump();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(alerts.queued(), 1u);
  alerts.pump();
  alerts.pump();
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(alerts.queued(), 0u);
}

TEST(AlertTest, SdlHandsAnswersToTheDeferredCallHook) {
  std::vector<std::function<void()>> deferred;
  std::vector<int> answers;
  // With a defer hook set, each answer is handed over as a call to run later and the service's own
  // queue stays empty.
  SdlAlertService alerts(SdlAlertService::Options{
      .defer = [&](std::function<void()> call) { deferred.push_back(std::move(call)); },
      .presenter = [](const AlertRequest&) { return 0; }});
  alerts.show(kOffline, [&](int i) { answers.push_back(i); });
  alerts.show(kOffline, {});  // an answer nobody waits for is dropped
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(alerts.queued(), 0u);
  // Two alerts were shown but one call was deferred, since the second has no callback.
  ASSERT_EQ(deferred.size(), 1u);
  alerts.pump();  // nothing for pump to do
  EXPECT_TRUE(answers.empty());
  deferred[0]();
  EXPECT_EQ(answers, (std::vector<int>{0}));
}

// ---- Application descriptor ----

class AppDescriptorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name in the path keeps the tests of this fixture out of each other's files.
    dir = std::filesystem::temp_directory_path() /
          ("coravelle_app_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path write(const std::string& name, const std::string& text) {
    const std::filesystem::path path = dir / name;
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the path is returned.
    std::ofstream(path) << text;
    return path;
  }
  std::filesystem::path dir;
};

TEST_F(AppDescriptorTest, ShippedDescriptorGivesTheStorePackageName) {
  const AppDescriptor app =
      AppDescriptor::load(std::filesystem::path(CORAVELLE_TEST_DATA) / ".." / ".." / "config" / "app.json");
  EXPECT_EQ(app.id, "com.coravelle.flirt");
  EXPECT_EQ(app.name, "Coravelle");
  EXPECT_EQ(app.version, "1.1");
  // The package name is the id with "app." in front, the form used in the market addresses above.
  EXPECT_EQ(app.packageName(), "app.com.coravelle.flirt");
}

TEST_F(AppDescriptorTest, ErrorsNameTheFileAndTheKey) {
  struct Case {
    std::string text;
    std::string mentions;  // besides the path
  };
  // The rows cover a missing key, a value of the wrong type, an empty string, a top level that is
  // not an object, and text that is cut off or empty. A numeric version such as 1.1 is refused,
  // not converted.
  const std::vector<Case> cases{
      {R"({"name": "C", "version": "1"})", "\"id\""},
      {R"({"id": "a.b", "version": "1"})", "\"name\""},
      {R"({"id": "a.b", "name": "C"})", "\"version\""},
      {R"({"id": 7, "name": "C", "version": "1"})", "\"id\""},
      {R"({"id": "a.b", "name": "", "version": "1"})", "\"name\""},
      {R"({"id": "a.b", "name": "C", "version": 1.1})", "\"version\""},
      {R"(["com.coravelle.flirt"])", "object"},
      {R"({"id": "a.b",)", "JSON"},
      {"", "JSON"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each row gets its own file name, so the path found in the message must belong to this row.
    const std::filesystem::path path = write("app" + std::to_string(n++) + ".json", c.text);
    try {
      AppDescriptor::load(path);
      // Reached only when load() returned without throwing.
      ADD_FAILURE() << c.text;
    } catch (const std::runtime_error& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(path.string()), std::string::npos) << message;
      EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
    }
  }
  const std::filesystem::path missing = dir / "missing.json";
  // A file that cannot be opened is reported with the same exception type, again with its path.
  try {
    AppDescriptor::load(missing);
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(missing.string()), std::string::npos) << e.what();
  }
}

// ---- Screen metrics ----

TEST(ScreenMetricsTest, OverridesReplaceWhatTheyNameAndFullOnesSkipTheDisplay) {
  const ScreenMetrics display{1920, 1080, 96};
  struct Case {
    ScreenMetricsOverride overrides;
    ScreenMetrics expected;
    // How often the display may be asked: once if any of the three values is left open, not at all
    // if all are given.
    int queries;
  };
  const std::vector<Case> cases{
      {{}, display, 1},
      {{800, 480, std::nullopt}, {800, 480, 96}, 1},
      {{std::nullopt, std::nullopt, 320.0}, {1920, 1080, 320}, 1},
      {{2560, 1600, 300.0}, {2560, 1600, 300}, 0},
  };
  for (const Case& c : cases) {
    int queries = 0;
    // The display comes in as a callable so that it can be skipped. Given 800 by 480 without a
    // density, it is asked once and supplies the 96.
    const ScreenMetrics got = resolveScreenMetrics(c.overrides, [&] {
      ++queries;
      return std::optional<ScreenMetrics>(display);
    });
    EXPECT_EQ(got, c.expected) << got.widthPx << "x" << got.heightPx << " @" << got.dpi;
    EXPECT_EQ(queries, c.queries);
  }
}

TEST(ScreenMetricsTest, UnknownDisplayFallsBackToTheDesignScreen) {
  LogCapture log;
  const auto unknown = [] { return std::optional<ScreenMetrics>(); };
  // With no display to ask, the base is 1280 by 800 at 160, and overrides still replace their own
  // values: a density of 240 alone gives 1280 by 800 at 240.
  EXPECT_EQ(resolveScreenMetrics({}, unknown), (ScreenMetrics{1280, 800, 160}));
  EXPECT_EQ(resolveScreenMetrics({std::nullopt, std::nullopt, 240.0}, unknown),
            (ScreenMetrics{1280, 800, 240}));
  EXPECT_EQ(resolveScreenMetrics({1024, 600, std::nullopt}, unknown), (ScreenMetrics{1024, 600, 160}));
  // One log line for each of the three fallbacks.
  EXPECT_EQ(log.lines(), 3);
  // Without SDL's video started the display cannot be asked (and no window opens).
  EXPECT_EQ(queryDisplayMetrics(), std::nullopt);
}

TEST(ScreenMetricsTest, BadOverridesAreRefused) {
  // Fails the test if it is called, which shows that bad overrides are rejected before the display
  // is asked, even in the rows that leave a value open.
  const auto never = []() -> std::optional<ScreenMetrics> {
    ADD_FAILURE() << "display asked";
    return std::nullopt;
  };
  // Width and height must come together, so either one alone is refused. NaN has a row of its own
  // because it compares false with every number and would slip past a plain "not above zero" test.
  const std::vector<ScreenMetricsOverride> bad{
      {800, std::nullopt, 160.0},
      {std::nullopt, 480, 160.0},
      {0, 480, 160.0},
      {800, -1, 160.0},
      {800, 480, 0.0},
      {800, 480, -3.0},
      {800, 480, std::nan("")},
  };
  for (const ScreenMetricsOverride& o : bad)
    EXPECT_THROW(resolveScreenMetrics(o, never), std::invalid_argument);
}

}  // namespace
}  // namespace platform
