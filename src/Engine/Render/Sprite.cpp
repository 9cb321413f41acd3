/*
 * Turns a JSON atlas description into sprites and clips that point into one shared texture, and
 * keeps the game's main atlas in a process-wide state. Load reads the text and passes it to Parse;
 * Main calls Load lazily with the folder from ArtRoot. Sprites are handed out as raw pointers
 * owned by the atlas, so replacing the main atlas through SetMain or SetArtRoot invalidates those
 * taken from the old one.
 */
#include "Engine/Render/Sprite.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <boost/json.hpp>

#include "Engine/Log.h"

#ifndef PELKO_DEFAULT_ART_DIR
#define PELKO_DEFAULT_ART_DIR "art"
#endif

namespace engine {
namespace {

namespace json = boost::json;

struct AtlasState {
  std::unique_ptr<SpriteAtlas> main;
  // Set once loading was attempted or an atlas was put in place, so a null main with tried set
  // means "do not load".
  bool tried = false;
  std::optional<std::string> root;
};

AtlasState& State() {
  static AtlasState state;
  return state;
}

// Boost.JSON stores 8 as an integer and 8.5 as a double, so each numeric kind has to be checked;
// other kinds give the fallback.
float Number(const json::value& v, float fallback) {
  if (v.is_double()) return static_cast<float>(v.get_double());
  if (v.is_int64()) return static_cast<float>(v.get_int64());
  if (v.is_uint64()) return static_cast<float>(v.get_uint64());
  return fallback;
}

float Member(const json::object& o, std::string_view key, float fallback) {
  const json::value* v = o.if_contains(key);
  return v ? Number(*v, fallback) : fallback;
}

std::string DefaultArtRoot() {
  namespace fs = std::filesystem;
  std::error_code ec;
  // /proc/self/exe is a Linux link to the running program. Where it cannot be read, the built-in
  // folder is used.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    fs::path beside = exe.parent_path() / "art";
    // Tests for the description itself, so an unrelated folder named "art" is not picked.
    if (fs::is_regular_file(beside / "atlas.json", ec)) return beside.string();
  }
  return PELKO_DEFAULT_ART_DIR;
}

}  // namespace

std::unique_ptr<SpriteAtlas> SpriteAtlas::Load(const std::string& descriptionPath, std::string* error) {
  std::ifstream in(descriptionPath, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read " + descriptionPath;
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), std::filesystem::path(descriptionPath).parent_path().string(), error);
}

// All or nothing: the first failure returns null and drops the half-built atlas. Sprites must be
// read before sheets, because clip frames are looked up among them.
std::unique_ptr<SpriteAtlas> SpriteAtlas::Parse(std::string_view description, const std::string& folder,
                                                std::string* error) {
  auto fail = [&](std::string why) -> std::unique_ptr<SpriteAtlas> {
    if (error) *error = "atlas description: " + why;
    return nullptr;
  };
  json::error_code ec;
  json::value root = json::parse(description, ec);
  if (ec || !root.is_object()) return fail("not a JSON object");
  const json::object& top = root.get_object();
  const json::value* textureName = top.if_contains("texture");
  if (!textureName || !textureName->is_string()) return fail("no texture");
  const int width = static_cast<int>(Member(top, "width", 0));
  const int height = static_cast<int>(Member(top, "height", 0));
  if (width <= 0 || height <= 0) return fail("no texture size");

  auto atlas = std::make_unique<SpriteAtlas>();
  const std::string file(textureName->get_string());
  // The PNG is not opened here, so a missing or wrongly sized image does not make Parse fail; it
  // shows when the pixels are first needed.
  atlas->texture_ = Texture::FromPngFile(file, (std::filesystem::path(folder) / file).string(), width, height);

  const json::value* sprites = top.if_contains("sprites");
  if (!sprites || !sprites->is_object()) return fail("no sprites");
  for (const auto& [key, value] : sprites->get_object()) {
    if (!value.is_object()) return fail("sprite " + std::string(key) + " is not an object");
    const json::object& s = value.get_object();
    auto sprite = std::make_unique<Sprite>();
    sprite->name = std::string(key);
    sprite->texture = atlas->texture_.get();
    sprite->rect = {static_cast<int>(Member(s, "x", 0)), static_cast<int>(Member(s, "y", 0)),
                    static_cast<int>(Member(s, "w", 0)), static_cast<int>(Member(s, "h", 0))};
    // A missing "w" or "h" reads as 0 and is rejected here too. In a texture 64 wide, x = 60 with
    // w = 8 ends at 68 and fails, while w = 4 ends at 64 and passes.
    if (sprite->rect.width <= 0 || sprite->rect.height <= 0 || sprite->rect.x < 0 || sprite->rect.y < 0 ||
        sprite->rect.x + sprite->rect.width > width || sprite->rect.y + sprite->rect.height > height)
      return fail("sprite " + sprite->name + " lies outside the texture");
    // A pivot or border of the wrong shape is not an error; the sprite keeps its default.
    if (const json::value* p = s.if_contains("pivot"); p && p->is_array() && p->get_array().size() == 2)
      sprite->pivot = {Number(p->get_array()[0], 0.5f), Number(p->get_array()[1], 0.5f)};
    if (const json::value* b = s.if_contains("border"); b && b->is_array() && b->get_array().size() == 4) {
      const auto& a = b->get_array();
      sprite->border = {Number(a[0], 0), Number(a[1], 0), Number(a[2], 0), Number(a[3], 0)};
    }
    // The lower bound keeps worldSize from dividing by zero.
    sprite->pixelsPerUnit = std::max(Member(s, "ppu", 100.f), 1e-3f);
    atlas->sprites_.emplace(sprite->name, std::move(sprite));
  }

  // Sheets are optional, unlike sprites. Once present, a clip with an unknown frame key fails the
  // whole atlas, but an empty frame list is accepted.
  if (const json::value* sheets = top.if_contains("sheets"); sheets && sheets->is_object()) {
    for (const auto& [sheetKey, sheetValue] : sheets->get_object()) {
      if (!sheetValue.is_object()) return fail("sheet " + std::string(sheetKey) + " is not an object");
      const json::object& sheet = sheetValue.get_object();
      const float fps = Member(sheet, "fps", 8.f);
      const json::value* clips = sheet.if_contains("clips");
      if (!clips || !clips->is_object()) return fail("sheet " + std::string(sheetKey) + " has no clips");
      auto& target = atlas->sheets_[std::string(sheetKey)];
      for (const auto& [clipKey, frames] : clips->get_object()) {
        SpriteClip clip;
        clip.name = std::string(clipKey);
        clip.fps = fps;
        if (!frames.is_array()) return fail("clip " + clip.name + " has no frames");
        for (const auto& frame : frames.get_array()) {
          SpriteRef found = frame.is_string() ? atlas->Find(frame.get_string()) : nullptr;
          if (!found) return fail("clip " + std::string(sheetKey) + "/" + clip.name + " names a missing frame");
          clip.frames.push_back(found);
        }
        target.emplace(clip.name, std::move(clip));
      }
    }
  }
  // Stays null when the atlas has no such sprite, so users of white() must handle that.
  atlas->white_ = atlas->Find("ui/white");
  return atlas;
}

