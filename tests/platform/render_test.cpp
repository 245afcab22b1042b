#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "platform/display/ArtLayer.hpp"
#include "platform/display/Picture.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/gfx/PangoTextEngine.hpp"
#include "platform/gfx/PngFile.hpp"
#include "platform/gfx/SvgDocument.hpp"
#include "platform/log/ScopedLogCapture.hpp"
#include "platform/render/NullRenderer.hpp"
#include "platform/render/OffscreenRenderer.hpp"

namespace platform {
namespace {

constexpr std::uint32_t kPlum = 0x2b1331ff;
constexpr std::uint32_t kRed = 0xff0000ff;

RenderOptions options() {
  RenderOptions o;
  o.artDir = std::string(CORAVELLE_TEST_DATA);
  return o;
}

::testing::AssertionResult pixelNear(const PixelImage& image, int x, int y, std::uint32_t rgba,
                                     int tolerance = 3) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height)
    return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is outside the picture";
  const std::uint32_t got = image.pixel(x, y);
  for (int shift : {24, 16, 8, 0}) {
    const int a = static_cast<int>((got >> shift) & 0xff), b = static_cast<int>((rgba >> shift) & 0xff);
    if (std::abs(a - b) > tolerance)
      return ::testing::AssertionFailure()
             << "at (" << x << ", " << y << ") got " << std::hex << got << ", expected " << rgba;
  }
  return ::testing::AssertionSuccess();
}

// Straight alpha over an opaque background, one channel.
std::uint32_t over(std::uint32_t top, double alpha, std::uint32_t under) {
  std::uint32_t out = 0xff;
  for (int shift : {24, 16, 8}) {
    const double t = (top >> shift) & 0xff, u = (under >> shift) & 0xff;
    out |= static_cast<std::uint32_t>(std::lround(t * alpha + u * (1 - alpha))) << shift;
  }
  return out;
}

class RenderTest : public ::testing::Test {
 protected:
  // The red rectangle of rect.svg (10,5 20x10 in the file) shown 4x at (100, 100): design
  // 140..220 x 120..160.
  std::shared_ptr<ArtLayer> addRect(Container& parent, double x = 100, double y = 100, double scale = 4,
                                    const std::string& id = "red") {
    auto art = parent.addChild(std::make_shared<ArtLayer>("svg/rect.svg", id, Rect{0, 0, 40, 20}));
    art->setPosition(x, y);
    art->setScale(scale);
    return art;
  }

  ManualClock clock;
  Scheduler scheduler{clock};
  std::shared_ptr<Stage> stage = std::make_shared<Stage>(scheduler);
};

TEST_F(RenderTest, ArtLandsAtItsPlaceWithSharpEdgesAtEveryScreenSize) {
  addRect(*stage);
  for (const int factor : {2, 4, 8}) {  // 640x400, 1280x800, 2560x1600
    SCOPED_TRACE(factor);
    const double s = factor / 4.0;
    const PixelImage image = renderToImage(*stage, 320 * factor, 200 * factor, options());
    ASSERT_EQ(image.width, 320 * factor);
    const int left = static_cast<int>(140 * s), right = static_cast<int>(220 * s);
    const int top = static_cast<int>(120 * s), bottom = static_cast<int>(160 * s);
    const int midY = (top + bottom) / 2, midX = (left + right) / 2;
    // Crisp: the first pixel inside each edge is the full colour, the first outside is none of it.
    EXPECT_TRUE(pixelNear(image, left, midY, kRed));
    EXPECT_TRUE(pixelNear(image, left - 1, midY, kPlum));
    EXPECT_TRUE(pixelNear(image, right - 1, midY, kRed));
    EXPECT_TRUE(pixelNear(image, right, midY, kPlum));
    EXPECT_TRUE(pixelNear(image, midX, top, kRed));
    EXPECT_TRUE(pixelNear(image, midX, top - 1, kPlum));
    EXPECT_TRUE(pixelNear(image, midX, bottom - 1, kRed));
    EXPECT_TRUE(pixelNear(image, midX, bottom, kPlum));
  }
}

TEST_F(RenderTest, ScreenshotGoesThroughPngUnchanged) {
  addRect(*stage);
  const PixelImage image = renderToImage(*stage, 1280, 800, options());
  const std::string path = (std::filesystem::temp_directory_path() / "coravelle_render_test.png").string();
  writePng(image, path);
  const PixelImage back = readPng(path);
  std::filesystem::remove(path);
  ASSERT_EQ(back.width, 1280);
  ASSERT_EQ(back.height, 800);
  EXPECT_EQ(back.rgba, image.rgba);
  EXPECT_TRUE(pixelNear(back, 180, 140, kRed));
  EXPECT_TRUE(pixelNear(back, 5, 5, kPlum));
}

