// The yardstick for the game's start-up figures (tests/bench/game_figures.sh): a bare SDL window
// with one line of text, drawn on the renderer the game would pick, that waits for events like
// the game's still screens do. SDL_RENDER_DRIVER=opengl asks for the GL path, as in the game.
#include <SDL.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdlib>

namespace {

SDL_Texture* textLine(SDL_Renderer* renderer, const char* text) {
  constexpr int kWidth = 640, kHeight = 60;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("Sans 28px");
  pango_layout_set_font_description(layout, font);
  pango_layout_set_text(layout, text, -1);
  cairo_set_source_rgb(cr, 1, 1, 1);
  pango_cairo_show_layout(cr, layout);
  cairo_surface_flush(surface);
  // Cairo's ARGB32 is premultiplied BGRA in memory on little-endian machines.
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
  SDL_UpdateTexture(texture, nullptr, cairo_image_surface_get_data(surface),
                    cairo_image_surface_get_stride(surface));
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  pango_font_description_free(font);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return texture;
}

}  // namespace

int main() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280,
                                        800, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) return 1;
  const bool gl = std::getenv("SDL_RENDER_DRIVER") != nullptr;
  if (!gl) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, gl ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE);
  if (!renderer) return 1;
  SDL_Texture* text = textLine(renderer, "One line of text in a bare window");
  bool quit = false;
  bool dirty = true;
  while (!quit) {
    if (dirty) {
      SDL_SetRenderDrawColor(renderer, 40, 20, 60, 255);
      SDL_RenderClear(renderer);
      const SDL_Rect where{320, 370, 640, 60};
      SDL_RenderCopy(renderer, text, nullptr, &where);
      SDL_RenderPresent(renderer);
      dirty = false;
    }
    SDL_Event event;
    if (!SDL_WaitEvent(&event)) break;
    if (event.type == SDL_QUIT) quit = true;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) dirty = true;
  }
  SDL_DestroyTexture(text);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
