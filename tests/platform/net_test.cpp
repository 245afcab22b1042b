/*
 * Runs the network layer against a local HTTP server: address encoding, WebClient requests,
 * picture loading and reachability probes, plus picture decoding fed with bytes built here.
 * Requests start with get or post and report only from inside pump, so the tests loop in pumpUntil
 * until an Outcome, a loader or the client says it is done. The Net fixture owns the server and
 * the client; Monitor adds a clock moved by hand and a scheduler that reads it. The GIF helpers
 * assemble files piece by piece, so a test can choose sizes, row order, LZW codes and damage
 * exactly.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/net/NetworkMonitor.hpp"
#include "platform/net/PictureDecoder.hpp"
#include "platform/net/PictureLoader.hpp"
#include "platform/net/UrlEncoding.hpp"
#include "platform/net/WebClient.hpp"
#include "platform/time/Clock.hpp"
#include "platform/time/Scheduler.hpp"
#include "support/LocalHttpServer.hpp"

namespace {

using platform::QueryFields;
using platform::WebCallbacks;
using platform::WebClient;
using testsupport::HttpAnswer;
using testsupport::LocalHttpServer;

// A 2x2 RGBA PNG: red, half-transparent green / blue, transparent white.
const std::uint8_t kTinyPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d,
    0x24, 0x00, 0x00, 0x00, 0x15, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0,
    0x1f, 0x08, 0x1b, 0x18, 0x80, 0x34, 0x08, 0x30, 0x00, 0x00, 0x43, 0xd3, 0x08, 0x79, 0xc9, 0x15,
    0x1c, 0x0f, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
// The length is passed because the picture holds zero bytes, at which a plain C string would end.
const std::string kTinyPngText(reinterpret_cast<const char*>(kTinyPng), sizeof kTinyPng);

// What a request reported, in order.
struct Outcome {
  // Tests compare the whole list, which proves that the status comes before the end and that
  // nothing is reported twice.
  std::vector<std::string> notices;
  int status = 0;
  std::string body;
  std::string error;
  bool finished = false;

  // The callbacks write through this, so the Outcome must stay in place until its request has
  // finished or been cancelled.
  WebCallbacks callbacks() {
    // Filled by position: status, complete, error. The last two both set finished, so a wait ends
    // whichever of them comes.
    return {[this](int code) {
              status = code;
              notices.push_back("status " + std::to_string(code));
            },
            [this](const std::string& text) {
              body = text;
              finished = true;
              notices.push_back("complete");
            },
            [this](const std::string& message) {
              error = message;
              finished = true;
              notices.push_back("error");
            }};
  }
};

// Pumps until `done` holds, for at most a few seconds.
bool pumpUntil(WebClient& client, const std::function<bool()>& done,
               std::chrono::milliseconds cap = std::chrono::seconds(5)) {
  const auto deadline = std::chrono::steady_clock::now() + cap;
  // The condition is asked before the first pump, so one that already holds returns at once. The
  // short sleep leaves time for answers to arrive instead of spinning.
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    client.pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Asked once more, so a condition met by the very last pump counts even if the deadline has
  // passed by then.
  return done();
}

class Net : public ::testing::Test {
 protected:
  void SetUp() override { server.start(); }

  // Declared before the client, so the client is destroyed first, while the server still exists.
  LocalHttpServer server;
  WebClient client;
};

TEST(UrlEncoding, KeepsOnlyUnreservedCharacters) {
  // Encoding works byte by byte, so a two-byte character turns into two escapes such as %C3%A9.
  // The last case states its length because its text begins with a zero byte.
  const struct {
    std::string text;
    std::string encoded;
  } cases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"a b", "a%20b"},
      {"x&y=z", "x%26y%3Dz"},
      {"+%", "%2B%25"},
      {":/?#[]@!$'()*,;", "%3A%2F%3F%23%5B%5D%40%21%24%27%28%29%2A%2C%3B"},
      {"caf\xc3\xa9 \xe2\x80\xa6", "caf%C3%A9%20%E2%80%A6"},
      {std::string("\0\n", 2), "%00%0A"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::percentEncode(c.text), c.encoded) << c.text;
}

// A bare address gets a question mark, one with a query gets an ampersand, and one that already
// ends in a question mark gets no separator. A fragment has to stay last, so the query is put in
// before the hash sign. Spaces become %20 and not a plus.
TEST(UrlEncoding, AppendsTheQueryInOrderWithTheRightSeparator) {
  const QueryFields fields{{"game_id", "mgd_android"}, {"a b", "c&d"}};
  const struct {
    std::string url;
    std::string expected;
  } cases[] = {
      {"http://h/p", "http://h/p?game_id=mgd_android&a%20b=c%26d"},
      {"http://h/p?x=1", "http://h/p?x=1&game_id=mgd_android&a%20b=c%26d"},
      {"http://h/p?", "http://h/p?game_id=mgd_android&a%20b=c%26d"},
      {"http://h/p#top", "http://h/p?game_id=mgd_android&a%20b=c%26d#top"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::appendQuery(c.url, fields), c.expected) << c.url;
  EXPECT_EQ(platform::appendQuery("http://h/p", {}), "http://h/p");
  // An empty key or value keeps its equals sign, so the field is still there to be split off by
  // the receiver.
  EXPECT_EQ(platform::encodeFields({{"k", ""}, {"", "v"}}), "k=&=v");
}

TEST_F(Net, GetSendsTheEncodedQueryAndDeliversStatusThenBodyOnlyFromPump) {
  server.answer("/games/init", HttpAnswer(200, R"({"result":{}})", "application/json"));
  Outcome outcome;
  const QueryFields query{
      {"game_id", "mgd_android"}, {"q", "a b&c=d"}, {"u", "\xc3\xa9\xe2\x80\xa6"}, {"r", "/?#[]@!"}};
  client.get(server.url("/games/init"), query, outcome.callbacks());
  EXPECT_TRUE(client.active());
  // Not even an early notice may come from inside get, so a caller can finish its own set-up
  // before a callback runs.
  EXPECT_TRUE(outcome.notices.empty());
  ASSERT_TRUE(pumpUntil(client, [&] { return outcome.finished; }));

  EXPECT_EQ(outcome.notices, (std::vector<std::string>{"status 200", "complete"}));
  EXPECT_EQ(outcome.body, R"({"result":{}})");
  EXPECT_FALSE(client.active());
  const auto seen = server.requestsTo("/games/init");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "GET");
  // The ampersand and equals sign inside a value are escaped, so the plain ones still mark where
  // fields begin and end.
  EXPECT_EQ(seen[0].query, "game_id=mgd_android&q=a%20b%26c%3Dd&u=%C3%A9%E2%80%A6&r=%2F%3F%23%5B%5D%40%21");
}

TEST_F(Net, PostSendsAUrlEncodedFormBody) {
  server.answer("/feedback/submit", HttpAnswer(200, "ok=1"));
  Outcome outcome;
  client.post(server.url("/feedback/submit"),
              {{"feedback", "-"}, {"game_id", "mgd_android"}, {"email_id", " ann.lee@mail.com "}},
              outcome.callbacks());
  ASSERT_TRUE(pumpUntil(client, [&] { return outcome.finished; }));
  EXPECT_EQ(outcome.body, "ok=1");
  const auto seen = server.requestsTo("/feedback/submit");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].header("content-type"), "application/x-www-form-urlencoded");
  // The spaces around the value are encoded and sent, not trimmed.
  EXPECT_EQ(seen[0].body, "feedback=-&game_id=mgd_android&email_id=%20ann.lee%40mail.com%20");
}

TEST_F(Net, StatusOf400AndAboveIsAnErrorAfterTheStatusNotice) {
  for (const int status : {400, 404, 500, 503}) {
    server.answer("/fail", HttpAnswer(status, "<html>sorry</html>", "text/html"));
    Outcome outcome;
    client.get(server.url("/fail"), {}, outcome.callbacks());
    ASSERT_TRUE(pumpUntil(client, [&] { return outcome.finished; }));
    // The server does send a body, yet complete is not reported: an error status ends the request
    // through the error callback alone.
    EXPECT_EQ(outcome.notices, (std::vector<std::string>{"status " + std::to_string(status), "error"}));
    EXPECT_EQ(outcome.error, "HTTP " + std::to_string(status));
  }
}

TEST_F(Net, TotalTimeOutGivesAnErrorWithoutStatus) {
  // Three times are nested here: 200 ms for the request, 5 s for pumpUntil and 10 s for the
  // answer. The end therefore has to come from the client's own limit and not from the wait or the
  // server.
  WebClient impatient({.connectTimeoutMs = 1000, .totalTimeoutMs = 200});
  server.answer("/slow", HttpAnswer(200, "late").withDelay(std::chrono::seconds(10)));
  Outcome outcome;
  impatient.get(server.url("/slow"), {}, outcome.callbacks());
  ASSERT_TRUE(pumpUntil(impatient, [&] { return outcome.finished; }));
  EXPECT_EQ(outcome.notices, (std::vector<std::string>{"error"}));
  EXPECT_NE(outcome.error.find("timed out"), std::string::npos) << outcome.error;
}

TEST_F(Net, AnswersOverTheCapAreAbortedWithAnError) {
  // Exactly cap bytes are accepted and one more is refused. A chunked answer names no total in
  // advance, so in those cases the client has to count what arrives. The error names the limit in
  // bytes: 1024 * 1024 = 1048576.
  const std::size_t cap = 1024 * 1024;
  const struct {
    std::size_t size;
    bool chunked;
    bool accepted;
  } cases[] = {{cap, false, true},
               {cap + 1, false, false},
               {cap, true, true},
               {cap + 1, true, false},
               {4 * cap, true, false}};
  for (const auto& c : cases) {
    server.answer("/big", c.chunked ? HttpAnswer(200, std::string(c.size, 'x')).inChunks()
                                    : HttpAnswer(200, std::string(c.size, 'x')));
    Outcome outcome;
    client.get(server.url("/big"), {}, outcome.callbacks());
    ASSERT_TRUE(pumpUntil(client, [&] { return outcome.finished; }));
    const std::string label = std::to_string(c.size) + (c.chunked ? " chunked" : "");
    if (c.accepted) {
      EXPECT_EQ(outcome.body.size(), c.size) << label;
    } else {
      EXPECT_TRUE(outcome.body.empty()) << label;
      EXPECT_NE(outcome.error.find("larger than 1048576 bytes"), std::string::npos)
          << label << ": " << outcome.error;
    }
  }
}

TEST_F(Net, OnlyWebAddressesAreFetchedAndTheRefusalComesFromPump) {
  for (const std::string url : {"ftp://127.0.0.1/file", "file:///tmp/x", "mailto:someone@example.com",
                                "no scheme", "gopher://127.0.0.1/", ""}) {
    Outcome outcome;
    client.get(url, {}, outcome.callbacks());
    EXPECT_FALSE(outcome.finished) << url;
    // A single pump has to be enough, as a refusal needs no round trip to a server.
    client.pump();
    EXPECT_EQ(outcome.notices, (std::vector<std::string>{"error"})) << url;
  }
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(Net, RedirectsAreFollowedUpToFiveAndOnlyToWebAddresses) {
  // /r<n> sends on to /r<n-1>; /r0 answers.
  server.handle("/r0", [](const auto&) { return HttpAnswer(200, "arrived"); });
  // Starting at /r5 takes five redirects to reach /r0, and starting at /r6 takes six, one over the
  // limit.
  for (int n = 1; n <= 6; ++n) {
    server.answer("/r" + std::to_string(n), HttpAnswer::redirect("/r" + std::to_string(n - 1)));
  }
  server.answer("/to-ftp", HttpAnswer::redirect("ftp://127.0.0.1/secret"));
  server.answer("/to-file", HttpAnswer::redirect("file:///etc/hostname", 301));

  Outcome five;
  client.get(server.url("/r5"), {}, five.callbacks());
  ASSERT_TRUE(pumpUntil(client, [&] { return five.finished; }));
  EXPECT_EQ(five.notices, (std::vector<std::string>{"status 200", "complete"}));
  EXPECT_EQ(five.body, "arrived");

  for (const std::string path : {"/r6", "/to-ftp", "/to-file"}) {
    Outcome refused;
    client.get(server.url(path), {}, refused.callbacks());
    ASSERT_TRUE(pumpUntil(client, [&] { return refused.finished; }));
    // The notices are not compared for refused redirects; what counts is that an error came and
    // that no body was handed over.
    EXPECT_FALSE(refused.error.empty()) << path;
    EXPECT_TRUE(refused.body.empty()) << path;
  }
}

TEST_F(Net, CancelledRequestsNeverReport) {
  server.answer("/slow", HttpAnswer(200, "late").withDelay(std::chrono::milliseconds(100)));
  server.answer("/fast", HttpAnswer(200, "now"));

  Outcome cancelledAtOnce;
  // Cancelled before the first pump, so the request must be gone at once, without waiting for the
  // slow answer.
  client.cancel(client.get(server.url("/slow"), {}, cancelledAtOnce.callbacks()));
  EXPECT_FALSE(client.active());

  // One request cancels itself at its status notice, another cancels a third.
  Outcome selfCancel;
  Outcome victim;
  Outcome killer;
  platform::RequestId self = 0;
  WebCallbacks selfCallbacks = selfCancel.callbacks();
  // This replaces the recording status callback, so an empty list of notices means that neither
  // complete nor error followed. self is captured by reference because get returns the id only
  // after it has been given the callbacks.
  selfCallbacks.onStatus = [&](int) { client.cancel(self); };
  self = client.get(server.url("/fast"), {}, selfCallbacks);
  const platform::RequestId victimId = client.get(server.url("/slow"), {}, victim.callbacks());
  WebCallbacks killerCallbacks = killer.callbacks();
  killerCallbacks.onComplete = [&](const std::string&) {
    killer.finished = true;
    client.cancel(victimId);
  };
  client.get(server.url("/fast"), {}, killerCallbacks);

  // Waits for the client to be idle and not for one Outcome, since a cancelled request never sets
  // finished.
  ASSERT_TRUE(pumpUntil(client, [&] { return !client.active(); }));
  EXPECT_TRUE(killer.finished);
  EXPECT_TRUE(selfCancel.notices.empty());
  EXPECT_FALSE(selfCancel.finished);
  EXPECT_TRUE(cancelledAtOnce.notices.empty());
  // The victim either finished before the killer (then it reported in full) or never reports.
  EXPECT_TRUE(victim.notices.empty() || victim.finished);
  client.cancel(9999);  // unknown: nothing happens
}

TEST(PictureDecoder, DecodesAPngIntoStraightRgba) {
  const auto decoded = platform::decodePicture(kTinyPng, sizeof kTinyPng);
  ASSERT_TRUE(decoded) << decoded.error;
  ASSERT_EQ(decoded.image.width, 2);
  ASSERT_EQ(decoded.image.height, 2);
  EXPECT_EQ(decoded.image.pixel(0, 0), 0xFF0000FFu);
  // Pixels read as 0xRRGGBBAA. With straight alpha the half-transparent green keeps its full FF;
  // multiplied by its alpha of 80 it would have become 80.
  EXPECT_EQ(decoded.image.pixel(1, 0), 0x00FF0080u);
  EXPECT_EQ(decoded.image.pixel(0, 1), 0x0000FFFFu);
  // Only the alpha byte is compared, which leaves the colour behind a fully transparent pixel
  // open.
  EXPECT_EQ(decoded.image.pixel(1, 1) & 0xFFu, 0u);
}

TEST(PictureDecoder, BadDataIsAnErrorNotACrash) {
  std::string hugePng = kTinyPngText;
  // The width is stored high byte first from offset 16, so the bytes 00 01 00 02 give 65536 + 2.
  hugePng[16] = 0x00;
  hugePng[17] = 0x01;  // width 65538
  std::string truncated = kTinyPngText.substr(0, 50);
  std::string flipped = kTinyPngText;
  flipped[45] ^= 0x5a;  // damaged compressed data
  const std::string cases[] = {"",
                               "<html>not a picture</html>",
                               truncated,
                               hugePng,
                               flipped,
                               std::string("\xff\xd8\xff\xe0\x00\x10JFIF", 10),
                               std::string("\xff\xd8\xff\xc0\x00\x11\x08\x7f\xff\x7f\xff", 11),
                               "GIF89a\x01\x00\x01\x00",
                               "BM this is a bitmap header"};
  for (const auto& bytes : cases) {
    const auto decoded =
        platform::decodePicture(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    EXPECT_FALSE(decoded) << "accepted " << bytes.size() << " bytes";
    // A refused picture must not leave a partly filled image behind for a caller to use.
    EXPECT_TRUE(decoded.image.empty());
  }
  EXPECT_FALSE(platform::decodePicture(nullptr, 0));
}

// A GIF of one red and one blue pixel on a screen of the given size, the image itself
// `imageWidth` wide, behind a global colour table and a graphic control block.
std::string tinyGif(int screenWidth, int imageWidth) {
  // GIF stores 16-bit numbers low byte first: 5000 is 0x1388 and is written as 88 13.
  const auto le16 = [](int v) { return std::string{static_cast<char>(v & 0xff), static_cast<char>(v >> 8)}; };
  std::string gif = "GIF89a" + le16(screenWidth) + le16(1) + std::string("\x80\x00\x00", 3);
  gif += std::string("\xff\x00\x00\x00\x00\xff", 6);          // red, blue
  gif += std::string("\x21\xf9\x04\x00\x00\x00\x00\x00", 8);  // graphic control
  // The flags byte is added as a counted string, because a literal holding just a zero byte would
  // add nothing.
  gif += "\x2c" + le16(0) + le16(0) + le16(imageWidth) + le16(1) + std::string(1, '\0');
  gif += std::string("\x02\x02\x44\x0a\x00\x3b", 6);  // LZW: clear, 0, 1, end; trailer
  return gif;
}

TEST(PictureDecoder, GifImagesAreSizedByTheirOwnHeaderNotOnlyTheScreen) {
  const std::string small = tinyGif(2, 2);
  const auto decoded =
      platform::decodePicture(reinterpret_cast<const std::uint8_t*>(small.data()), small.size());
  ASSERT_TRUE(decoded) << decoded.error;
  ASSERT_EQ(decoded.image.width, 2);
  EXPECT_EQ(decoded.image.pixel(0, 0), 0xFF0000FFu);
  EXPECT_EQ(decoded.image.pixel(1, 0), 0x0000FFFFu);

  // A tiny screen must not let an image of 5000 pixels a side through to the decoder.
  const std::string hostile = tinyGif(2, 5000);
  const auto refused =
      platform::decodePicture(reinterpret_cast<const std::uint8_t*>(hostile.data()), hostile.size());
  EXPECT_FALSE(refused);
  // The number in the message shows that the image's own width was refused, as the screen claims a
  // width of 2.
  EXPECT_NE(refused.error.find("5000"), std::string::npos) << refused.error;
}

// Crafted GIFs that place the image the decoder reads where a reader of the first blocks does
// not look: each must be refused before decoding, with the reason, and not allocate the image.
struct CraftedGif {
  // Names the case in the failure output.
  const char* what;
  std::string bytes;
  const char* reason;  // a part of the error
};

std::string gifScreen(int width, int height) {
  const auto le16 = [](int v) { return std::string{static_cast<char>(v & 0xff), static_cast<char>(v >> 8)}; };
  // Three bytes of screen settings, then a table of two colours, red and blue. The explicit count
  // of 9 keeps the zero bytes.
  return "GIF89a" + le16(width) + le16(height) + std::string("\x80\x00\x00\xff\x00\x00\x00\x00\xff", 9);
}

std::string gifImage(int width, int height) {
  const auto le16 = [](int v) { return std::string{static_cast<char>(v & 0xff), static_cast<char>(v >> 8)}; };
  // The pixel data is the same few bytes whatever size is claimed, so a 30000 by 30000 image takes
  // 15 bytes here. The first ten are the descriptor with its flags, which is the part that
  // substr(0, 10) keeps in a case below.
  return "\x2c" + le16(0) + le16(0) + le16(width) + le16(height) + std::string("\x00\x02\x02\x44\x0a\x00", 6);
}

TEST(PictureDecoder, CraftedGifsAreRefusedBeforeDecoding) {
  const std::string screen = gifScreen(2, 1);
  // Two cases depend on how a reader steps through the blocks. After the empty graphic control
  // block, 0x2c can be taken for the start of an image or for a sub-block length: it is 44, the
  // number of filler bytes that follow, and the huge image comes after them. In the LZW case 0xd8,
  // which is 216, stands where the code size belongs. An image of 30000 by 30000 pixels at four
  // bytes each would need 3.6 GB, so the refusal has to come before any allocation.
  const CraftedGif cases[] = {
      {"a stray byte before a huge image", screen + '\x00' + gifImage(30000, 30000) + ';', "byte"},
      {"a stray byte before a small image", screen + '\x07' + gifImage(2, 1) + ';', "byte"},
      {"a graphic control whose first block is empty, hiding an image in its data",
       screen + std::string("\x21\xf9\x00\x2c", 4) + std::string(44, '\x01') + '\0' + gifImage(30000, 30000) +
           ';',
       "graphic control"},
      {"an LZW code size the decoder refuses, after which it reads on into a hidden image",
       screen + gifImage(2, 1).substr(0, 10) + '\xd8' + '\x10' + gifImage(30000, 30000) + '\0' + ';',
       "LZW code size"},
      {"an image with no colour table at all, its data cut short (this crashed the library's decoder)",
       std::string("GIF87a\xeb\x04\x04\x0a\x01\x00\x00\x2c\x00\x01\x02\x02\x02\x02\x02\x02\x02\x02\x02\x1f"
                   "\xf8\x01;\x01;",
                   31),
       "no colour table"},
      {"a huge second image", screen + gifImage(2, 1) + gifImage(30000, 30000) + ';', "30000"},
      {"an image of no width", screen + gifImage(0, 1) + ';', "0x1"},
      {"no image at all", screen + ';', "no image"},
      {"an image descriptor cut short", screen + std::string("\x2c\x00\x00\x00", 4), "no image"},
      {"a screen of no height", gifScreen(2, 0) + gifImage(2, 1) + ';', "2x0"},
  };
  for (const CraftedGif& c : cases) {
    const auto decoded =
        platform::decodePicture(reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size());
    EXPECT_FALSE(decoded) << c.what;
    // Matching the reason shows which check refused the file, so a case cannot pass because of
    // some other defect in its bytes.
    EXPECT_NE(decoded.error.find(c.reason), std::string::npos) << c.what << ": " << decoded.error;
  }
  // Extensions of every kind and a local colour table are walked over, and bytes after the
  // trailer are no concern.
  const std::string fine = screen +
                           std::string(
                               "\x21\xfe\x03"
                               "abc"
                               "\x02"
                               "de\x00",
                               10) +
                           std::string("\x21\xf9\x04\x00\x00\x00\x00\x00", 8) + gifImage(2, 1) + ";junk";
  // The comment extension holds the sub-blocks "abc" and "de" and then a zero length. Its literals
  // are split after \x03 and \x02 because a hex escape takes in as many hex digits as follow, and
  // a to e are hex digits.
  const auto decoded =
      platform::decodePicture(reinterpret_cast<const std::uint8_t*>(fine.data()), fine.size());
  ASSERT_TRUE(decoded) << decoded.error;
  EXPECT_EQ(decoded.image.width, 2);
  EXPECT_EQ(decoded.image.pixel(1, 0), 0x0000FFFFu);
}

// The LZW data of an image that shows `indices` in turn: codes of 3 bits (a code size of 2), kept
// there by a clear code before every second index, in sub-blocks of at most 5 bytes.
std::string gifLzw(const std::vector<int>& indices, bool endCode = true) {
  // For indices 0 and 1 the codes are 4, 0, 1, 5. Packed from the lowest bit up they make 4 + (1
  // << 6) + (5 << 9) = 0xA44, so the bytes are 44 0a and the result is 02 02 44 0a 00: code size,
  // block length, two data bytes, end.
  std::vector<int> codes;
  for (std::size_t i = 0; i < indices.size(); ++i) {
    // A decoder adds a table entry for each code after the first that follows a clear, starting at
    // 6. A third index in a row would fill entry 7 and make the next code 4 bits wide; clearing
    // after two keeps all codes at 3 bits.
    if (i % 2 == 0) codes.push_back(4);  // clear
    codes.push_back(indices[i]);
  }
  if (endCode) codes.push_back(5);
  std::string bytes;
  unsigned buffer = 0;
  int bits = 0;
  for (const int code : codes) {
    buffer |= static_cast<unsigned>(code) << bits;
    bits += 3;
    while (bits >= 8) {
      bytes += static_cast<char>(buffer & 0xff);
      buffer >>= 8;
      bits -= 8;
    }
  }
  // What is left fills only part of a byte, and its high bits stay zero.
  if (bits > 0) bytes += static_cast<char>(buffer & 0xff);
  std::string blocks = "\x02";
  for (std::size_t at = 0; at < bytes.size(); at += 5) {
    const std::string part = bytes.substr(at, 5);
    blocks += static_cast<char>(part.size()) + part;
  }
  // A sub-block of length zero ends the data. It is added as a char so that it is not lost as the
  // end of a literal.
  return blocks + '\0';
}

// A GIF of one image of the given size and flags, on a screen of the same size with four
// colours: red, green, blue, white.
std::string gifOf(int width, int height, char flags, const std::string& lzw,
                  const std::string& extensions = "") {
  const auto le16 = [](int v) { return std::string{static_cast<char>(v & 0xff), static_cast<char>(v >> 8)}; };
  // The signature takes 6 bytes and the screen block 7, so the colour table starts at offset 13,
  // and the flags that give its size are at offset 10. A test below edits both places and depends
  // on this layout.
  return "GIF89a" + le16(width) + le16(height) + std::string("\x81\x00\x00", 3) +
         std::string("\xff\x00\x00\x00\xff\x00\x00\x00\xff\xff\xff\xff", 12) + extensions + "\x2c" + le16(0) +
         le16(0) + le16(width) + le16(height) + flags + lzw + ';';
}

platform::PictureDecode decodeText(const std::string& bytes) {
  return platform::decodePicture(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

TEST(PictureDecoder, GifsDecodeInterlacedTransparentAndPastTheirColourTable) {
  constexpr std::uint32_t kRed = 0xFF0000FF, kGreen = 0x00FF00FF, kBlue = 0x0000FFFF, kWhite = 0xFFFFFFFF;
  // Rows arrive as 0, 4, 2, 1, 3 when interlaced.
  const auto interlaced = decodeText(gifOf(1, 5, '\x40', gifLzw({0, 1, 2, 3, 0})));
  ASSERT_TRUE(interlaced) << interlaced.error;
  // The second pixel sent, green, belongs to row 4, the third, blue, to row 2, and the fourth,
  // white, to row 1. From the top this reads red, white, blue, red, green.
  const std::uint32_t column[] = {kRed, kWhite, kBlue, kRed, kGreen};
  for (int y = 0; y < 5; ++y) EXPECT_EQ(interlaced.image.pixel(0, y), column[y]) << "row " << y;

  // The graphic control makes colour 1 clear; its colour stays.
  const std::string clearGreen("\x21\xf9\x04\x01\x00\x00\x01\x00", 8);
  const auto transparent = decodeText(gifOf(2, 1, '\x00', gifLzw({0, 1}), clearGreen));
  ASSERT_TRUE(transparent) << transparent.error;
  EXPECT_EQ(transparent.image.pixel(0, 0), kRed);
  EXPECT_EQ(transparent.image.pixel(1, 0), 0x00FF0000u);

  // Two colours' worth of table, with a code size that reaches four: past the table is black.
  std::string small = gifOf(2, 1, '\x00', gifLzw({1, 3}));
  small[10] = '\x80';      // two colours
  // Offset 13 + 6 skips red and green, so the six bytes removed are blue and white. Index 1 is
  // still green, while index 3 has no entry left and must come out as opaque black.
  small.erase(13 + 6, 6);  // so the table is six bytes
  const auto past = decodeText(small);
  ASSERT_TRUE(past) << past.error;
  EXPECT_EQ(past.image.pixel(0, 0), kGreen);
  EXPECT_EQ(past.image.pixel(1, 0), 0x000000FFu);
}

// A real LZW encoder, with the code width growing as a decoder's table does, up to 12 bits.
// With `clearWhenFull` it starts a new table when the old one is full; otherwise it goes on with
// the full table (a deferred clear), as some encoders do.
std::string gifLzwCompressed(const std::vector<int>& indices, int minimumCodeSize, bool clearWhenFull) {
  // With a minimum code size of 2, codes 0 to 3 are colours, 4 is clear, 5 is end, the first table
  // entry is 6 and codes start out 3 bits wide.
  const int clear = 1 << minimumCodeSize;
  const int end = clear + 1;
  std::string bytes;
  unsigned buffer = 0;
  int bits = 0;
  // The width the decoder reads the next code with, tracked as the decoder's table grows.
  int width = minimumCodeSize + 1;
  int decoderNext = clear + 2;
  bool decoderHasPrevious = false;
  const auto emit = [&](int code) {
    // The code is written at the present width, and only then is the width updated for the next
    // one. In the other order a code could go out with more or fewer bits than the decoder reads
    // for it.
    buffer |= static_cast<unsigned>(code) << bits;
    bits += width;
    while (bits >= 8) {
      bytes += static_cast<char>(buffer & 0xff);
      buffer >>= 8;
      bits -= 8;
    }
    if (code == clear) {
      width = minimumCodeSize + 1;
      decoderNext = clear + 2;
      decoderHasPrevious = false;
    } else if (!decoderHasPrevious) {
      // The first code after a clear has no earlier code to extend, so the decoder adds no entry
      // for it.
      decoderHasPrevious = true;
    } else if (decoderNext < 4096 && ++decoderNext == (1 << width) && width < 12) {
      // After a clear at 3 bits, the second and third codes add entries 6 and 7. decoderNext is
      // then 8, equal to 1 << 3, so the fourth code has 4 bits. At 12 bits the width stops
      // growing, even with a full table.
      ++width;
    }
  };
  std::map<std::pair<int, int>, int> table;  // (prefix code, index) -> code
  // The encoder's own count runs one entry ahead of decoderNext: it records an entry as soon as a
  // run breaks, while a decoder can complete that entry only from the following code.
  int next = clear + 2;
  emit(clear);
  int current = -1;
  for (const int index : indices) {
    if (current < 0) {
      current = index;
      continue;
    }
    // current stands for the longest run found so far. While the run plus this index is also in
    // the table, nothing is sent, which is how many pixels come to share one code.
    if (const auto found = table.find({current, index}); found != table.end()) {
      current = found->second;
      continue;
    }
    emit(current);
    // The last possible code is 4095. Once the table is full, the broken run is not recorded:
    // either a clear goes out and both sides start again, or the full table stays in use to the
    // end.
    if (next < 4096) {
      table[{current, index}] = next++;
    } else if (clearWhenFull) {
      emit(clear);
      table.clear();
      next = clear + 2;
    }
    current = index;
  }
  // The loop sends a run only when the next index breaks it, so the last run is still waiting
  // here. indices must not be empty, or current would still be -1.
  emit(current);
  emit(end);
  if (bits > 0) bytes += static_cast<char>(buffer & 0xff);
  std::string blocks(1, static_cast<char>(minimumCodeSize));
  // The length of a sub-block is a single byte, so 255 is the most it can hold.
  for (std::size_t at = 0; at < bytes.size(); at += 255) {
    const std::string part = bytes.substr(at, 255);
    blocks += static_cast<char>(part.size()) + part;
  }
  return blocks + '\0';
}

// Pictures big enough to fill the decoder's table, in the four ways it can be filled and read:
// noise and runs, a new table or a deferred clear when full, in rows or interlaced.
TEST(PictureDecoder, GifsOfEveryTableSizeDecodeToTheirPixels) {
  constexpr int kWidth = 256, kHeight = 121;
  // The fixed seed makes the noise the same on each run, so a failure can be repeated.
  std::mt19937 random(7);
  std::vector<int> noise(kWidth * kHeight), runs;
  for (int& index : noise) index = static_cast<int>(random() % 4);
  // Each run is 1 to 40 pixels long; the last is cut so that both pictures have 256 * 121 = 30976
  // pixels.
  while (runs.size() < noise.size())
    runs.insert(runs.end(), 1 + random() % 40, static_cast<int>(random() % 4));
  runs.resize(noise.size());
  const std::uint32_t colours[] = {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0xFFFFFFFF};
  for (const bool interlaced : {false, true}) {
    for (const bool clearWhenFull : {true, false}) {
      for (const std::vector<int>* indices : {&noise, &runs}) {
        // The order the pixels are sent in: row by row, or the four passes of an interlace.
        std::vector<int> rows;
        if (interlaced) {
          // For 121 rows the four passes send 16, 15, 30 and 60 rows, so each pass ends at a
          // different distance from the bottom edge.
          for (const auto& [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
            for (int y = start; y < kHeight; y += step) rows.push_back(y);
        } else {
          for (int y = 0; y < kHeight; ++y) rows.push_back(y);
        }
        // Holds the pixels in the order of the file. The comparison below reads indices in picture
        // order, so rows put back in the wrong place count as wrong pixels.
        std::vector<int> sent;
        for (const int y : rows)
          sent.insert(sent.end(), indices->begin() + y * kWidth, indices->begin() + (y + 1) * kWidth);
        const auto decoded = decodeText(
            gifOf(kWidth, kHeight, interlaced ? '\x40' : '\x00', gifLzwCompressed(sent, 2, clearWhenFull)));
        SCOPED_TRACE(std::string(interlaced ? "interlaced " : "") +
                     (clearWhenFull ? "cleared " : "deferred ") + (indices == &noise ? "noise" : "runs"));
        ASSERT_TRUE(decoded) << decoded.error;
        // Mismatches are counted and checked once, so a broken decoder gives one failure for each
        // picture instead of thousands.
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y)
          for (int x = 0; x < kWidth; ++x)
            wrong +=
                decoded.image.pixel(x, y) != colours[(*indices)[static_cast<std::size_t>(y * kWidth + x)]];
        EXPECT_EQ(wrong, 0);
      }
    }
  }
}

TEST(PictureDecoder, GifImageDataThatIsShortOrDamagedIsAnError) {
  // In the third case the first code is 7. With a code size of 2, codes 0 to 3 are colours, 4
  // clears and 5 ends, so 7 has no meaning until the table has grown that far.
  const std::string cases[] = {
      gifOf(2, 2, '\x00', gifLzw({0, 1, 2})),                         // ends before the last pixel
      gifOf(2, 2, '\x00', gifLzw({0, 1, 2, 3}, false).substr(0, 4)),  // cut inside the data
      gifOf(2, 1, '\x00', std::string("\x02\x01\x07\x00", 4)),        // a first code that is no colour
  };
  for (const std::string& bytes : cases) {
    const auto decoded = decodeText(bytes);
    EXPECT_FALSE(decoded);
    EXPECT_TRUE(decoded.image.empty());
    EXPECT_NE(decoded.error.find("GIF"), std::string::npos) << decoded.error;
  }
}

// The type the header check read is the type decoded: bytes that start as a JPEG are never handed
// to a decoder of some other format that recognises them.
TEST(PictureDecoder, TheCheckedTypeIsTheDecodedType) {
  const std::string notJpeg =
      std::string("\xff\xd8\xff\xc0\x00\x0b\x08\x00\x01\x00\x01\x01\x01\x11\x00", 15) +
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30000\" height=\"30000\"></svg>";
  const auto decoded =
      platform::decodePicture(reinterpret_cast<const std::uint8_t*>(notJpeg.data()), notJpeg.size());
  EXPECT_FALSE(decoded) << decoded.image.width << "x" << decoded.image.height;
}

TEST_F(Net, PictureLoaderDeliversPixelsOrAnError) {
  server.answer("/promo.png", HttpAnswer(200, kTinyPngText, "image/png"));
  server.answer("/garbage.png", HttpAnswer(200, "definitely not a png", "image/png"));

  // The loader sends its request through the shared client, so pumping the client is what moves a
  // load forward.
  platform::PictureLoader loader(client);
  int pictures = 0;
  std::vector<std::string> errors;
  loader.setOnComplete([&](const platform::PixelImage& image) {
    ++pictures;
    EXPECT_EQ(image.width, 2);
  });
  loader.setOnError([&](const std::string& message) { errors.push_back(message); });

  loader.load(server.url("/promo.png"));
  EXPECT_TRUE(loader.loading());
  ASSERT_TRUE(pumpUntil(client, [&] { return !loader.loading(); }));
  EXPECT_EQ(pictures, 1);
  ASSERT_TRUE(loader.hasPicture());
  EXPECT_EQ(loader.picture().pixel(0, 0), 0xFF0000FFu);

  // The first path answers 200 and fails in the decoder; the second has no answer set up and gives
  // 404. Both have to end the loading state and reach the error callback.
  for (const std::string path : {"/garbage.png", "/missing.png"}) {
    loader.load(server.url(path));
    ASSERT_TRUE(pumpUntil(client, [&] { return !loader.loading(); }));
  }
  EXPECT_EQ(errors.size(), 2u);
  EXPECT_EQ(loader.lastError(), "HTTP 404");
  EXPECT_TRUE(loader.hasPicture());  // a failed load keeps the last picture
  EXPECT_EQ(pictures, 1);
}

TEST_F(Net, PictureLoaderDestroyedWhileLoadingReportsNothing) {
  server.answer("/slow.png", HttpAnswer(200, kTinyPngText).withDelay(std::chrono::milliseconds(50)));
  bool reported = false;
  {
    platform::PictureLoader loader(client);
    loader.setOnComplete([&](const platform::PixelImage&) { reported = true; });
    loader.setOnError([&](const std::string&) { reported = true; });
    loader.load(server.url("/slow.png"));
  }
  // Destroying the loader has to cancel its request, or a later pump could call back into an
  // object that is gone.
  EXPECT_FALSE(client.active());
  client.pump();
  EXPECT_FALSE(reported);
}

class Monitor : public Net {
 protected:
  // Pumps the web client until the monitor has no probe out.
  void settle() {
    pumpUntil(client, [&] { return !client.active(); });
  }

  platform::ManualClock clock;
  // Built from the clock, which therefore has to be declared before it.
  platform::Scheduler scheduler{clock};
  std::vector<bool> notices;
};

TEST_F(Monitor, ReportsReachableAtOnceThenOnlyChangesAtEachPoll) {
  int status = 200;
  // status is read anew for each request, so a step changes the server's answer by assigning the
  // variable.
  server.handle("/probe", [&](const auto&) { return HttpAnswer(status); });
  platform::NetworkMonitor monitor(client, scheduler, server.url("/probe"), 30'000);
  monitor.setOnStatus([&](bool reachable) { notices.push_back(reachable); });
  monitor.start();
  settle();
  EXPECT_EQ(notices, (std::vector<bool>{true}));
  EXPECT_TRUE(monitor.available());
  ASSERT_EQ(server.requestsTo("/probe").size(), 1u);
  EXPECT_EQ(server.requestsTo("/probe")[0].method, "HEAD");

  // One millisecond short of the interval no probe goes out; the one added next starts it.
  clock.advance(29'999);
  scheduler.tick();
  EXPECT_FALSE(client.active());
  clock.advance(1);
  scheduler.tick();
  settle();
  EXPECT_EQ(server.requestsTo("/probe").size(), 2u);
  EXPECT_EQ(notices, (std::vector<bool>{true}));  // unchanged: no notice

  // Of these answers only 500 and 503 count as unreachable. After the first true, 404 changes
  // nothing, 500 reports false, 503 changes nothing and 301 reports true, which makes three
  // notices in all.
  const struct {
    int status;
    bool reachable;
  } polls[] = {{404, true}, {500, false}, {503, false}, {301, true}};
  for (const auto& poll : polls) {
    status = poll.status;
    clock.advance(30'000);
    scheduler.tick();
    settle();
    EXPECT_EQ(monitor.available(), poll.reachable) << poll.status;
  }
  EXPECT_EQ(notices, (std::vector<bool>{true, false, true}));

  monitor.stop();
  clock.advance(60'000);
  scheduler.tick();
  EXPECT_FALSE(client.active());
  // One probe at the start, one after the first 30 seconds and four polls make six; the 60 seconds
  // after stop add none.
  EXPECT_EQ(server.requestsTo("/probe").size(), 6u);
}

TEST_F(Monitor, AnAddressWhereNothingListensIsUnreachable) {
  LocalHttpServer gone;
  gone.start();
  const std::string deadUrl = gone.url("/probe");
  // Starting a server and stopping it again gives a well-formed address whose port has just lost
  // its listener.
  gone.stop();
  platform::NetworkMonitor monitor(client, scheduler, deadUrl);
  monitor.setOnStatus([&](bool reachable) { notices.push_back(reachable); });
  monitor.start();
  settle();
  EXPECT_EQ(notices, (std::vector<bool>{false}));
  EXPECT_FALSE(monitor.available());
  // Tells a probe that came back with a failure from one that has not come back yet.
  EXPECT_TRUE(monitor.hasResult());
}

TEST_F(Monitor, StoppingWithAProbeOutGivesNoNotice) {
  server.answer("/probe", HttpAnswer(200).withDelay(std::chrono::milliseconds(50)));
  {
    platform::NetworkMonitor monitor(client, scheduler, server.url("/probe"));
    monitor.setOnStatus([&](bool reachable) { notices.push_back(reachable); });
    monitor.start();
    EXPECT_TRUE(client.active());
  }  // destroyed: stops
  EXPECT_FALSE(client.active());
  // The repeating poll has to go as well as the probe, or the scheduler would later call a monitor
  // that no longer exists.
  EXPECT_EQ(scheduler.taskCount(), 0u);
  client.pump();
  EXPECT_TRUE(notices.empty());
}

}  // namespace
