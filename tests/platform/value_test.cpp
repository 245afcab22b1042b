/*
 * Checks a dynamic value of null, boolean, number, text, array or object: how it converts, shares,
 * compares, and is read and written as JSON. Arrays and objects are handles to shared contents, so
 * a change made through one copy shows in the others, and a value can even contain itself. Reading
 * a missing or wrong thing gives null, while changing the wrong kind throws. Parsing reports
 * failure in its result, with a byte position, and not by an exception.
 */
#include "platform/value/Value.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace platform {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr int kIntMax = std::numeric_limits<int>::max();

std::string repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// One input with what the four conversions must make of it.
struct Conversion {
  const char* label;
  Value value;
  double number;  // NaN where no number is expected
  int integer;
  bool truthy;
  std::string text;
};

TEST(ValueConversions, NumberIntTruthAndTextOfEveryKind) {
  // Text is a number when it is digits, with or without a dot and more digits; a sign, blank or
  // exponent makes it NaN. Integers are cut toward zero and held to the int range, so 2.75 gives 2
  // and 5e9 gives the largest int, while NaN gives 0. Empty text is false, but "0", "false" and
  // empty arrays and objects are true.
  const std::vector<Conversion> table = {
      {"null", Value(), 0, 0, false, "null"},
      {"true", true, kNaN, 0, true, "true"},
      {"false", false, kNaN, 0, false, "false"},
      {"zero", 0, 0, 0, false, "0"},
      {"minus zero", -0.0, 0, 0, false, "0"},
      {"whole", 3, 3, 3, true, "3"},
      {"whole double", 3.0, 3, 3, true, "3"},
      {"fraction", 2.75, 2.75, 2, true, "2.75"},
      {"negative fraction truncates toward zero", -2.75, -2.75, -2, true, "-2.75"},
      {"tenth", 0.1, 0.1, 0, true, "0.1"},
      {"large whole", 1e20, 1e20, kIntMax, true, "100000000000000000000"},
      {"very large", 1e21, 1e21, kIntMax, true, "1e+21"},
      {"beyond int", 5e9, 5e9, kIntMax, true, "5000000000"},
      {"below int", -5e9, -5e9, std::numeric_limits<int>::min(), true, "-5000000000"},
      {"NaN", kNaN, kNaN, 0, false, "NaN"},
      {"infinity", kInf, kInf, kIntMax, true, "Infinity"},
      {"digits", "12", 12, 12, true, "12"},
      {"leading zeros", "007", 7, 7, true, "007"},
      {"digits with fraction", "3.5", 3.5, 3, true, "3.5"},
      {"text zero counts as true", "0", 0, 0, true, "0"},
      {"empty text", "", kNaN, 0, false, ""},
      {"leading blank", " 3", kNaN, 0, true, " 3"},
      {"trailing blank", "3 ", kNaN, 0, true, "3 "},
      {"sign", "-3", kNaN, 0, true, "-3"},
      {"plus", "+3", kNaN, 0, true, "+3"},
      {"dot without fraction", "3.", kNaN, 0, true, "3."},
      {"fraction without digits before", ".5", kNaN, 0, true, ".5"},
      {"two dots", "1.2.3", kNaN, 0, true, "1.2.3"},
      {"exponent", "1e3", kNaN, 0, true, "1e3"},
      {"hex", "0x10", kNaN, 0, true, "0x10"},
      {"word", "abc", kNaN, 0, true, "abc"},
      {"non-ASCII digits", "\xD9\xA1\xD9\xA2", kNaN, 0, true, "\xD9\xA1\xD9\xA2"},
      {"text false", "false", kNaN, 0, true, "false"},
      {"empty array", Value::array(), kNaN, 0, true, "[]"},
      {"array of one number", Value::arrayOf({1}), kNaN, 0, true, "[1]"},
      {"empty object", Value::object(), kNaN, 0, true, "{}"},
  };
  for (const Conversion& c : table) {
    SCOPED_TRACE(c.label);
    // NaN is not equal to itself, so it needs a check of its own.
    if (std::isnan(c.number)) {
      EXPECT_TRUE(std::isnan(c.value.toNumber())) << c.value.toNumber();
    } else {
      // Minus zero equals zero here; the text column is what shows that its sign is not written.
      EXPECT_EQ(c.value.toNumber(), c.number);
    }
    EXPECT_EQ(c.value.toInt(), c.integer);
    EXPECT_EQ(c.value.truthy(), c.truthy);
    EXPECT_EQ(c.value.toText(), c.text);
  }
}