TEST_F(RenderTest, ElementOfAFileDrawsAloneWithItsOwnOpacity) {
  addRect(*stage, 100, 100, 4, "blue");  // the blue rect: file 32..38 x 5..15, half opaque
  const PixelImage image = renderToImage(*stage, 1280, 800, options());
  EXPECT_TRUE(pixelNear(image, 180, 140, kPlum));  // no red
  EXPECT_TRUE(pixelNear(image, 240, 140, over(0x0000ffff, 0.5, kPlum)));
}

TEST_F(RenderTest, AlphaMultipliesDownTheTreeAndHiddenObjectsAreNotDrawn) {
  auto group = stage->addChild(std::make_shared<Container>());
  group->setAlpha(0.5);
  auto art = addRect(*group);
  art->setAlpha(0.5);
  auto hidden = addRect(*stage, 100, 300);
  hidden->setVisible(false);
  auto hiddenParent = stage->addChild(std::make_shared<Container>());
  hiddenParent->setVisible(false);
  addRect(*hiddenParent, 100, 500);
  const PixelImage image = renderToImage(*stage, 1280, 800, options());
  EXPECT_TRUE(pixelNear(image, 180, 140, over(kRed, 0.25, kPlum)));
  EXPECT_TRUE(pixelNear(image, 180, 340, kPlum));
  EXPECT_TRUE(pixelNear(image, 180, 540, kPlum));
}

TEST_F(RenderTest, LaterChildrenAndTheOverlayDrawOnTop) {
  addRect(*stage);
  auto cover = addRect(*stage, 100, 100, 4, "blue");
  cover->setX(100 - 88);  // the blue rect (file x 32) now covers design 140..164
  auto top = std::make_shared<Picture>(std::make_shared<PixelImage>(PixelImage{1, 1, {0, 255, 0, 255}}));
  top->setSize(10, 10);
  top->setPosition(200, 130);
  stage->overlay().addChild(top);
  addRect(*stage, 100, 100, 4, "blue")->setX(100 - 88 + 40);  // under the overlay at 180..204
  const PixelImage image = renderToImage(*stage, 1280, 800, options());
  EXPECT_TRUE(pixelNear(image, 150, 140, over(0x0000ffff, 0.5, kRed)));
  EXPECT_TRUE(pixelNear(image, 203, 135, 0x00ff00ff));
  EXPECT_TRUE(pixelNear(image, 215, 140, kRed));
}

TEST_F(RenderTest, FreeStripsShowWhatLiesOutsideTheDesign) {
  // 1280x720: scale 0.9, the design starts at screen x 64, so design x -50..-30 is on screen.
  addRect(*stage, -60, 100, 1);  // red at design -50..-30 x 105..115
  const PixelImage image = renderToImage(*stage, 1280, 720, options());
  EXPECT_TRUE(pixelNear(image, 28, 99, kRed));
  EXPECT_TRUE(pixelNear(image, 28, 110, kPlum));
}

TEST_F(RenderTest, RotationTurnsClockwiseAboutTheObjectsOrigin) {
  // Turned 90 degrees about its origin at (400, 100): file point (u, v) lands at
  // (400 - 4v, 100 + 4u), so the red rect covers design 340..380 x 140..220.
  auto art = addRect(*stage, 400, 100);
  art->setRotation(90);
  const PixelImage image = renderToImage(*stage, 1280, 800, options());
  EXPECT_TRUE(pixelNear(image, 360, 180, kRed));
  EXPECT_TRUE(pixelNear(image, 360, 130, kPlum));
  EXPECT_TRUE(pixelNear(image, 390, 180, kPlum));
}

TEST_F(RenderTest, PicturesScaleWithOrWithoutSmoothing) {
  auto image = std::make_shared<PixelImage>(PixelImage{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}});
  auto picture = stage->addChild(std::make_shared<Picture>(image, false));
  picture->setSize(100, 50);
  picture->setPosition(10, 10);
  PixelImage shot = renderToImage(*stage, 1280, 800, options());
  EXPECT_TRUE(pixelNear(shot, 58, 30, kRed));  // nearest: a hard edge in the middle
  EXPECT_TRUE(pixelNear(shot, 61, 30, 0x0000ffff));
  picture->setSmoothing(true);
  shot = renderToImage(*stage, 1280, 800, options());
  EXPECT_FALSE(pixelNear(shot, 58, 30, kRed, 10));  // blended across the middle
}

