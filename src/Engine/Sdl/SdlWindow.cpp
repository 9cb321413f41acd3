/*
 * Opens the game's window and turns SDL's events into raw input for the engine. Open starts video,
 * makes the window, its renderer and the backend, and installs the text input hook; Attach then
 * joins the window to a runtime, whose Input phase calls PumpEvents, which passes each event to
 * Handle. Handle converts SDL's top-left coordinates to the engine's lower-left screen pixels,
 * using the size that UpdateScreen last stored in Screen. Teardown runs in the reverse order of
 * creation.
 */
#include "Engine/Sdl/SdlWindow.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "Engine/Input/RawInput.h"
#include "Engine/Input/TextInput.h"
#include "Engine/Log.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Runtime.h"
#include "Engine/Screen.h"

namespace engine {
namespace {

// Event pumping runs before every other input system.
constexpr int kPumpOrder = -1000;

// Matches the key's meaning in the current layout, not its place on the keyboard. Keys without a
// case give Unknown, which Handle drops.
Key KeyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Back;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_TAB: return Key::Tab;
    case SDLK_SPACE: return Key::Space;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_w: return Key::W;
    case SDLK_a: return Key::A;
    case SDLK_s: return Key::S;
    case SDLK_d: return Key::D;
    default: return Key::Unknown;
  }
}

bool StartVideo(std::string* error) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  // Hints must be set before video starts. This one stops SDL from also reporting touches as mouse
  // events; when video was already running the hint is not set here, and Handle's checks for
  // SDL_TOUCH_MOUSEID filter those events instead.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  return true;
}

}  // namespace

// Starts video as a side effect and leaves it running, so a later Open finds it ready.
bool SdlWindow::DisplayAvailable(std::string* why) {
  std::string error;
  if (!StartVideo(&error)) {
    if (why) *why = "no display (" + error + ")";
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string name = driver ? driver : "";
  if (name.empty() || name == "dummy" || name == "offscreen") {
    if (why) *why = "no display (video driver " + (name.empty() ? std::string("none") : name) + ")";
    return false;
  }
  if (why) *why = "display on video driver " + name;
  return true;
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, std::string* error) {
  if (!StartVideo(error)) return nullptr;
  int w = options.width, h = options.height;
  // One missing size is enough for both to be computed.
  if (w <= 0 || h <= 0) {
    // The reference portrait, as large as fits nine tenths of the display.
    SDL_Rect usable{0, 0, Screen::kReferenceWidth / 2, Screen::kReferenceHeight / 2};
    // Without usable bounds a 1280 by 720 display is assumed: the height limits the scale to 0.9 *
    // 720 / 1920 = 0.3375, a window of about 364 by 648. On large displays the cap of 0.5 gives
    // 540 by 960.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 1280, 720};
    const float scale = std::min({0.9f * usable.h / Screen::kReferenceHeight,
                                  0.9f * usable.w / Screen::kReferenceWidth, 0.5f});
    h = std::max(static_cast<int>(Screen::kReferenceHeight * scale), 320);
    w = std::max(static_cast<int>(Screen::kReferenceWidth * scale), 180);
  }
  // From here on a failed step only has to return: the destructor frees whatever was already made
  // and accepts null members.
  std::unique_ptr<SdlWindow> self(new SdlWindow());
  self->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!self->window_) {
    if (error) *error = std::string("cannot open the window: ") + SDL_GetError();
    return nullptr;
  }
  // SDL reads this hint when a texture is created, so it has to be set before the backend makes
  // any. "1" asks for linear filtering.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  self->sdlRenderer_ = SDL_CreateRenderer(self->window_, -1, flags);
  // Without an accelerated renderer the window falls back to software drawing, without the vsync
  // flag.
  if (!self->sdlRenderer_) self->sdlRenderer_ = SDL_CreateRenderer(self->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!self->sdlRenderer_) {
    if (error) *error = std::string("cannot make the window's renderer: ") + SDL_GetError();
    return nullptr;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(self->sdlRenderer_, &info) == 0) self->rendererName_ = info.name;
  self->backend_ = std::make_unique<SdlRenderBackend>(self->sdlRenderer_);
  self->UpdateScreen();
  // Typed text only while a text field has the focus.
  SDL_StopTextInput();
  SDL_Window* window = self->window_;
  // The hook holds the raw window pointer, so the destructor clears it before the window goes.
  TextInput::SetHook([window](bool active, const Rect& field) {
    if (!active) {
      SDL_StopTextInput();
      return;
    }
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    const float sx = static_cast<float>(ww) / static_cast<float>(std::max(Screen::width(), 1));
    const float sy = static_cast<float>(wh) / static_cast<float>(std::max(Screen::height(), 1));
    // The field is in screen pixels from the lower left, SDL wants window units from the top left.
    // With a 1080 by 1920 screen in a 540 by 960 window, a field whose yMax is 180 has its top at
    // 1920 - 180 = 1740, which becomes 870.
    const float top = static_cast<float>(Screen::height()) - field.yMax();
    SDL_Rect r{static_cast<int>(field.x * sx), static_cast<int>(top * sy), static_cast<int>(field.width * sx),
               static_cast<int>(field.height * sy)};
    SDL_SetTextInputRect(&r);
    SDL_StartTextInput();
  });
  return self;
}

// The order matters: the hook and the runtime's system point at this window, the Renderer uses the
// backend, and the backend's textures must be destroyed before the SDL renderer that made them.
SdlWindow::~SdlWindow() {
  TextInput::SetHook(nullptr);
  Detach();
  backend_.reset();
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (window_) SDL_DestroyWindow(window_);
}