TEST(ValueConversions, WholeNumberIsOnlyAFiniteNumberWithoutFraction) {
  EXPECT_TRUE(Value(3).isWholeNumber());
  EXPECT_TRUE(Value(-0.0).isWholeNumber());
  EXPECT_TRUE(Value(-12.0).isWholeNumber());
  EXPECT_FALSE(Value(3.5).isWholeNumber());
  EXPECT_FALSE(Value("3").isWholeNumber());
  EXPECT_FALSE(Value(kInf).isWholeNumber());
  EXPECT_FALSE(Value(kNaN).isWholeNumber());
  EXPECT_FALSE(Value().isWholeNumber());
}

TEST(ValueReferences, CopiesOfAnArrayShareItsElements) {
  Value data = Value::object();
  data.set("wonLevel", Value::array(16, false));

  Value wonLevel = data.get("wonLevel");  // another holder, as the game keeps it
  // Written through one handle and read through the other: get hands out the same array, not a
  // copy.
  wonLevel.set(3, true);
  EXPECT_TRUE(data.get("wonLevel").at(3).truthy());
  EXPECT_TRUE(wonLevel.sameAs(data.get("wonLevel")));

  Value copy = data;
  // Copying the outer object does not copy what is inside it, so all three holders see the change.
  copy.get("wonLevel").set(4, true);
  EXPECT_TRUE(wonLevel.at(4).truthy());

  const Value twin = Value::array(16, false);
  // Equal size and similar content do not matter; sameAs asks whether it is the very same array.
  EXPECT_FALSE(twin.sameAs(wonLevel));
  EXPECT_FALSE(Value(1).sameAs(Value(1)));  // only arrays and objects have an identity
}

TEST(ValueReferences, ReplacingAKeyDetachesTheOldArray) {
  Value data = Value::object();
  Value old = Value::array(2, false);
  data.set("levelCompleted", old);
  data.set("levelCompleted", Value::array(2, false));
  // Goes to the new array. The old one lives on through its own handle and keeps its values.
  data.get("levelCompleted").set(0, true);
  EXPECT_FALSE(old.at(0).truthy());
}

TEST(ValueArrays, SetGrowsWithNullAndAtOutOfRangeIsNull) {
  Value a = Value::array();
  // Setting index 3 of an empty array makes it 4 long, with nulls at 0 to 2.
  a.set(3, true);
  ASSERT_EQ(a.size(), 4u);
  EXPECT_TRUE(a.at(0).isNull());
  EXPECT_TRUE(a.at(3).truthy());
  // Reading past the end gives null and does not grow the array.
  EXPECT_TRUE(a.at(4).isNull());
  a.push("x");
  EXPECT_EQ(a.at(4).toText(), "x");
  EXPECT_EQ(Value::arrayOf({1, "two", nullptr}).toJson(), R"([1,"two",null])");
}

TEST(ValueObjects, KeysKeepTheOrderTheyWereFirstSet) {
  Value o = Value::object();
  o.set("previouslyViewed", true);
  o.set("playerName", "Sam");
  o.set("gender", 2);
  o.set("previouslyViewed", false);  // stays first
  EXPECT_EQ(o.keys(), (std::vector<std::string>{"previouslyViewed", "playerName", "gender"}));

  // The result tells whether the key was there, so a second removal returns false.
  EXPECT_TRUE(o.remove("previouslyViewed"));
  EXPECT_FALSE(o.remove("previouslyViewed"));
  o.set("previouslyViewed", true);  // now last
  EXPECT_EQ(o.toJson(), R"({"playerName":"Sam","gender":2,"previouslyViewed":true})");
  // Removing the first key moved the later ones up, and looking up by name must still find the
  // right value.
  EXPECT_EQ(o.get("gender").toInt(), 2);  // the index follows the removal
}

