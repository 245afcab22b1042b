#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/DisplayObject.hpp"
#include "platform/text/CharRestriction.hpp"
#include "platform/text/TextFormat.hpp"
#include "platform/text/TextMeasurer.hpp"
#include "platform/text/TextSpan.hpp"

namespace platform {

enum class TextFieldType { Dynamic, Input };

// How a field's box follows its text. With word wrap on a multiline field (only such a field
// wraps; a single-line one lays its text out on one line) the width stays and the height becomes
// the text's height plus the gutters; the top stays where it is (the field grows downward), for
// Left and Center alike: code that centres a field vertically reads height() and places y.
// Otherwise both sides follow the text: Left keeps the box's left edge, Center keeps
// the horizontal middle of the box as it was set (setSize), moving the box inside the field's
// own space, so x() stays what code or the timeline made it.
enum class TextAutoSize { None, Left, Center };

// A box of text: plain or simple-HTML content in a default format, drawn inside a box of
// local units that starts at (0, 0) (see TextAutoSize for the one case that moves it).
//
// - The text sits GUTTER units inside each side of the box, so a wrapped line is
//   (box width - 2 * GUTTER) wide and an auto-sized box is (text height + 2 * GUTTER) high.
// - Measuring goes through the process-wide measurer (setDefaultMeasurer): the application
//   installs the real text engine, tests may install a fake. Measures are taken lazily and kept
//   until the text, the format, the box or the measurer change. Measuring with no measurer
//   installed throws std::logic_error.
// - A dynamic field is not a tap target (a label in a button leaves the tap to the button). An
//   input field is: a press on it gives it the stage's focus (FOCUS_IN on it, FOCUS_OUT on the
//   previous focus; a press anywhere else takes the focus away). While focused it takes typed
//   text (Stage::textInput) and the backspace key (Stage::keyDown), and sends a bubbling CHANGE
//   after each edit that changed its text. Edits happen at the end of the text (the caret is
//   always there). restrict and maxChars limit what the player types; text set by code is not
//   limited by them.
// - Every change of what it shows marks the stage for a redraw and bumps contentRevision().
class TextField : public DisplayObject {
 public:
  static constexpr double GUTTER = 2;

  TextField();
  TextField(double width, double height);

  // The measurer every text field uses; nullptr uninstalls it.
  static void setDefaultMeasurer(std::shared_ptr<TextMeasurer> measurer);
  static const std::shared_ptr<TextMeasurer>& defaultMeasurer();

  // The box as set, in local units (before auto-size).
  void setSize(double width, double height);
  void setBoxWidth(double width) { setSize(width, setHeight_); }
  void setBoxHeight(double height) { setSize(setWidth_, height); }
  // The box in local units after auto-size; width()/height() are its size in the parent's space.
  Rect box() const;
  double boxWidth() const { return box().width; }
  double boxHeight() const { return box().height; }
  // Where the text is laid out: the box less the gutters.
  Rect textRect() const;

  const TextFormat& defaultFormat() const { return format_; }
  void setDefaultFormat(const TextFormat& format);
  // The default format's colour (HTML colours inside the text override it).
  std::uint32_t textColor() const { return format_.color; }
  void setTextColor(std::uint32_t rgb);

  // Plain text: nothing in it is interpreted. Line breaks are "\n".
  std::string text() const;
  void setText(std::string_view text);
  // Simple HTML (see parseSimpleHtml); text() then gives the plain text it shows. htmlText()
  // gives the HTML last set, or the plain text with its markup characters escaped when the
  // content came from setText or typing.
  std::string htmlText() const;
  void setHtmlText(std::string_view html);
  const std::vector<TextSpan>& spans() const { return spans_; }
  // Characters (code points) of the text.
  std::size_t length() const;

  bool wordWrap() const { return wordWrap_; }
  void setWordWrap(bool on);
  bool multiline() const { return multiline_; }
  void setMultiline(bool on);
  TextAutoSize autoSize() const { return autoSize_; }
  void setAutoSize(TextAutoSize mode);

  // Measured size of the text itself (no gutters), in local units, and its number of lines.
  double textWidth() const;
  double textHeight() const;
  int numLines() const;

  TextFieldType type() const { return type_; }
  // Input makes the field a tap target, Dynamic takes its taps off.
  void setType(TextFieldType type);
  bool isInput() const { return type_ == TextFieldType::Input; }
  // The characters the player may type, as a CharRestriction pattern; "" allows all.
  const std::string& restrict() const { return restrictPattern_; }
  void setRestrict(std::string_view pattern);
  // The most characters the player may type the text up to; 0: no limit.
  std::size_t maxChars() const { return maxChars_; }
  void setMaxChars(std::size_t count) { maxChars_ = count; }
  // Whether the player may select the text (a hint for the renderer's cursor).
  bool selectable() const { return selectable_; }
  void setSelectable(bool on) { selectable_ = on; }

  // The caret: in a focused input field, at the end of the text. Blinking is the renderer's.
  bool hasFocus() const;
  bool caretVisible() const { return isInput() && hasFocus(); }
  std::size_t caretIndex() const { return length(); }

  // What the renderer lays out for the current content: spans, format, the text rect's width
  // and the wrap switches.
  TextLayoutRequest layoutRequest() const;
  // Bumped by every change of the content, the format or the box.
  std::uint64_t contentRevision() const { return revision_; }

  Rect localBounds() const override { return box(); }
  bool acceptsFocus() const override { return isInput() && visible(); }

 protected:
  void defaultTextInput(const std::string& utf8) override;
  void defaultKeyDown(int keyCode) override;

 private:
  struct Measure {
    bool valid = false;
    std::uint64_t revision = 0;
    std::uint64_t generation = 0;
    TextMetrics metrics;
  };

  void changed();
  const TextMetrics& metrics() const;
  TextLayoutRequest request(double innerWidth) const;
  void edited();

  TextFormat format_;
  std::vector<TextSpan> spans_;
  std::string html_;  // the HTML as set, while the content is what it gave
  bool fromHtml_ = false;
  double setWidth_ = 100;
  double setHeight_ = 100;
  bool wordWrap_ = false;
  bool multiline_ = false;
  TextAutoSize autoSize_ = TextAutoSize::None;
  TextFieldType type_ = TextFieldType::Dynamic;
  std::string restrictPattern_;
  CharRestriction restriction_;
  std::size_t maxChars_ = 0;
  bool selectable_ = true;
  std::uint64_t revision_ = 1;
  mutable Measure measure_;
};

}  // namespace platform
