// The renderer: building, sorting and batching the draw list of 5,000
// sprites on a recording backend (the target: <= 4 ms and <= 20 draw
// calls), the whole frame drawn by SDL's software renderer, and the same
// sprites drawn one SDL_RenderGeometry call each (no batching).

#include <benchmark/benchmark.h>

#include <SDL.h>

#include "Engine/Render/ArtKeys.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/RecordingBackend.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/SortingLayers.h"
#include "Engine/Render/Sprite2D.h"
#include "Engine/Rng.h"
#include "Engine/Runtime.h"
#include "Engine/Screen.h"
#include "Engine/Sdl/SdlRenderBackend.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

// A battle-like scene: ground tiles, units on a y-sorted layer (monsters of
// several kinds, each a frame of its sheet), drops and projectiles above.
struct Scene {
  engine::Runtime runtime;
  // The screen size and the sorting layers are static state shared by all scenes, so each scene
  // sets them afresh before it creates objects. The runtime is a member and therefore exists
  // before this body runs.
  Scene(int sprites) {
    engine::Screen::SetSize(kWidth, kHeight);
    engine::SortingLayers::Reset();
    const int ground = engine::SortingLayers::Define("Ground");
    const int units = engine::SortingLayers::Define("Units", true);
    const int fx = engine::SortingLayers::Define("Effects");
    auto* cam = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
    cam->orthographicSize = 19.5f;
    cam->transform().localPosition = {0, 0, -10};
    // A fixed seed: the same sprite count gives the same scene in every benchmark, so batched and
    // unbatched figures describe the same picture. Adding or removing a draw from rng changes
    // everything after it.
    engine::Rng rng(7);
    const char* kinds[] = {"ZomThuong", "ZomNhanh", "ZomBeo", "ZomNem", "ZomNo"};
    const char* clips[] = {"idle", "run", "attack"};
    for (int i = 0; i < sprites; ++i) {
      auto* s = engine::GameObject::Create("s")->AddComponent<engine::Sprite2D>();
      // Of the ten values, 0 to 6 make a unit, 7 and 8 a drop or projectile, and 9 a ground tile.
      // With 5,000 sprites that is roughly 3,500, 1,000 and 500.
      const int kind = static_cast<int>(rng.Below(10));
      std::string key;
      if (kind < 7) {
        key = engine::art::Unit(kinds[rng.Below(5)]) + "/" + clips[rng.Below(3)] + "/" + std::to_string(rng.Below(4));
        s->sortingLayer = units;
      } else if (kind < 9) {
        key = rng.Below(2) ? "drop/exp" : "projectile/bullet";
        s->sortingLayer = fx;
      } else {
        key = engine::art::Map("Map_Rung");
        s->sortingLayer = ground;
      }
      s->sprite = engine::SpriteAtlas::Get(key);
      s->flipX = rng.Below(2) == 1;
      s->transform().localPosition = {rng.Range(-10.f, 10.f), rng.Range(-19.f, 19.f), 0};
    }
  }
};

// Call this before building a Scene, which looks up its sprites in the atlas. On false the
// benchmark is already marked as skipped and the caller just returns.
bool HaveArt(benchmark::State& state) {
  if (engine::SpriteAtlas::Main()) return true;
  state.SkipWithError("no art: build the art target first");
  return false;
}

// Microseconds a sprite, from the sprites drawn per iteration.
benchmark::Counter PerSprite(double sprites) {
  // The rate flag multiplies by the iterations and divides by the measured time, and the invert
  // flag turns sprites per second into time per sprite. For example, 5,000 sprites in a 4 ms frame
  // are 1.25 million a second, or 0.8 microseconds each.
  return benchmark::Counter(sprites, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_DrawList5000(benchmark::State& state) {
  if (!HaveArt(state)) return;
  Scene scene(static_cast<int>(state.range(0)));
  engine::RecordingBackend backend(kWidth, kHeight);
  // Only the statistics are read here, so the vertices of the draw calls need not be kept; the
  // unbatched benchmark leaves this setting alone because it replays them.
  backend.keepGeometry = false;
  engine::Renderer renderer(scene.runtime, backend);
  for (auto _ : state) renderer.RenderFrame();
  // Read once after the loop: the scene does not change between frames, so one reading stands for
  // the run.
  state.counters["draw_calls"] = renderer.stats().drawCalls;
  state.counters["sprites"] = renderer.stats().drawables;
}
BENCHMARK(BM_DrawList5000)->Arg(5000)->Unit(benchmark::kMillisecond);

// The renderer draws into the surface, so the surface must be declared first and freed last.
// Members are initialised in declaration order, and the destructor goes the other way.
struct Software {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ~Software() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
};

void BM_SoftwareFrame(benchmark::State& state) {
  if (!HaveArt(state)) return;
  Scene scene(static_cast<int>(state.range(0)));
  // Declared before the backend, which holds its renderer, so that it is destroyed after it.
  Software sw;
  engine::SdlRenderBackend backend(sw.renderer, false);
  engine::Renderer renderer(scene.runtime, backend);
  for (auto _ : state) renderer.RenderFrame();
  state.counters["draw_calls"] = renderer.stats().drawCalls;
  state.counters["per_sprite_us"] = PerSprite(static_cast<double>(state.range(0)));
}
BENCHMARK(BM_SoftwareFrame)->Arg(5000)->Arg(500)->Unit(benchmark::kMillisecond);

// The same frame's quads submitted one draw call each.
void BM_SoftwareUnbatched(benchmark::State& state) {
  if (!HaveArt(state)) return;
  Scene scene(static_cast<int>(state.range(0)));
  engine::RecordingBackend recording(kWidth, kHeight);
  {
    // One untimed frame records the sorted quads. The renderer is gone at the end of this block,
    // and only the recording is used afterwards.
    engine::Renderer once(scene.runtime, recording);
    once.RenderFrame();
  }
  Software sw;
  engine::SdlRenderBackend backend(sw.renderer, false);
  const engine::Texture& atlas = engine::SpriteAtlas::Main()->texture();
  // Every quad is submitted with this one state and the atlas texture, not with the state of the
  // call it was recorded in.
  engine::DrawState drawState;
  drawState.texture = backend.CreateTexture("atlas", atlas.width(), atlas.height(), atlas.pixels().data());
  // Two triangles over the four corners, 0-1-2 and 0-2-3. The indices count from the start of each
  // four-vertex span, so the same six serve every quad.
  const int quad[6] = {0, 1, 2, 0, 2, 3};
  int calls = 0;
  for (auto _ : state) {
    // Set back each frame, so that the counters below tell the calls of one frame and not of the
    // whole run.
    calls = 0;
    backend.BeginFrame(engine::Color::Black());
    // Each recorded call is cut into groups of four vertices: one with 8 vertices gives two draws,
    // at v = 0 and v = 4. The calls are replayed in their recorded order, which keeps the sorting.
    for (const auto& call : recording.calls)
      for (size_t v = 0; v + 4 <= call.vertices.size(); v += 4) {
        backend.Draw(std::span(call.vertices.data() + v, 4), quad, drawState);
        ++calls;
      }
    backend.EndFrame();
  }
  state.counters["draw_calls"] = calls;
  // Divides by the quads really submitted, which need not equal the sprite count asked for.
  state.counters["per_sprite_us"] = PerSprite(calls);
}
BENCHMARK(BM_SoftwareUnbatched)->Arg(5000)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
