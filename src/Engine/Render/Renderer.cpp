/*
 * Builds a frame on the CPU first and hands it to the backend only at the end. RenderFrame gathers
 * the drawables, lets DrawCamera and the canvas passes append geometry to list_ through one shared
 * RenderContext, then calls Submit, which turns the batches into backend draws and resolves
 * textures through HandleOf. Canvas passes and the list of live renderers are process-wide
 * statics, while draw list, uploads and stats belong to each renderer.
 */
#include "Engine/Render/Renderer.h"

#include <algorithm>
#include <chrono>

#include "Engine/Render/Camera.h"
#include "Engine/Render/SortingLayers.h"
#include "Engine/Runtime.h"

namespace engine {
namespace {

struct PassEntry {
  CanvasPass* pass;
  int order;
};

// Holds bare pointers, so a pass has to be removed before it is destroyed.
std::vector<PassEntry>& Passes() {
  static std::vector<PassEntry> passes;
  return passes;
}

std::vector<Renderer*>& Renderers() {
  static std::vector<Renderer*> renderers;
  return renderers;
}

// Render systems run after the frame's teardown; drawing goes last among them.
constexpr int kRenderOrder = 1000;

}  // namespace

Renderer::Renderer(Runtime& runtime, RenderBackend& backend)
    : runtime_(runtime), backend_(backend) {
  // The callback captures this, which is why the destructor must remove the system.
  systemId_ = runtime_.AddSystem(FramePhase::Render, kRenderOrder, [this] { RenderFrame(); });
  Renderers().push_back(this);
}

Renderer::~Renderer() {
  runtime_.RemoveSystem(systemId_);
  // Uses backend_, so the backend has to outlive the renderer.
  for (const auto& [id, uploaded] : textures_) backend_.DestroyTexture(uploaded.handle);
  std::erase(Renderers(), this);
}

Renderer* Renderer::Current() {
  if (!Runtime::HasCurrent()) return nullptr;
  Runtime* current = &Runtime::Current();
  auto& all = Renderers();
  // Searches from the back, so the newest renderer of a runtime wins when it has several.
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if (&(*it)->runtime_ == current) return *it;
  return nullptr;
}

void Renderer::AddCanvasPass(CanvasPass* pass, int order) {
  // Removing first makes a second Add move the pass to its new order instead of drawing it twice.
  RemoveCanvasPass(pass);
  auto& passes = Passes();
  // upper_bound inserts after equal orders: adding order 0 to passes ordered 0, 0, 5 puts it
  // third, so ties draw in the order they were added.
  auto at = std::upper_bound(passes.begin(), passes.end(), order,
                             [](int o, const PassEntry& e) { return o < e.order; });
  passes.insert(at, {pass, order});
}

void Renderer::RemoveCanvasPass(CanvasPass* pass) {
  std::erase_if(Passes(), [pass](const PassEntry& e) { return e.pass == pass; });
}

TextureHandle Renderer::HandleOf(const Texture* texture) {
  if (!texture) return 0;
  // Keyed by the texture's id rather than its address, because a new texture may reuse the address
  // of a destroyed one.
  auto it = textures_.find(texture->id());
  if (it == textures_.end()) {
    const TextureHandle h =
        backend_.CreateTexture(texture->name(), texture->width(), texture->height(), texture->pixels().data());
    textures_.emplace(texture->id(), Uploaded{h, texture->version()});
    return h;
  }
  if (it->second.version != texture->version()) {
    backend_.UpdateTexture(it->second.handle, texture->pixels().data());
    it->second.version = texture->version();
  }
  return it->second.handle;
}

void Renderer::RenderFrame() {
  const auto start = std::chrono::steady_clock::now();
  stats_ = {};
  list_.Clear();

  // The drawables of this runtime that the world cameras may draw.
  frameDrawables_.clear();
  const float dt = static_cast<float>(runtime_.time().deltaTime);
  const auto& passes = Passes();
  for (Renderable* r : Renderable::All()) {
    // Renderable::All() can hold objects of other runtimes, which are skipped here.
    if (&r->gameObject().runtime() != &runtime_ || !r->isActiveAndEnabled()) continue;
    // Runs before the ownership test and camera culling, so drawables that end up unseen or
    // claimed by a canvas still advance by dt, and do so once however many cameras there are.
    r->PrepareFrame(dt);
    bool owned = false;
    for (const auto& p : passes)
      if (p.pass->Owns(r->gameObject())) {
        owned = true;
        break;
      }
    if (!owned) frameDrawables_.push_back(r);
  }

  const SpriteAtlas* atlas = SpriteAtlas::Main();
  RenderContext context(list_);
  context.white = atlas ? atlas->white() : nullptr;
  context.deltaTime = dt;

  for (Camera* camera : Camera::allCameras(runtime_)) {
    DrawCamera(*camera, context);
    ++stats_.cameras;
  }

  list_.ClearClip();
  for (const auto& p : passes) {
    // Reset for each pass, since the context still carries the last camera's matrix and rectangle
    // or whatever the previous pass left in it.
    context.worldToPixel = glm::mat4(1.f);
    context.visiblePixels = {0, 0, static_cast<float>(backend_.width()), static_cast<float>(backend_.height())};
    p.pass->Draw(context);
    list_.ClearClip();
  }
  stats_.drawables = context.drawn;
  Submit();
  stats_.milliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Renderer::DrawCamera(Camera& camera, RenderContext& context) {
  const float surfaceH = static_cast<float>(backend_.height());
  // pixelRect measures y from the bottom. On a surface 720 high, a camera covering y 0 to 360 gets
  // visible.y = 720 - 360 = 360, the lower half counted from the top.
  const Rect px = camera.pixelRect();
  if (px.width <= 0 || px.height <= 0) return;
  // The camera's rectangle in backend pixels (top-left origin).
  const Rect visible{px.x, surfaceH - px.yMax(), px.width, px.height};
  const bool fullScreen = px.x <= 0 && px.y <= 0 && px.width >= backend_.width() && px.height >= surfaceH;
  if (fullScreen) {
    list_.ClearClip();
  } else {
    list_.SetClip({static_cast<int>(visible.x), static_cast<int>(visible.y), static_cast<int>(visible.width),
                   static_cast<int>(visible.height)});
  }
  context.visiblePixels = visible;

  // The background is a quad and not a backend clear, so it fills just this camera's rectangle.
  // BlendMode::None makes it replace what earlier cameras drew there.
  if (camera.clearFlags == CameraClear::SolidColor) {
    context.worldToPixel = glm::mat4(1.f);
    const Sprite* white = context.white;
    const glm::vec2 uv = white ? white->uv().center() : glm::vec2(0.f);
    AddLocalQuad(context, glm::mat4(1.f), {visible.x, visible.y}, {visible.xMax(), visible.yMax()}, uv, uv,
                 camera.backgroundColor.ToRgba8(), white ? white->texture : nullptr, BlendMode::None);
  }

  items_.clear();
  for (Renderable* r : frameDrawables_) {
    const int objectLayer = r->gameObject().layer;
    // The range test comes first because shifting a 32-bit value by a negative amount or by 32 and
    // more is undefined.
    if (objectLayer < 0 || objectLayer > 31 || !(camera.cullingMask & (1u << objectLayer))) continue;
    const int layer = SortingLayers::OrderOf(r->sortingLayer);
    // Negated so that lower objects sort later and cover the others: y = -2 gives 2, which comes
    // after y = 5 with -5.
    const float negY = SortingLayers::IsYSorted(r->sortingLayer) ? -r->transform().position().y : 0.f;
    items_.push_back({layer, r->sortingOrder, negY, r->renderId(), r});
  }
  // std::sort does not keep equal items in place; the final comparison by id gives ties a fixed
  // order, so overlapping sprites do not swap between frames.
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.negY != b.negY) return a.negY < b.negY;
    return a.id < b.id;
  });
  context.worldToPixel = camera.WorldToPixelMatrix(surfaceH);
  for (const Item& item : items_) item.drawable->Draw(context);
}

void Renderer::Submit() {
  backend_.BeginFrame(clearColor);
  const auto& vertices = list_.vertices();
  const auto& indices = list_.indices();
  for (const DrawList::Batch& b : list_.batches()) {
    DrawState state;
    // Textures are uploaded here, so one that no batch uses costs no decoding or upload.
    state.texture = HandleOf(b.texture);
    state.blend = b.blend;
    state.clipped = b.clipped;
    state.clip = b.clip;
    backend_.Draw(std::span<const Vertex>(vertices.data() + b.firstVertex, b.vertexCount),
                  std::span<const int>(indices.data() + b.firstIndex, b.indexCount), state);
    ++stats_.drawCalls;
  }
  stats_.vertices = static_cast<int>(vertices.size());
  backend_.EndFrame();
}

}  // namespace engine