void SdlWindow::Attach(Runtime& runtime) {
  // Leaves an earlier runtime first, so events are pumped by one system at a time.
  Detach();
  runtime_ = &runtime;
  inputSystem_ = runtime.AddSystem(FramePhase::Input, kPumpOrder, [this] { PumpEvents(); });
  renderer_ = std::make_unique<Renderer>(runtime, *backend_);
}

// Does nothing when not attached. While attached, the runtime must still be alive, as its input
// system is removed here.
void SdlWindow::Detach() {
  renderer_.reset();
  if (runtime_ && inputSystem_) runtime_->RemoveSystem(inputSystem_);
  runtime_ = nullptr;
  inputSystem_ = 0;
}

void SdlWindow::RenderNow() {
  // Events are handled first, so a resize or a quit during a long load takes effect before the
  // frame is drawn. When not attached, only the events are handled.
  PumpEvents();
  if (renderer_) renderer_->RenderFrame();
}

void SdlWindow::UpdateScreen() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
  // An output size of zero keeps the last good size.
  if (w > 0 && h > 0) Screen::SetSize(w, h);
  float ddpi = 0;
  if (SDL_GetDisplayDPI(std::max(SDL_GetWindowDisplayIndex(window_), 0), &ddpi, nullptr, nullptr) == 0 && ddpi > 0) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // SDL's dpi is per window unit here and is scaled to output pixels: 96 dpi with 1080 pixels
    // across a 540 unit window gives 192.
    Screen::SetDpi(ww > 0 ? ddpi * static_cast<float>(w) / ww : ddpi);
  }
  Screen::SetMobile(false);
}

void SdlWindow::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
}

int SdlWindow::FingerId(int64_t finger, bool down) {
  auto it = fingers_.find(finger);
  if (it != fingers_.end()) return it->second;
  // A move or lift of a finger whose press was not seen gets no id, and Handle drops the event.
  if (!down) return -1;
  // The lowest pointer id from 1 that no finger holds.
  int id = 1;
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& held) { return held.second == id; })) ++id;
  fingers_[finger] = id;
  return id;
}

void SdlWindow::Handle(const SDL_Event& e) {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  const float sx = static_cast<float>(Screen::width()) / std::max(ww, 1);
  const float sy = static_cast<float>(Screen::height()) / std::max(wh, 1);
  // Window coordinates (top-left, screen units) to screen pixels (lower-left).
  auto toScreen = [&](float x, float y) { return glm::vec2(x * sx, Screen::height() - y * sy); };

  switch (e.type) {
    case SDL_QUIT:
      // Remembered apart from the runtime, so a close is also seen when no runtime is attached.
      closeRequested_ = true;
      if (runtime_) runtime_->Quit();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) UpdateScreen();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      if (runtime_) runtime_->SetPaused(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      if (runtime_) runtime_->SetPaused(false);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      RawInputEvent ev;
      ev.type = e.type == SDL_KEYDOWN ? RawEventType::KeyDown : RawEventType::KeyUp;
      ev.key = KeyOf(e.key.keysym.sym);
      ev.repeat = e.key.repeat != 0;
      if (ev.key != Key::Unknown) RawInput::Push(std::move(ev));
      break;
    }
    case SDL_TEXTINPUT: {
      RawInputEvent ev;
      ev.type = RawEventType::Text;
      ev.text = e.text.text;
      RawInput::Push(std::move(ev));
      break;
    }
    case SDL_TEXTEDITING: {
      RawInputEvent ev;
      ev.type = RawEventType::Composition;
      ev.text = e.edit.text;
      ev.cursor = e.edit.start;
      RawInput::Push(std::move(ev));
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      RawInputEvent ev;
      ev.type = e.type == SDL_MOUSEBUTTONDOWN ? RawEventType::PointerDown : RawEventType::PointerUp;
      ev.pointerId = 0;
      // Right is 1, middle is 2 and every other button counts as 0.
      ev.button = e.button.button == SDL_BUTTON_RIGHT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : 0;
      ev.position = toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      RawInput::Push(std::move(ev));
      break;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      RawInput::PointerMove(0, toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      RawInputEvent ev;
      ev.type = RawEventType::Scroll;
      int mx = 0, my = 0;
      // The scroll is placed at the pointer's current position as SDL tracks it.
      SDL_GetMouseState(&mx, &my);
      ev.position = toScreen(static_cast<float>(mx), static_cast<float>(my));
      ev.scroll = {e.wheel.preciseX, e.wheel.preciseY};
      RawInput::Push(std::move(ev));
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      const bool down = e.type == SDL_FINGERDOWN;
      const int id = FingerId(e.tfinger.fingerId, down);
      if (id < 0) break;
      RawInputEvent ev;
      ev.type = down ? RawEventType::PointerDown : e.type == SDL_FINGERUP ? RawEventType::PointerUp
                                                                           : RawEventType::PointerMove;
      ev.pointerId = id;
      // Finger coordinates run from 0 to 1 over the window, so they scale by the screen size
      // directly: y = 0.25 on a height of 1920 gives 1440 from the bottom.
      ev.position = {e.tfinger.x * Screen::width(), (1.f - e.tfinger.y) * Screen::height()};
      RawInput::Push(std::move(ev));
      // The id is released only after the lift was pushed with it.
      if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
      break;
    }
    default: break;
  }
}

}  // namespace engine
