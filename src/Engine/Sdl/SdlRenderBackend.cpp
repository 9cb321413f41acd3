/*
 * Keeps SDL textures in a table and turns spans of vertices and indices into SDL geometry calls. A
 * texture handle is its place in the table plus one, so 0 means no texture, and slots are emptied
 * but not removed, which keeps later handles valid. A frame runs from BeginFrame through any
 * number of Draw calls to EndFrame. Draw has two paths, chosen once in the constructor: an
 * accelerated renderer gets the spans as they are, a software one gets triangles cut small first.
 * The SDL renderer is borrowed and must outlive this object.
 */
#include "Engine/Sdl/SdlRenderBackend.h"

#include <cstddef>

#include <SDL.h>

#include "Engine/Log.h"

namespace engine {

// Draw hands Vertex arrays to SDL through a reinterpret_cast, so size and field offsets must match
// SDL_Vertex exactly. A changed Vertex layout stops the build here instead of drawing garbage.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, position) == offsetof(SDL_Vertex, position));
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, uv) == offsetof(SDL_Vertex, tex_coord));

namespace {

SDL_BlendMode ToSdl(BlendMode mode) {
  switch (mode) {
    case BlendMode::Additive: return SDL_BLENDMODE_ADD;
    case BlendMode::None: return SDL_BLENDMODE_NONE;
    case BlendMode::Alpha: break;
  }
  return SDL_BLENDMODE_BLEND;
}

// Appends the triangle, cut into four by its edges' middles until no piece
// is more than kMaxSpan pixels across.
void Subdivide(const Vertex& a, const Vertex& b, const Vertex& c, std::vector<Vertex>& out, int depth) {
  // Each level halves the extent of all four pieces: a triangle 300 pixels wide goes to 150, then
  // 75, and ends as 16 triangles. The depth bounds the work: from 6, at most 4^6 = 4096 pieces,
  // enough to bring a span of 8192 down to 128.
  constexpr float kMaxSpan = 128.f;
  const glm::vec2 lo = glm::min(a.position, glm::min(b.position, c.position));
  const glm::vec2 hi = glm::max(a.position, glm::max(b.position, c.position));
  if (depth == 0 || (hi.x - lo.x <= kMaxSpan && hi.y - lo.y <= kMaxSpan)) {
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
    return;
  }
  auto mid = [](const Vertex& p, const Vertex& q) {
    Vertex m;
    m.position = (p.position + q.position) * 0.5f;
    m.uv = (p.uv + q.uv) * 0.5f;
    // The channel sums are made as int, so 255 + 255 does not wrap before the halving.
    m.color = {static_cast<uint8_t>((p.color.r + q.color.r) / 2), static_cast<uint8_t>((p.color.g + q.color.g) / 2),
               static_cast<uint8_t>((p.color.b + q.color.b) / 2), static_cast<uint8_t>((p.color.a + q.color.a) / 2)};
    return m;
  };
  // Neighbouring pieces share these middles exactly, so no gaps open between them. The four calls
  // below cover the three corners and then the centre.
  const Vertex ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
  Subdivide(a, ab, ca, out, depth - 1);
  Subdivide(ab, b, bc, out, depth - 1);
  Subdivide(ca, bc, c, out, depth - 1);
  Subdivide(ab, bc, ca, out, depth - 1);
}

}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, bool present) : renderer_(renderer), present_(present) {
  SDL_RendererInfo info;
  // When the query fails, the renderer counts as accelerated.
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderBackend::~SdlRenderBackend() {
  for (auto& slot : textures_)
    if (slot.texture) SDL_DestroyTexture(slot.texture);
}

TextureHandle SdlRenderBackend::CreateTexture(const std::string& name, int width, int height, const uint8_t* rgba) {
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!t) {
    Log::Error("cannot make texture " + name + ": " + SDL_GetError());
    return 0;
  }
  // The pitch is in bytes: rows are tightly packed at four bytes a pixel.
  SDL_UpdateTexture(t, nullptr, rgba, width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  textures_.push_back({t, width});
  return static_cast<TextureHandle>(textures_.size());
}

void SdlRenderBackend::UpdateTexture(TextureHandle texture, const uint8_t* rgba) {
  // Handle 0 and handles beyond the table are ignored; a destroyed texture's handle finds a null
  // slot below and does nothing either.
  if (texture <= 0 || texture > static_cast<int>(textures_.size())) return;
  Slot& slot = textures_[texture - 1];
  if (slot.texture) SDL_UpdateTexture(slot.texture, nullptr, rgba, slot.width * 4);
}

void SdlRenderBackend::DestroyTexture(TextureHandle texture) {
  if (texture <= 0 || texture > static_cast<int>(textures_.size())) return;
  Slot& slot = textures_[texture - 1];
  if (slot.texture) SDL_DestroyTexture(slot.texture);
  // The slot stays in the table as null: erasing it would shift the handles of all later textures,
  // and the destructor would otherwise free this one twice.
  slot.texture = nullptr;
}

int SdlRenderBackend::width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlRenderBackend::height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

void SdlRenderBackend::BeginFrame(const Color& clear) {
  const Rgba8 c = clear.ToRgba8();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
}

void SdlRenderBackend::Draw(std::span<const Vertex> vertices, std::span<const int> indices, const DrawState& state) {
  SDL_Texture* texture = nullptr;
  if (state.texture > 0 && state.texture <= static_cast<int>(textures_.size()))
    texture = textures_[state.texture - 1].texture;
  // SDL_RenderGeometry blends with the texture's own mode when there is one and with the
  // renderer's draw mode otherwise, so the mode is set where it will be read.
  if (texture) {
    SDL_SetTextureBlendMode(texture, ToSdl(state.blend));
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, ToSdl(state.blend));
  }
  if (state.clipped) {
    const SDL_Rect r{state.clip.x, state.clip.y, state.clip.width, state.clip.height};
    SDL_RenderSetClipRect(renderer_, &r);
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
  if (software_) {
    // SDL's software renderer (2.26) steps texture coordinates across a
    // triangle with an error that grows with the triangle's size: a large
    // triangle over a small part of a large texture reads past the texture's
    // last row and can crash. Large triangles are cut into small ones first.
    flat_.clear();
    // An incomplete triangle at the end of the indices is left out.
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
      const int a = indices[t], b = indices[t + 1], c = indices[t + 2];
      const int n = static_cast<int>(vertices.size());
      // The vertices are looked up here rather than by SDL, so a triangle with an index out of
      // range is skipped before the span is read.
      if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
      Subdivide(vertices[static_cast<size_t>(a)], vertices[static_cast<size_t>(b)], vertices[static_cast<size_t>(c)],
                flat_, 6);
    }
    // The pieces are already in drawing order, three vertices each, so no indices are passed.
    SDL_RenderGeometry(renderer_, texture, reinterpret_cast<const SDL_Vertex*>(flat_.data()),
                       static_cast<int>(flat_.size()), nullptr, 0);
    return;
  }
  SDL_RenderGeometry(renderer_, texture, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                     static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()));
}

void SdlRenderBackend::EndFrame() {
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (present_) SDL_RenderPresent(renderer_);
}

}  // namespace engine