TEST(ValueObjects, MissingKeyDiffersFromNullOnlyThroughHasAndFind) {
  Value o = Value::objectOf({{"empty", nullptr}});
  EXPECT_TRUE(o.get("empty").isNull());
  EXPECT_TRUE(o.get("missing").isNull());
  EXPECT_TRUE(o.has("empty"));
  EXPECT_FALSE(o.has("missing"));
  // An optional tells a key holding null from no key at all, which get cannot.
  EXPECT_TRUE(o.find("empty").has_value());
  EXPECT_FALSE(o.find("missing").has_value());
  EXPECT_TRUE(Value(3).get("x").isNull());  // not an object: nothing to find
  EXPECT_EQ(Value("text").size(), 0u);
}

TEST(ValueObjects, ChangingTheWrongKindThrows) {
  Value number = 3;
  // Reading from a number gives null, but a write would be lost without notice, so it throws
  // instead.
  EXPECT_THROW(number.set("a", 1), ValueTypeError);
  EXPECT_THROW(number.set(0, 1), ValueTypeError);
  EXPECT_THROW(Value().push(1), ValueTypeError);
  EXPECT_THROW(Value::array().set("a", 1), ValueTypeError);
  EXPECT_THROW(Value::object().push(1), ValueTypeError);
}

// Array order counts and object key order does not. Kinds are not converted for a comparison, so 1
// differs from "1" and null from false.
TEST(ValueEquality, DeepAndIndependentOfKeyOrder) {
  EXPECT_EQ(Value::parseJson(R"({"a":[1,{"b":null}],"c":"x"})").value,
            Value::parseJson(R"({"c":"x","a":[1,{"b":null}]})").value);
  EXPECT_NE(Value::arrayOf({1, 2}), Value::arrayOf({2, 1}));
  EXPECT_NE(Value::objectOf({{"a", 1}}), Value::objectOf({{"a", 1}, {"b", 1}}));
  EXPECT_NE(Value::objectOf({{"a", 1}}), Value::objectOf({{"b", 1}}));
  EXPECT_NE(Value(1), Value("1"));
  EXPECT_NE(Value(), Value(false));
  EXPECT_NE(Value::array(), Value::object());
  EXPECT_NE(Value(kNaN), Value(kNaN));
}

TEST(ValueJson, RoundTripKeepsTextAndOrder) {
  const std::vector<std::string> texts = {
      R"({"b":1,"a":[true,false,null,"x\n\"y\\"],"c":{"d":-2.5,"e":{}}})",
      "[]",
      "{}",
      "3",
      "-0.125",
      "123456789012",
      "1e+21",
      "0.1",
      R"("caf\u00e9 \u263a")",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    JsonResult parsed = Value::parseJson(text);
    // Must hold before going on, since the parsed value is used right below.
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const std::string written = parsed.value->toJson();
    JsonResult again = Value::parseJson(written);
    ASSERT_TRUE(again.ok()) << again.error;
    EXPECT_EQ(*again.value, *parsed.value);
    // Writing a second time must give the same text, so saving and loading again and again changes
    // nothing.
    EXPECT_EQ(again.value->toJson(), written);
    // A text with unicode escapes may be written differently from how it was read, so it is
    // checked by value alone.
    if (text.find("\\u") == std::string::npos) {
      EXPECT_EQ(written, text);
    }
  }
}

TEST(ValueJson, NumbersAreWrittenInTheirShortestForm) {
  EXPECT_EQ(Value(3.0).toJson(), "3");
  EXPECT_EQ(Value::parseJson("3.0").value->toJson(), "3");
  EXPECT_EQ(Value::parseJson("1E2").value->toJson(), "100");
  EXPECT_EQ(Value(-0.0).toJson(), "0");
  EXPECT_EQ(Value(1.0 / 3).toJson(), "0.3333333333333333");
  // JSON has no form for NaN or infinity, so they are written as null and do not come back as
  // numbers.
  EXPECT_EQ(Value::arrayOf({kNaN, kInf, -kInf}).toJson(), "[null,null,null]");
}

TEST(ValueJson, PrettyOutputIndentsByTwo) {
  const Value v = Value::objectOf({{"wonLevel", Value::arrayOf({false, true})}, {"none", Value::array()}});
  // An empty array stays on one line, even in the indented form.
  EXPECT_EQ(v.toJson(true), "{\n  \"wonLevel\": [\n    false,\n    true\n  ],\n  \"none\": []\n}");
}