TEST_F(RenderTest, ArtIsRasterisedOncePerScaleAndReusedWhileTheTreeMoves) {
  auto art = addRect(*stage);
  OffscreenRenderer renderer(options());
  renderer.draw(*stage);
  ASSERT_NE(renderer.sdl(), nullptr);
  EXPECT_EQ(renderer.sdl()->texturesCreated(), 1u);
  art->setPosition(300, 300);
  renderer.draw(*stage);
  EXPECT_EQ(renderer.sdl()->texturesCreated(), 1u);
  EXPECT_TRUE(pixelNear(renderer.screenshot(), 380, 340, kRed));
  art->setScale(8);  // a new real scale: a new picture, drawn crisp
  renderer.draw(*stage);
  EXPECT_EQ(renderer.sdl()->texturesCreated(), 2u);
  const PixelImage shot = renderer.screenshot();
  EXPECT_TRUE(pixelNear(shot, 380, 340, kRed));
  EXPECT_TRUE(pixelNear(shot, 379, 340, kPlum));
}

TEST_F(RenderTest, TexturesNotDrawnForAWhileAreFreed) {
  auto art = addRect(*stage);
  stage->addListener(Event::ENTER_FRAME, [](Event&) {});  // a moving screen
  RenderOptions o = options();
  o.idleFramesBeforeFree = 3;
  OffscreenRenderer renderer(o);
  renderer.draw(*stage);
  art->setVisible(false);
  for (int i = 0; i < 3; ++i) renderer.draw(*stage);
  EXPECT_EQ(renderer.sdl()->cachedTextures(), 1u);
  renderer.draw(*stage);
  EXPECT_EQ(renderer.sdl()->cachedTextures(), 0u);
  EXPECT_EQ(renderer.sdl()->textureBytes(), 0u);
}

TEST_F(RenderTest, AStillScreenKeepsOnlyTheTexturesItShows) {
  // The screen before goes at the first frame of a still one; while frames run it stays.
  auto before = addRect(*stage);
  stage->addListener(Event::ENTER_FRAME, [](Event&) {});
  OffscreenRenderer renderer(options());
  renderer.draw(*stage);
  before->setVisible(false);
  auto after = addRect(*stage, 300, 300, 2);
  renderer.draw(*stage);
  EXPECT_EQ(renderer.sdl()->cachedTextures(), 2u);
  stage->removeListeners(Event::ENTER_FRAME);
  ASSERT_FALSE(stage->framesActive());
  renderer.draw(*stage);
  EXPECT_EQ(renderer.sdl()->cachedTextures(), 1u);
  EXPECT_TRUE(pixelNear(renderer.screenshot(), 300 + 10 * 2 + 5, 300 + 5 * 2 + 5, kRed));
}

