/*
 * Keeps text as a list of spans, set as plain text or simple markup, measures it through a shared
 * measurer and takes typed input at its end. Changes to text, format or layout settings go through
 * changed(), which raises revision_ and so outdates the cached metrics. The stage delivers input
 * to defaultTextInput and defaultKeyDown, which pass successful edits to edited() to announce
 * them.
 */
#include "platform/display/TextField.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/display/Stage.hpp"
#include "platform/events/KeyEvent.hpp"
#include "platform/text/SimpleHtml.hpp"

namespace platform {

namespace {

std::shared_ptr<TextMeasurer>& measurerSlot() {
  // Created on first use, so it is ready even when called while other static objects are being set
  // up.
  static std::shared_ptr<TextMeasurer> measurer;
  return measurer;
}
// Raised with each new measurer, which outdates the cached metrics of all fields without keeping a
// list of them.
std::uint64_t measurerGeneration = 1;

bool isContinuation(char c) {
  // In UTF-8 the bytes after the first of a character have the form 10xxxxxx.
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::size_t codePoints(std::string_view s) {
  return static_cast<std::size_t>(
      std::count_if(s.begin(), s.end(), [](char c) { return !isContinuation(c); }));
}

// The first `count` code points of s.
std::string_view firstCodePoints(std::string_view s, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Cuts only where a new code point starts: 2 code points of 'aéb' are its first 3 bytes, as é
    // takes 2.
    if (!isContinuation(s[i]) && seen++ == count) return s.substr(0, i);
  }
  return s;
}

}  // namespace

TextField::TextField() {
  setTapEnabled(false);
}

TextField::TextField(double width, double height) : setWidth_(width), setHeight_(height) {
  setTapEnabled(false);
}

void TextField::setDefaultMeasurer(std::shared_ptr<TextMeasurer> measurer) {
  measurerSlot() = std::move(measurer);
  ++measurerGeneration;
}

const std::shared_ptr<TextMeasurer>& TextField::defaultMeasurer() {
  return measurerSlot();
}

void TextField::changed() {
  ++revision_;
  measure_.valid = false;
  invalidate();
}

void TextField::setSize(double width, double height) {
  width = std::max(0.0, width);
  height = std::max(0.0, height);
  if (width == setWidth_ && height == setHeight_) return;
  setWidth_ = width;
  setHeight_ = height;
  changed();
}

Rect TextField::box() const {
  if (autoSize_ == TextAutoSize::None) return {0, 0, setWidth_, setHeight_};
  const TextMetrics& m = metrics();
  const double height = m.height + 2 * GUTTER;
  // Wrapped multiline text keeps the set width and only its height follows the text.
  if (wordWrap_ && multiline_) return {0, 0, setWidth_, height};
  const double width = m.width + 2 * GUTTER;
  // Centred on the set width: a box of 60 in a field of 100 starts at 20, and a box of 140 at -20.
  const double x = autoSize_ == TextAutoSize::Center ? (setWidth_ - width) / 2 : 0;
  return {x, 0, width, height};
}

Rect TextField::textRect() const {
  const Rect b = box();
  return {b.x + GUTTER, b.y + GUTTER, std::max(0.0, b.width - 2 * GUTTER),
          std::max(0.0, b.height - 2 * GUTTER)};
}

void TextField::setDefaultFormat(const TextFormat& format) {
  if (format == format_) return;
  format_ = format;
  changed();
}

void TextField::setTextColor(std::uint32_t rgb) {
  // Bits above the 24 colour bits are dropped, so they cannot make equal colours look different.
  rgb &= 0xFFFFFF;
  if (rgb == format_.color) return;
  format_.color = rgb;
  changed();
}

std::string TextField::text() const {
  return plainText(spans_);
}

void TextField::setText(std::string_view text) {
  fromHtml_ = false;
  html_.clear();
  spans_ = plainSpans(text);
  changed();
}

std::string TextField::htmlText() const {
  // Markup comes back exactly as it was set; plain or edited text is escaped first.
  return fromHtml_ ? html_ : escapeMarkup(text());
}

void TextField::setHtmlText(std::string_view html) {
  fromHtml_ = true;
  html_ = std::string(html);
  spans_ = parseSimpleHtml(html);
  changed();
}

// Counts code points, not bytes, in the same unit as maxChars_.
std::size_t TextField::length() const {
  std::size_t n = 0;
  for (const TextSpan& span : spans_) n += codePoints(span.text);
  return n;
}

void TextField::setWordWrap(bool on) {
  if (on == wordWrap_) return;
  wordWrap_ = on;
  changed();
}

void TextField::setMultiline(bool on) {
  if (on == multiline_) return;
  multiline_ = on;
  changed();
}

void TextField::setAutoSize(TextAutoSize mode) {
  if (mode == autoSize_) return;
  autoSize_ = mode;
  changed();
}

TextLayoutRequest TextField::request(double innerWidth) const {
  TextLayoutRequest r;
  r.spans = spans_;
  r.format = format_;
  r.width = std::max(0.0, innerWidth);
  r.wordWrap = wordWrap_;
  r.multiline = multiline_;
  return r;
}

const TextMetrics& TextField::metrics() const {
  if (measure_.valid && measure_.revision == revision_ && measure_.generation == measurerGeneration)
    return measure_.metrics;
  const auto& measurer = measurerSlot();
  // Reached even for empty text, so a measurer must be installed before an auto-sized field is
  // asked for its box.
  if (!measurer)
    throw std::logic_error(
        "text field '" + name() +
        "' cannot be measured: no text measurer installed (TextField::setDefaultMeasurer)");
  // Uses the set width and not box(), which itself calls metrics() for auto-sized fields and would
  // recurse without end.
  measure_.metrics = measurer->measure(request(setWidth_ - 2 * GUTTER));
  measure_.revision = revision_;
  measure_.generation = measurerGeneration;
  measure_.valid = true;
  return measure_.metrics;
}

double TextField::textWidth() const {
  return metrics().width;
}
double TextField::textHeight() const {
  return metrics().height;
}
int TextField::numLines() const {
  return metrics().lineCount;
}

TextLayoutRequest TextField::layoutRequest() const {
  // Unlike the request in metrics(), this one takes the width of the final box, after auto-sizing.
  return request(textRect().width);
}

void TextField::setType(TextFieldType type) {
  if (type == type_) return;
  type_ = type;
  setTapEnabled(type == TextFieldType::Input);
  // Only input fields handle keys and text, so a field that stops being one gives up the focus.
  if (type != TextFieldType::Input && stage() && stage()->focus() == this) stage()->setFocus(nullptr);
  changed();
}

// Applies to typing from now on; text already there, or set by code, is not filtered.
void TextField::setRestrict(std::string_view pattern) {
  restriction_ = CharRestriction(pattern);
  restrictPattern_ = std::string(pattern);
}

bool TextField::hasFocus() const {
  return stage() && stage()->focus() == this;
}

void TextField::edited() {
  // The stored markup no longer matches the edited spans, so htmlText must build its answer from
  // them.
  fromHtml_ = false;
  html_.clear();
  changed();
  Event e(Event::CHANGE, true);
  dispatch(e);
}

void TextField::defaultTextInput(const std::string& utf8) {
  if (!isInput()) return;
  std::string typed;
  for (char c : utf8) {
    const auto b = static_cast<unsigned char>(c);
    // Bytes from 0x80 up pass, which keeps multi-byte characters whole.
    if (b >= 0x20 && b != 0x7F) typed += c;  // control characters never go into the text
  }
  typed = restriction_.filter(typed);
  // Runs after the filter, so rejected characters do not use up room. 0 means no limit.
  if (maxChars_ > 0) {
    const std::size_t have = length();
    // With a limit of 10 and 8 there, 2 more fit. Text set by code may exceed the limit, and the
    // comparison keeps the unsigned subtraction from wrapping.
    typed = std::string(firstCodePoints(typed, have >= maxChars_ ? 0 : maxChars_ - have));
  }
  if (typed.empty()) return;
  // Typed text joins the last span, so an empty field needs one first.
  if (spans_.empty()) spans_.push_back(TextSpan{});
  spans_.back().text += typed;
  edited();
}

void TextField::defaultKeyDown(int keyCode) {
  // Empty spans at the end are dropped first, so that the key press reaches a real character.
  if (!isInput() || keyCode != KeyEvent::BACKSPACE) return;
  while (!spans_.empty() && spans_.back().text.empty()) spans_.pop_back();
  if (spans_.empty()) return;
  // Takes off one whole code point: for é the continuation byte goes first, then its lead byte. An
  // accent stored as a code point of its own needs a separate press.
  std::string& last = spans_.back().text;
  while (!last.empty() && isContinuation(last.back())) last.pop_back();
  if (!last.empty()) last.pop_back();
  if (last.empty()) spans_.pop_back();
  edited();
}

}  // namespace platform