std::unique_ptr<SpriteAtlas> SpriteAtlas::Make(std::shared_ptr<Texture> texture, std::vector<Sprite> sprites) {
  auto atlas = std::make_unique<SpriteAtlas>();
  atlas->texture_ = std::move(texture);
  for (Sprite& s : sprites) {
    auto sprite = std::make_unique<Sprite>(std::move(s));
    sprite->texture = atlas->texture_.get();
    // With duplicate names the later sprite replaces the earlier one.
    atlas->sprites_[sprite->name] = std::move(sprite);
  }
  atlas->white_ = atlas->Find("ui/white");
  return atlas;
}

SpriteRef SpriteAtlas::Find(std::string_view key) const {
  auto it = sprites_.find(key);
  return it == sprites_.end() ? nullptr : it->second.get();
}

const SpriteClip* SpriteAtlas::FindClip(std::string_view sheet, std::string_view clip) const {
  auto s = sheets_.find(sheet);
  if (s == sheets_.end()) return nullptr;
  auto c = s->second.find(clip);
  return c == s->second.end() ? nullptr : &c->second;
}

bool SpriteAtlas::HasSheet(std::string_view sheet) const { return sheets_.find(sheet) != sheets_.end(); }

std::vector<std::string> SpriteAtlas::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(sprites_.size());
  for (const auto& [key, sprite] : sprites_) keys.push_back(key);
  return keys;
}

SpriteAtlas* SpriteAtlas::Main() {
  auto& s = State();
  if (!s.main && !s.tried) {
    // Set before loading, so a failed load is logged once and not repeated on every call.
    s.tried = true;
    std::string error;
    s.main = Load((std::filesystem::path(ArtRoot()) / "atlas.json").string(), &error);
    if (!s.main) Log::Error("the game's art did not load: " + error);
  }
  return s.main.get();
}

void SpriteAtlas::SetMain(std::unique_ptr<SpriteAtlas> atlas) {
  State().main = std::move(atlas);
  // Marks even a null atlas as final: after SetMain(nullptr), Main returns null instead of reading
  // the art folder.
  State().tried = true;
}

const std::string& SpriteAtlas::ArtRoot() {
  auto& s = State();
  if (!s.root) s.root = DefaultArtRoot();
  return *s.root;
}

void SpriteAtlas::SetArtRoot(std::string folder) {
  auto& s = State();
  s.root = std::move(folder);
  // Drops the atlas and clears tried, so the next Main() loads from the new folder, even after an
  // earlier failure.
  s.main.reset();
  s.tried = false;
}

SpriteRef SpriteAtlas::Get(std::string_view key) {
  SpriteAtlas* atlas = Main();
  return atlas ? atlas->Find(key) : nullptr;
}

}  // namespace engine