// Draws until the preparer's pictures have arrived (the worker runs on its own thread).
void drawUntilPrepared(OffscreenRenderer& renderer, Stage& stage, std::size_t count) {
  for (int i = 0; i < 5000 && renderer.sdl()->preparedPictures() < count; ++i) {
    renderer.draw(stage);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(renderer.sdl()->preparedPictures(), count);
}

TEST_F(RenderTest, PreparedArtIsMadeAheadKeptUntilShownAndLooksTheSame) {
  OffscreenRenderer renderer(options());
  auto parent = stage->addChild(std::make_shared<Container>());
  parent->setPosition(20, 10);
  renderer.draw(*stage);  // a frame on screen: the preparer may start
  auto next = std::make_shared<Container>();
  addRect(*next, 100, 100, 3);
  auto hidden = addRect(*next, 100, 200, 5);
  hidden->setVisible(false);  // not drawn, not prepared
  renderer.prepare(*next, *parent);
  drawUntilPrepared(renderer, *stage, 1);
  // Still frames that show none of it keep the prepared picture, not yet a texture.
  renderer.draw(*stage);
  const std::size_t made = renderer.sdl()->texturesCreated();
  EXPECT_EQ(renderer.sdl()->preparedPictures(), 1u);
  EXPECT_EQ(renderer.sdl()->cachedTextures(), 0u);
  parent->addChild(next);
  renderer.draw(*stage);
  // Uploaded from the prepared picture, which is then freed.
  EXPECT_EQ(renderer.sdl()->preparedPictures(), 0u);
  EXPECT_EQ(renderer.sdl()->texturesCreated(), made + 1);
  const PixelImage shown = renderer.screenshot();
  // The same picture as art made when drawn.
  OffscreenRenderer plain(options());
  plain.draw(*stage);
  const PixelImage reference = plain.screenshot();
  ASSERT_EQ(shown.rgba.size(), reference.rgba.size());
  EXPECT_EQ(shown.rgba, reference.rgba);
  EXPECT_TRUE(pixelNear(shown, 20 + 100 + 10 * 3 + 5, 10 + 100 + 5 * 3 + 5, kRed));
}

TEST_F(RenderTest, APreparedScreensFirstFrameFreesTheScreenBeforeFirst) {
  // A moving screen, where textures not drawn would otherwise stay for the idle frames.
  stage->addListener(Event::ENTER_FRAME, [](Event&) {});
  RenderOptions o = options();
  o.idleFramesBeforeFree = 100;
  OffscreenRenderer renderer(o);
  auto before = addRect(*stage, 100, 100, 4);
  auto shared = addRect(*stage, 10, 300, 2, "blue");  // on both screens
  renderer.draw(*stage);
  EXPECT_EQ(renderer.sdl()->cachedTextures(), 2u);
  auto next = std::make_shared<Container>();
  addRect(*next, 300, 100, 3);
  renderer.prepare(*next, *stage);
  drawUntilPrepared(renderer, *stage, 1);
  EXPECT_EQ(renderer.sdl()->cachedTextures(), 2u);  // the screen before, drawn while it is made
  const std::size_t made = renderer.sdl()->texturesCreated();

  stage->removeChild(before);
  stage->addChild(next);
  renderer.draw(*stage);
  // The screen before is gone at once; the shared art was kept, not made again.
  EXPECT_EQ(renderer.sdl()->cachedTextures(), 2u);
  EXPECT_EQ(renderer.sdl()->texturesCreated(), made + 1);
  EXPECT_EQ(renderer.sdl()->preparedPictures(), 0u);
  const PixelImage shown = renderer.screenshot();
  EXPECT_TRUE(pixelNear(shown, 300 + 10 * 3 + 5, 100 + 5 * 3 + 5, kRed));
  EXPECT_FALSE(pixelNear(shown, 100 + 10 * 4 + 5, 100 + 5 * 4 + 5, kRed));

  // Frames that do not show prepared art free nothing at once.
  auto later = addRect(*stage, 500, 100, 2);
  renderer.draw(*stage);
  stage->removeChild(later);
  renderer.draw(*stage);
  EXPECT_EQ(renderer.sdl()->cachedTextures(), 3u);
}

TEST_F(RenderTest, ArtMuchLargerThanTheScreenIsMadeOnlyWhereTheScreenShowsIt) {
  // screen.svg at twice its size, its middle on a 640x400 screen: a quarter of it shows.
  auto art = stage->addChild(std::make_shared<ArtLayer>("svg/screen.svg", "", Rect{0, 0, 1280, 800}));
  art->setScale(2);
  art->setPosition(-960, -600);
  stage->setScreenSize(640, 400);  // one design unit to half a pixel
  OffscreenRenderer renderer(options());
  renderer.draw(*stage);
  const PixelImage shown = renderer.screenshot();
  // The whole picture at that scale (1280x800 pixels), cut where the screen shows it.
  const PixelImage whole = SvgDocument(std::string(CORAVELLE_TEST_DATA) + "/svg/screen.svg").render(1.0);
  ASSERT_EQ(shown.width, 640);
  EXPECT_LT(renderer.sdl()->textureBytes(), whole.rgba.size() * 3 / 4);
  int worst = 0;
  for (int y = 0; y < 400; y += 7)
    for (int x = 0; x < 640; x += 7)
      for (int c = 0; c < 3; ++c)
        worst = std::max(worst, std::abs(int{shown.rgba[(y * 640u + x) * 4 + c]} -
                                         int{whole.rgba[((y + 300u) * 1280u + x + 480u) * 4 + c]}));
  EXPECT_LE(worst, 3);  // gradients round a little differently in a part
  // A move within the same 64-pixel cell draws from the same texture.
  const std::size_t made = renderer.sdl()->texturesCreated();
  art->setPosition(-961, -600);
  renderer.draw(*stage);
  EXPECT_EQ(renderer.sdl()->texturesCreated(), made);
}

TEST_F(RenderTest, AHeldButtonIsDrawnDarkerUntilReleased) {
  auto button = stage->addChild(std::make_shared<Container>());
  button->setButtonMode(true);
  addRect(*button);
  OffscreenRenderer renderer(options());
  renderer.draw(*stage);
  const PixelImage up = renderer.screenshot();
  stage->pointerDown(160, 130);
  ASSERT_EQ(stage->heldButton(), button.get());
  ASSERT_TRUE(stage->needsRedraw());
  renderer.draw(*stage);
  const PixelImage held = renderer.screenshot();
  stage->pointerUp(160, 130);
  ASSERT_TRUE(stage->needsRedraw());
  renderer.draw(*stage);
  const PixelImage released = renderer.screenshot();
  const auto red = [](const PixelImage& image) { return image.rgba[(130u * image.width + 160u) * 4]; };
  EXPECT_LT(red(held), red(up) - 40);
  EXPECT_EQ(red(released), red(up));
  // A press off the button, and a press cancelled, leave it as it was.
  stage->pointerDown(1000, 700);
  EXPECT_EQ(stage->heldButton(), nullptr);
  stage->pointerDown(160, 130);
  stage->pointerCancel();
  EXPECT_EQ(stage->heldButton(), nullptr);
}

TEST_F(RenderTest, TextureBudgetKeepsOnlyTheLatest) {
  RenderOptions o = options();
  o.textureBudgetBytes = 1;  // less than one texture: only the present frame's stay
  OffscreenRenderer renderer(o);
  auto art = addRect(*stage);
  renderer.draw(*stage);
  art->setScale(5);
  renderer.draw(*stage);
  EXPECT_EQ(renderer.sdl()->cachedTextures(), 1u);
  EXPECT_TRUE(pixelNear(renderer.screenshot(), 160, 140, kRed));
}

TEST_F(RenderTest, MissingArtIsSkippedAndTheRestStillDraws) {
  stage->addChild(std::make_shared<ArtLayer>("svg/none.svg", "", Rect{0, 0, 100, 100}));
  addRect(*stage, 100, 100, 4, "no-such-element");
  addRect(*stage, 100, 300);
  const PixelImage image = renderToImage(*stage, 1280, 800, options());
  EXPECT_TRUE(pixelNear(image, 50, 50, kPlum));
  EXPECT_TRUE(pixelNear(image, 180, 340, kRed));
}

TEST_F(RenderTest, RenderingMarksTheStageDrawnAndAPictureLeavesItAsItWas) {
  addRect(*stage);
  NullRenderer renderer(options());
  EXPECT_TRUE(stage->needsRedraw());
  renderer.draw(*stage);
  EXPECT_FALSE(stage->needsRedraw());
  const PixelImage shot = renderer.screenshot();
  EXPECT_TRUE(pixelNear(shot, 180, 140, kRed));
  EXPECT_FALSE(stage->needsRedraw());
  EXPECT_EQ(stage->screenWidth(), 1280);
}

// The box of pixels that differ from the background: {left, top, right, bottom}, or all -1.
std::array<int, 4> inkBox(const PixelImage& image) {
  std::array<int, 4> box{-1, -1, -1, -1};
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      if (pixelNear(image, x, y, kPlum, 40)) continue;
      if (box[0] < 0 || x < box[0]) box[0] = x;
      if (box[1] < 0) box[1] = y;
      box[2] = std::max(box[2], x);
      box[3] = y;
    }
  return box;
}

