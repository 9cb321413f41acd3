#pragma once
// The game's window on SDL2: a resizable, high-dpi aware portrait window
// scaled from the 1080x1920 reference to the display, its renderer and
// backend, and the event pump that reports screen size, pointers (the mouse
// as pointer 0, fingers from 1), keys (Escape and the platform back key as
// Back), typed text, quitting and going to the background.

#include <map>
#include <memory>
#include <string>

#include "Engine/Sdl/SdlRenderBackend.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class Runtime;
class Renderer;

struct WindowOptions {
  std::string title = "Pelko Cats";
  // Window size in screen units; 0 fits the reference portrait to the display.
  int width = 0;
  int height = 0;
  bool vsync = true;
};

class SdlWindow {
 public:
  // Whether a real display can be used: SDL's video starts with a driver
  // other than "dummy" or "offscreen". why says what was found.
  static bool DisplayAvailable(std::string* why);
  // Opens the window (starting SDL's video when needed); null with error set
  // when it cannot.
  static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string* error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Pumps events in the runtime's Input phase and draws its frames.
  void Attach(Runtime& runtime);
  void Detach();
  // Handles every pending event now.
  void PumpEvents();
  // Shows the frame being drawn straight away (loading screens drawn
  // between frames).
  void RenderNow();

  SDL_Window* window() const { return window_; }
  SdlRenderBackend& backend() { return *backend_; }
  Renderer* renderer() const { return renderer_.get(); }
  bool closeRequested() const { return closeRequested_; }
  const std::string& rendererName() const { return rendererName_; }

 private:
  SdlWindow() = default;
  void Handle(const SDL_Event& event);
  void UpdateScreen();
  int FingerId(int64_t finger, bool down);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<SdlRenderBackend> backend_;
  std::unique_ptr<Renderer> renderer_;
  Runtime* runtime_ = nullptr;
  int inputSystem_ = 0;
  bool closeRequested_ = false;
  std::string rendererName_;
  std::map<int64_t, int> fingers_;  // SDL finger id -> pointer id
};

}  // namespace engine
