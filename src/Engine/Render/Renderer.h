#pragma once
// Draws the current runtime's scene through a backend, once per frame in
// the Render phase.
//
// Order: the cameras by depth; for each, the drawables it sees sorted by
// (sorting layer, order in layer, lower on screen first on a y-sorted layer,
// creation); then the canvas passes by their order. Everything goes into
// one draw list, submitted as one draw call per run of texture, blend and
// clip. Headless runs make no renderer and so draw nothing.

#include <functional>
#include <unordered_map>
#include <vector>

#include "Engine/Render/DrawList.h"
#include "Engine/Render/RenderBackend.h"
#include "Engine/Render/Renderable.h"

namespace engine {

class Runtime;
class Camera;

// Draws after the world cameras: the UI canvases. A canvas pass also claims
// the drawables under its canvases, which the cameras then skip.
class CanvasPass {
 public:
  virtual ~CanvasPass() = default;
  virtual bool Owns(const GameObject& object) const = 0;
  virtual void Draw(RenderContext& context) = 0;
};

struct FrameStats {
  int drawCalls = 0;
  int drawables = 0;  // sprites and emitters that added geometry
  int vertices = 0;
  int cameras = 0;
  double milliseconds = 0;  // building, sorting and submitting the frame
};

class Renderer {
 public:
  // Installs the drawing of runtime into its Render phase; uninstalled when
  // the renderer goes.
  Renderer(Runtime& runtime, RenderBackend& backend);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The renderer of the current runtime, or null (headless).
  static Renderer* Current();

  // Draws one frame now (the Render phase calls it; screenshots too).
  void RenderFrame();
  const FrameStats& stats() const { return stats_; }
  RenderBackend& backend() { return backend_; }
  // The backend's handle of a texture, uploaded on first use and again
  // when its version changed.
  TextureHandle HandleOf(const Texture* texture);

  // Canvas passes are shared by every renderer; lower orders draw first.
  static void AddCanvasPass(CanvasPass* pass, int order = 0);
  static void RemoveCanvasPass(CanvasPass* pass);

  Color clearColor = Color::Black();

 private:
  struct Item {
    int layer;
    int order;
    float negY;
    uint64_t id;
    Renderable* drawable;
  };
  struct Uploaded {
    TextureHandle handle;
    uint64_t version;
  };
  void DrawCamera(Camera& camera, RenderContext& context);
  void Submit();

  Runtime& runtime_;
  RenderBackend& backend_;
  int systemId_;
  DrawList list_;
  std::vector<Item> items_;
  std::vector<Renderable*> frameDrawables_;
  std::unordered_map<uint64_t, Uploaded> textures_;
  FrameStats stats_;
};

}  // namespace engine