class RenderTextTest : public RenderTest {
 protected:
  void SetUp() override {
    if (!TextField::defaultMeasurer()) TextField::setDefaultMeasurer(std::make_shared<PangoTextEngine>());
  }
  std::shared_ptr<TextField> addField(const std::string& text) {
    auto field = stage->addChild(std::make_shared<TextField>(300, 40));
    TextFormat format;
    format.size = 20;
    format.color = 0xffffff;
    field->setDefaultFormat(format);
    field->setText(text);
    field->setPosition(100, 100);
    return field;
  }
};

TEST_F(RenderTextTest, TextIsDrawnInsideItsBoxAndScalesWithTheScreen) {
  addField("Hello there");
  const std::array<int, 4> at1 = inkBox(renderToImage(*stage, 1280, 800, options()));
  ASSERT_GE(at1[0], 100);  // inside the box 100..400 x 100..140
  EXPECT_LE(at1[2], 400);
  EXPECT_GE(at1[1], 100);
  EXPECT_LE(at1[3], 140);
  EXPECT_GT(at1[2] - at1[0], 60);  // some ink: about the width of the words
  const std::array<int, 4> at2 = inkBox(renderToImage(*stage, 2560, 1600, options()));
  // Twice the size, drawn at the real scale: the ink's extent doubles, up to the antialiased rim.
  EXPECT_NEAR(double(at2[2] - at2[0]) / (at1[2] - at1[0]), 2, 0.06);
  EXPECT_NEAR(at2[3] - at2[1], 2 * (at1[3] - at1[1]), 3);
}