TEST(ValueJson, DuplicateKeysKeepTheFirstPlaceAndTheLastValue) {
  EXPECT_EQ(Value::parseJson(R"({"a":1,"b":2,"a":3})").value->toJson(), R"({"a":3,"b":2})");
}

TEST(ValueJson, GarbageGivesAnErrorWithItsPosition) {
  // The position is a zero-based byte offset, and equals the length when the text ends too soon:
  // "[1,2" fails at 4. For text after a complete value it is the first extra byte, as with the x
  // at 7.
  struct Bad {
    std::string text;
    std::size_t position;
  };
  // In the last two rows nesting goes one level too deep. With brackets alone, the first one too
  // many is at index kMaxJsonDepth. In the other row the bracket is level 1 and every object adds
  // a level and 5 bytes, so the first one too many starts at 1 + (kMaxJsonDepth - 1) * 5.
  const std::vector<Bad> table = {
      {"", 0},
      {"{", 1},
      {"[1,2", 4},
      {"{\"a\":1}x", 7},
      {"[1,]", 3},
      {"{'a':1}", 1},
      {"nul", 3},
      {"\xff", 0},
      {"[\"\xc3\"]", 3},
      {"1e999", 4},
      {std::string(600, '['), Value::kMaxJsonDepth},
      {"[" + repeat("{\"[\":", 600), 1 + (Value::kMaxJsonDepth - 1) * 5},  // '[' in a key does not nest
  };
  for (const Bad& bad : table) {
    // Shortened, since the nested texts run to hundreds of bytes or more.
    SCOPED_TRACE(bad.text.substr(0, 20));
    JsonResult parsed = Value::parseJson(bad.text);
    EXPECT_FALSE(parsed.ok());
    EXPECT_FALSE(parsed.value.has_value());
    EXPECT_EQ(parsed.position, bad.position);
    EXPECT_NE(parsed.error.find("at byte " + std::to_string(bad.position)), std::string::npos)
        << parsed.error;
  }
  // Nesting exactly as deep as the limit is still accepted.
  EXPECT_TRUE(
      Value::parseJson(std::string(Value::kMaxJsonDepth, '[') + std::string(Value::kMaxJsonDepth, ']')).ok());
}

TEST(ValueJson, ErrorsDoNotQuoteTheTextRead) {
  // Parse errors end up in log lines; the text may be settings or saved data.
  for (const char* text : {R"({"key": "SECRET42" x})", R"({"key": SECRET42})", R"(["SECRET42)"}) {
    JsonResult parsed = Value::parseJson(text);
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error.find("SECRET42"), std::string::npos) << parsed.error;
    // The place of the error must still be given, as the content may not be.
    EXPECT_NE(parsed.error.find("line 1, column"), std::string::npos) << parsed.error;
  }
}

TEST(ValueJson, TextThatIsNotUtf8IsStillWrittenAsJson) {
  // The literal is split because b is a hex digit too and would be read as part of the escape
  // before it.
  const Value v =
      Value::arrayOf({std::string("a\xff"
                                  "b")});
  JsonResult parsed = Value::parseJson(v.toJson());
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  // The invalid byte comes back as U+FFFD, three bytes in UTF-8, and the letters around it are
  // kept.
  EXPECT_EQ(parsed.value->at(0).toText(),
            "a\xEF\xBF\xBD"
            "b");
}

TEST(ValueJson, AValueThatContainsItselfIsWrittenAndComparedWithoutEnd) {
  Value a = Value::array();
  a.push(1);
  // Handles share their contents, so this puts the array inside itself.
  a.push(a);
  Value b = Value::array();
  b.push(1);
  b.push(b);
  // The inner reference to the array being written becomes null, which ends the recursion.
  EXPECT_EQ(a.toJson(), "[1,null]");
  // Two separate cycles of the same shape count as equal, and the comparison has to stop instead
  // of following them round.
  EXPECT_EQ(a, b);
  a.set(1, nullptr);  // break the cycles so the arrays are freed
  b.set(1, nullptr);
}

}  // namespace
}  // namespace platform
