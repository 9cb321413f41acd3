/*
 * Draws the runtime into a memory surface through the engine's usual Renderer, then encodes the
 * pixels as a PNG. It does not step the runtime itself, so the picture shows the state the caller
 * left.
 */
#include "Engine/Sdl/Screenshot.h"

#include <SDL.h>
#include <stb_image_write.h>

#include "Engine/Render/Renderer.h"
#include "Engine/Screen.h"
#include "Engine/Sdl/SdlRenderBackend.h"

namespace engine {

bool RenderToPng(Runtime& runtime, int width, int height, const std::string& path, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (width <= 0 || height <= 0) return fail("the picture has no size");
  // RGBA32 means the bytes R, G, B, A in memory on either endianness, the order stb_image_write
  // expects for four channels.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return fail(std::string("cannot make the picture: ") + SDL_GetError());
  SDL_Renderer* software = SDL_CreateSoftwareRenderer(surface);
  if (!software) {
    SDL_FreeSurface(surface);
    return fail(std::string("cannot make the software renderer: ") + SDL_GetError());
  }
  const int oldWidth = Screen::width(), oldHeight = Screen::height();
  Screen::SetSize(width, height);
  {
    // The inner block destroys the renderer and backend while the SDL renderer they draw with
    // still exists.
    SdlRenderBackend backend(software, false);
    Renderer renderer(runtime, backend);
    renderer.RenderFrame();
  }
  Screen::SetSize(oldWidth, oldHeight);
  SDL_DestroyRenderer(software);

  bool written = false;
  if (SDL_LockSurface(surface) == 0) {
    written = stbi_write_png(path.c_str(), width, height, 4, surface->pixels, surface->pitch) != 0;
    SDL_UnlockSurface(surface);
  }
  SDL_FreeSurface(surface);
  return written ? true : fail("cannot write " + path);
}

}  // namespace engine