TEST_F(RenderTextTest, TextTooLargeToDrawIsLeftOutAndTheRestStillDraws) {
  auto huge = addField("far too wide");
  huge->setSize(40000, 40);  // a picture wider than any texture may be
  addRect(*stage, 100, 300);
  platform::log::ScopedLogCapture log;
  const PixelImage image = renderToImage(*stage, 1280, 800, options());
  EXPECT_TRUE(pixelNear(image, 180, 340, kRed));
  EXPECT_EQ(log.entries().size(), 1u);
}

TEST_F(RenderTextTest, ChangedTextIsDrawnAgainAndUnchangedTextIsReused) {
  auto field = addField("One");
  OffscreenRenderer renderer(options());
  renderer.draw(*stage);
  const std::size_t made = renderer.sdl()->texturesCreated();
  const std::array<int, 4> before = inkBox(renderer.screenshot());
  field->setX(110);
  renderer.draw(*stage);
  EXPECT_EQ(renderer.sdl()->texturesCreated(), made);
  field->setText("One more line of words");
  renderer.draw(*stage);
  EXPECT_EQ(renderer.sdl()->texturesCreated(), made + 1);
  EXPECT_GT(inkBox(renderer.screenshot())[2], before[2] + 50);
}

TEST_F(RenderTextTest, FocusedInputFieldShowsACaret) {
  auto field = addField("");
  field->setType(TextFieldType::Input);
  EXPECT_EQ(inkBox(renderToImage(*stage, 1280, 800, options()))[0], -1);
  stage->setFocus(field.get());
  const std::array<int, 4> box = inkBox(renderToImage(*stage, 1280, 800, options()));
  EXPECT_GE(box[0], 100);
  EXPECT_LE(box[2], 106);  // a thin bar at the start of the empty field
  EXPECT_GT(box[3] - box[1], 15);
}

TEST_F(RenderTest, NullRendererWalksTheTreeInDrawOrderWithConcatenatedTransformAndAlpha) {
  auto group = stage->addChild(std::make_shared<Container>());
  group->setPosition(10, 20);
  group->setScale(2);
  group->setAlpha(0.5);
  auto a = addRect(*group, 5, 5, 1);
  a->setAlpha(0.5);
  auto hidden = addRect(*group, 0, 0, 1);
  hidden->setVisible(false);
  auto clear = addRect(*stage, 0, 0, 1);
  clear->setAlpha(0);
  auto overlayArt = addRect(stage->overlay(), 0, 0, 1);
  auto b = addRect(*stage, 0, 0, 1);
  stage->setScreenSize(640, 400);  // 0.5 pixels per design unit
  NullRenderer renderer;
  renderer.draw(*stage);
  const auto& items = renderer.lastDrawList();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].object, a.get());
  EXPECT_EQ(items[1].object, b.get());
  EXPECT_EQ(items[2].object, overlayArt.get());
  EXPECT_DOUBLE_EQ(items[0].alpha, 0.25);
  const Point p = items[0].toScreen.apply({0, 0});  // (10 + 2*5, 20 + 2*5) design, halved
  EXPECT_DOUBLE_EQ(p.x, 10);
  EXPECT_DOUBLE_EQ(p.y, 15);
  EXPECT_DOUBLE_EQ(items[0].toScreen.a, 1);
  EXPECT_EQ(renderer.framesDrawn(), 1u);
}

TEST_F(RenderTest, ScreenshotOfAStageThatIsGoneIsEmpty) {
  NullRenderer renderer;
  EXPECT_TRUE(renderer.screenshot().empty());
  renderer.draw(*stage);
  stage.reset();
  EXPECT_TRUE(renderer.screenshot().empty());
}

}  // namespace
}  // namespace platform
