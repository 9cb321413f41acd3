// artgen: draws the game's art and sound from code.
//
//   artgen --config data/Configs --manifest data/art/manifest.json
//          --font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf --out build/art [--loose]
//
// Writes atlas.png and atlas.json (key -> rect, pivot, border, pixels per
// unit; sheets -> clip frames), sfx/*.wav and music/*.wav. Two runs give the
// same bytes. --loose also writes one PNG per picture under loose/ for review.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <boost/json.hpp>
#include <stb_image_write.h>

#include "Canvas.h"
#include "Figures.h"
#include "Pictures.h"
#include "Sound.h"

namespace fs = std::filesystem;
namespace json = boost::json;
using namespace artgen;

namespace {

// At 80 pixels per unit a 128-pixel cell is 1.6 units across and a 256-pixel one 3.2, so a larger
// cell means a larger figure in the world, not a finer one.
constexpr float kUnitPpu = 80.f;
constexpr float kUiPpu = 100.f;
// The width is fixed and only the height grows with the pictures. With the gap on both sides, a
// picture can be at most 4092 pixels wide to fit on a shelf.
constexpr int kAtlasWidth = 4096;
constexpr int kPadding = 2;

// One picture on its way to the atlas. Build draws it and may change the pivot, border and scale;
// Pack then sets x and y, which mean nothing before that.
struct Picture {
  std::string key;
  Canvas canvas;
  // A fraction of the canvas size, not pixels: 0.5, 0.5 is the centre.
  glm::vec2 pivot{0.5f, 0.5f};
  // All zero means no border, and the description then leaves the field out.
  glm::vec4 border{0.f};
  float ppu = kUiPpu;
  int x = 0, y = 0;
};

// An animated thing: its playing speed and its clips, each a clip name with the picture keys of
// its frames in playing order. It holds keys only; the pixels stay in Art::pictures.
struct Sheet {
  std::string key;
  float fps;
  std::vector<std::pair<std::string, std::vector<std::string>>> clips;
};

// Everything that Build makes. Pictures and aliases share one name space, kept in keys, so a name
// in the written sprites table leads to exactly one rectangle.
struct Art {
  std::vector<Picture> pictures;
  std::map<std::string, std::string> aliases;  // key -> picture key
  std::vector<Sheet> sheets;
  std::set<std::string> keys;

  // Throws on a name already taken, by a picture or by an alias. The returned reference points
  // into the vector and the next Add may move the vector's contents, so finish with one picture
  // before adding another.
  Picture& Add(const std::string& key, int w, int h) {
    if (!keys.insert(key).second) throw std::runtime_error("two pictures named " + key);
    pictures.push_back({key, Canvas(w, h)});
    return pictures.back();
  }
  // Unlike Add, a taken name is skipped in silence and the first owner keeps it. The target must
  // be the key of a picture, not of another alias: WriteDescription looks it up among the pictures
  // alone and throws when it is not there.
  void Alias(const std::string& key, const std::string& target) {
    if (keys.insert(key).second) aliases[key] = target;
  }
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

json::value ReadJson(const fs::path& path) { return json::parse(ReadFile(path)); }

// Reads a colour such as "#ff8000": the first character is dropped whatever it is, and the rest is
// read as hexadecimal, giving 0xff8000. A missing key or a value that is not a string gives the
// fallback.
uint32_t HexOf(const json::object& o, const char* key, uint32_t fallback) {
  const json::value* v = o.if_contains(key);
  if (!v || !v->is_string()) return fallback;
  return static_cast<uint32_t>(std::stoul(std::string(v->get_string()).substr(1), nullptr, 16));
}

// The size is required, as an array of width and height; a missing "size" throws and ends the run.
glm::ivec2 SizeOf(const json::object& o) {
  const auto& a = o.at("size").as_array();
  return {static_cast<int>(a[0].to_number<int64_t>()), static_cast<int>(a[1].to_number<int64_t>())};
}

// Figures: four clips of four frames each.
void AddSheet(Art& art, const std::string& key, int cell, glm::vec2 pivot, float ppu,
              const std::function<void(Canvas&, Pose)>& draw) {
  const std::pair<const char*, Clip> clips[] = {
      {"idle", Clip::Idle}, {"run", Clip::Run}, {"attack", Clip::Attack}, {"die", Clip::Die}};
  // Four frames at 8 frames a second make each clip last half a second.
  Sheet sheet{key, 8.f, {}};
  for (const auto& [name, clip] : clips) {
    std::vector<std::string> frames;
    for (int f = 0; f < 4; ++f) {
      const std::string frameKey = key + "/" + name + "/" + std::to_string(f);
      // The reference is used up within this pass, before the next Add can move the picture.
      Picture& p = art.Add(frameKey, cell, cell);
      p.pivot = pivot;
      p.ppu = ppu;
      // The phase goes 0, 0.25, 0.5, 0.75 and stops short of 1, so a looping clip does not show
      // its first pose twice in a row.
      draw(p.canvas, {clip, f / 4.f});
      frames.push_back(frameKey);
    }
    sheet.clips.emplace_back(name, frames);
  }
  // The bare key also works as a still picture, the first idle frame, while the sheet of the same
  // key gives the animation.
  art.Alias(key, key + "/idle/0");
  art.sheets.push_back(std::move(sheet));
}

// Every key of the configuration that names a resource amount.
void CollectResources(const json::value& v, std::set<std::string>& out) {
  // Walks the whole tree. A matching key counts only when its value is a number, but the walk goes
  // on below every key: {"M_A": 5, "drop": {"Gold": 10}} yields M_A and Gold, and {"Gold": {"Exp":
  // 1}} yields only Exp.
  if (v.is_object()) {
    for (const auto& [k, child] : v.get_object()) {
      const std::string key(k);
      if ((key == "Gold" || key == "Gem" || key == "TheLuc" || key == "Exp" || key.rfind("M_", 0) == 0) &&
          child.is_number())
        out.insert(key);
      CollectResources(child, out);
    }
  } else if (v.is_array()) {
    for (const auto& child : v.get_array()) CollectResources(child, out);
  }
}

// Fills art from the configuration first and the manifest after it. The order in which pictures
// are added does not reach the layout, since Pack sorts them, but it does decide which of two
// aliases with the same name wins.
void Build(Art& art, const fs::path& config, const json::object& manifest) {
  // Units: heroes as cats, the rest as zombies; bosses in cells twice as large.
  const json::object units = ReadJson(config / "UnitStats.json").as_object();
  const json::object zomdex = ReadJson(config / "ZomDex.json").as_object();
  // A unit is a boss when its kind in the ZomDex is 2 or its name starts with "Boss"; either is
  // enough.
  std::set<std::string> bosses;
  for (const auto& [name, kind] : zomdex.at("zomCodeNames").as_object())
    if (kind.to_number<int64_t>() == 2) bosses.insert(std::string(name));
  for (const auto& [k, v] : units) {
    const std::string id(k);
    if (id.rfind("Hero", 0) == 0) {
      // The lambda captures id by reference, which holds because AddSheet draws all its frames
      // before it returns and does not keep the function.
      AddSheet(art, "unit/" + id, 128, {0.5f, 0.06f}, kUnitPpu, [&](Canvas& c, Pose p) { DrawCat(c, id, p); });
    } else {
      const bool boss = bosses.count(id) || id.rfind("Boss", 0) == 0;
      AddSheet(art, "unit/" + id, boss ? 256 : 128, {0.5f, 0.05f}, kUnitPpu,
               [&](Canvas& c, Pose p) { DrawZombie(c, id, p, boss); });
    }
  }
  // These aliases name the idle frame itself and not "unit/X", which is an alias too and so no
  // valid target. Each hero and ZomDex name therefore needs an entry of its own in UnitStats.json,
  // or writing the description throws.
  const json::value heroes = ReadJson(config / "Heroes.json");
  for (const auto& [k, v] : heroes.as_object()) art.Alias("hero/" + std::string(k), "unit/" + std::string(k) + "/idle/0");
  for (const auto& [k, v] : zomdex.at("zomCodeNames").as_object()) art.Alias("zomdex/" + std::string(k), "unit/" + std::string(k) + "/idle/0");
  for (const auto& [k, v] : zomdex.at("realCodename").as_object()) art.Alias("zomdex/" + std::string(k), "unit/" + std::string(k) + "/idle/0");

  const json::value pets = ReadJson(config / "Pets.json");
  for (const auto& [k, v] : pets.as_object()) {
    const std::string id(k);
    AddSheet(art, "pet/" + id, 96, {0.5f, 0.06f}, kUnitPpu, [&](Canvas& c, Pose p) { DrawPet(c, id, p); });
  }
  const json::value items = ReadJson(config / "Items.json");
  for (const auto& [k, v] : items.as_object()) {
    const std::string id(k);
    DrawItem(art.Add("item/" + id, 96, 96).canvas, id);
    // Items of this kind are drawn twice: once as the icon in the bag under "item/", once as held
    // under "weapon/", with another scale and pivot. At 80 * 1.2 = 96 pixels per unit the 96-pixel
    // canvas is one unit wide.
    if (v.as_object().at("Loai").to_number<int64_t>() == 0) {
      Picture& w = art.Add("weapon/" + id, 96, 96);
      w.ppu = kUnitPpu * 1.2f;
      w.pivot = {0.3f, 0.3f};  // the grip
      DrawItem(w.canvas, id);
    }
    if (v.as_object().at("Loai").to_number<int64_t>() == 2) {
      // The hat as worn, at the figures' scale, its pivot on the top of the head.
      Picture& hat = art.Add("headgear/" + id, 88, 64);
      hat.ppu = kUnitPpu;
      // kHatRim is in pixels and 64 is the height of this canvas, so the two must change together.
      hat.pivot = {0.5f, kHatRim / 64.f};
      DrawHeadgear(hat.canvas, id);
    }
  }
  const json::value skills = ReadJson(config / "HeroSkills.json");
  for (const auto& [k, v] : skills.as_object())
    if (std::string(k).rfind("Skill", 0) == 0) DrawSkill(art.Add("skill/" + std::string(k), 96, 96).canvas, std::string(k));
  // Several buffs can share a type. The set keeps one of each, because a second Add of the same
  // key would throw.
  std::set<std::string> kinds;
  const json::value game = ReadJson(config / "GameConfig.json");
  for (const auto& b : game.as_object().at("Buffs").as_array())
    kinds.insert(std::string(b.as_object().at("Type").as_string()));
  for (const auto& kind : kinds) DrawPowerUp(art.Add("powerup/" + kind, 96, 96).canvas, kind);

  // The names come from three places, the manifest, the configuration files and the levels, and
  // overlap freely; the set merges them. It also sorts them, as a directory is listed in no fixed
  // order.
  std::set<std::string> resources;
  for (const auto& r : manifest.at("resources").as_array()) resources.insert(std::string(r.as_string()));
  std::set<std::string> maps;
  for (const auto& entry : fs::directory_iterator(config)) {
    if (entry.path().extension() == ".json") CollectResources(ReadJson(entry.path()), resources);
  }
  // The loop above does not go into subfolders, so the levels are read here. There is no test of
  // the extension: whatever lies in Levels must parse as JSON.
  for (const auto& entry : fs::directory_iterator(config / "Levels")) {
    const json::value level = ReadJson(entry.path());
    CollectResources(level, resources);
    if (const auto* env = level.as_object().if_contains("mapEnv")) maps.insert(std::string(env->as_string()));
  }
  for (const auto& r : resources) DrawResource(art.Add("res/" + r, 96, 96).canvas, r);
  for (const auto& m : maps) {
    Picture& p = art.Add("map/" + m, 256, 256);
    p.ppu = kUnitPpu;
    DrawGround(p.canvas, m);
  }

  for (const auto& u : manifest.at("ui").as_array()) {
    const json::object& o = u.as_object();
    const glm::ivec2 size = SizeOf(o);
    Picture& p = art.Add(std::string(o.at("key").as_string()), size.x, size.y);
    // The border is optional, but when given it needs four numbers.
    if (const auto* b = o.if_contains("border")) {
      const auto& a = b->as_array();
      p.border = {a[0].to_number<double>(), a[1].to_number<double>(), a[2].to_number<double>(), a[3].to_number<double>()};
    }
    DrawUi(p.canvas, std::string(o.at("kind").as_string()), HexOf(o, "fill", 0xffffff), HexOf(o, "edge", 0x000000));
  }
  for (const auto& u : manifest.at("icons").as_array()) {
    const json::object& o = u.as_object();
    Picture& p = art.Add(std::string(o.at("key").as_string()), 96, 96);
    DrawUi(p.canvas, "icon", HexOf(o, "fill", 0x888888), 0);
    p.canvas.Text(std::string(o.at("symbol").as_string()), {48, 46}, 44, Hex(0xffffff), 2.5f, Hex(0x1e1a24));
  }
  for (const auto& t : manifest.at("things").as_array()) {
    const json::object& o = t.as_object();
    const glm::ivec2 size = SizeOf(o);
    const std::string key(o.at("key").as_string());
    Picture& p = art.Add(key, size.x, size.y);
    p.ppu = kUnitPpu;
    // Still things use the same drawing function as the animated ones below, held at phase 0.
    DrawThing(p.canvas, key, 0);
  }
  for (const auto& t : manifest.at("animated").as_array()) {
    const json::object& o = t.as_object();
    const glm::ivec2 size = SizeOf(o);
    const std::string key(o.at("key").as_string());
    // At least one frame is needed, since the alias below takes the first frame's key.
    const int frames = static_cast<int>(o.at("frames").to_number<int64_t>());
    Sheet sheet{key, static_cast<float>(o.at("fps").to_number<double>()), {}};
    std::vector<std::string> names;
    for (int f = 0; f < frames; ++f) {
      const std::string frameKey = key + "/play/" + std::to_string(f);
      Picture& p = art.Add(frameKey, size.x, size.y);
      p.ppu = kUnitPpu;
      // Here the phase runs the whole way from 0 to 1, for things that play through: five frames
      // give 0, 0.25, 0.5, 0.75 and 1. A single frame gets 0, which also avoids dividing by zero.
      DrawThing(p.canvas, key, frames > 1 ? static_cast<float>(f) / (frames - 1) : 0.f);
      names.push_back(frameKey);
    }
    sheet.clips.emplace_back("play", names);
    art.Alias(key, names.front());
    art.sheets.push_back(std::move(sheet));
  }
  for (const auto& t : manifest.at("texts").as_array()) {
    const json::object& o = t.as_object();
    const float height = static_cast<float>(o.at("height").to_number<double>());
    // The canvas is sized by a guess of 0.75 of the height per character plus one to spare: four
    // letters at height 40 give 150 by 56 pixels. size() counts bytes, so letters outside ASCII
    // only make it wider.
    const std::string text(o.at("text").as_string());
    // Wide enough for the text; trimmed by the packer's rectangle only.
    const int w = static_cast<int>(height * 0.75f * (text.size() + 1)), h = static_cast<int>(height * 1.4f);
    Picture& p = art.Add(std::string(o.at("key").as_string()), w, h);
    p.canvas.Text(text, {w / 2.f, h / 2.f}, height, Hex(HexOf(o, "fill", 0xffffff)), height / 16, Hex(HexOf(o, "edge", 0)));
  }
}

// Shelf packing, tallest first (then by key), so the layout is stable.
int Pack(std::vector<Picture>& pictures) {
  // Sorts pointers, so the vector keeps its own order and x and y are written straight into its
  // pictures. The vector must not grow while they are in use.
  std::vector<Picture*> order;
  for (auto& p : pictures) order.push_back(&p);
  std::sort(order.begin(), order.end(), [](const Picture* a, const Picture* b) {
    // Keys are unique, so the tie-break leaves no two pictures equal and std::sort, which is not
    // stable, still gives one possible order.
    if (a->canvas.height() != b->canvas.height()) return a->canvas.height() > b->canvas.height();
    return a->key < b->key;
  });
  int x = kPadding, y = kPadding, shelf = 0;
  for (Picture* p : order) {
    // The gap on the right counts too: pictures 128 wide start at 2, 132, 262 and so on, and 31 of
    // them fill a shelf before the next one starts a new row.
    if (x + p->canvas.width() + kPadding > kAtlasWidth) {
      x = kPadding;
      y += shelf + kPadding;
      shelf = 0;
    }
    p->x = x;
    p->y = y;
    x += p->canvas.width() + kPadding;
    shelf = std::max(shelf, p->canvas.height());
  }
  // Rounds the height up to a multiple of 4: 1001 becomes 1004 and 1000 stays. With no pictures at
  // all the result is 4, not 0.
  return (y + shelf + kPadding + 3) / 4 * 4;
}

// Four significant digits hide the float's rounding, so 0.06f is written as 0.06 and not as
// 0.05999999866.
std::string Number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4g", v);
  return buf;
}

// Has to run after Pack, as it writes x and y. Maps and a sorted sheet list put the entries in key
// order, whatever order Build added them in.
void WriteDescription(const Art& art, int height, const fs::path& path) {
  std::map<std::string, const Picture*> byKey;
  for (const auto& p : art.pictures) byKey[p.key] = &p;
  std::ostringstream o;
  o << "{\n  \"texture\": \"atlas.png\",\n  \"width\": " << kAtlasWidth << ",\n  \"height\": " << height
    << ",\n  \"sprites\": {";
  std::map<std::string, const Picture*> all = byKey;
  // An alias becomes a full entry with its target's rectangle, pivot and scale, so a reader of the
  // file need not know about aliases.
  for (const auto& [key, target] : art.aliases) all[key] = byKey.at(target);
  bool first = true;
  for (const auto& [key, p] : all) {
    o << (first ? "\n" : ",\n") << "    \"" << key << "\": {\"x\": " << p->x << ", \"y\": " << p->y
      << ", \"w\": " << p->canvas.width() << ", \"h\": " << p->canvas.height() << ", \"pivot\": [" << Number(p->pivot.x)
      << ", " << Number(p->pivot.y) << "], \"ppu\": " << Number(p->ppu);
    if (p->border != glm::vec4(0.f))
      o << ", \"border\": [" << p->border.x << ", " << p->border.y << ", " << p->border.z << ", " << p->border.w << "]";
    o << "}";
    first = false;
  }
  o << "\n  },\n  \"sheets\": {";
  std::vector<const Sheet*> sheets;
  for (const auto& s : art.sheets) sheets.push_back(&s);
  std::sort(sheets.begin(), sheets.end(), [](const Sheet* a, const Sheet* b) { return a->key < b->key; });
  first = true;
  for (const Sheet* s : sheets) {
    o << (first ? "\n" : ",\n") << "    \"" << s->key << "\": {\"fps\": " << Number(s->fps) << ", \"clips\": {";
    for (size_t c = 0; c < s->clips.size(); ++c) {
      o << (c ? ", " : "") << "\"" << s->clips[c].first << "\": [";
      for (size_t f = 0; f < s->clips[c].second.size(); ++f) o << (f ? ", " : "") << "\"" << s->clips[c].second[f] << "\"";
      o << "]";
    }
    o << "}}";
    first = false;
  }
  o << "\n  }\n}\n";
  std::ofstream(path, std::ios::binary) << o.str();
}

}  // namespace

// Returns 2 for a bad command line, 1 when reading, drawing or writing throws, and 0 when all is
// done.
int main(int argc, char** argv) {
  fs::path config = "data/Configs", manifestPath = "data/art/manifest.json", out = "art";
  std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  bool loose = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the next argument and moves i past it, so the loop does not read the value as an
    // option.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::runtime_error(a + " needs a value");
      return argv[++i];
    };
    try {
      if (a == "--config") config = value();
      else if (a == "--manifest") manifestPath = value();
      else if (a == "--out") out = value();
      else if (a == "--font") font = value();
      else if (a == "--loose") loose = true;
      else throw std::runtime_error("unknown option " + a);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "artgen: %s\n", e.what());
      return 2;
    }
  }
  try {
    std::string error;
    // The font comes first because Build already draws text, for the icons and the texts of the
    // manifest.
    if (!Canvas::LoadFont(font, &error)) throw std::runtime_error(error);
    const json::object manifest = ReadJson(manifestPath).as_object();
    Art art;
    Build(art, config, manifest);
    const int height = Pack(art.pictures);
    Canvas atlas(kAtlasWidth, height);
    for (auto& p : art.pictures) {
      // Done on the picture itself and not on the atlas, so the loose files written later hold the
      // same pixels.
      p.canvas.BleedEdges();
      atlas.Blit(p.canvas, p.x, p.y);
    }
    // Also creates the output folder itself, which must exist before atlas.png is written.
    fs::create_directories(out / "sfx");
    fs::create_directories(out / "music");
    // A global of the library, read by each PNG written after this, the loose ones included.
    stbi_write_png_compression_level = 6;
    if (!stbi_write_png((out / "atlas.png").string().c_str(), kAtlasWidth, height, 4, atlas.pixels().data(), kAtlasWidth * 4))
      throw std::runtime_error("cannot write the atlas");
    WriteDescription(art, height, out / "atlas.json");
    if (loose) {
      fs::create_directories(out / "loose");
      for (const auto& p : art.pictures) {
        // Keys hold slashes, which would name folders here: "unit/A/idle/0" becomes
        // unit_A_idle_0.png.
        std::string name = p.key;
        std::replace(name.begin(), name.end(), '/', '_');
        stbi_write_png((out / "loose" / (name + ".png")).string().c_str(), p.canvas.width(), p.canvas.height(), 4,
                       p.canvas.pixels().data(), p.canvas.width() * 4);
      }
    }
    // The manifest chooses which sounds are made; a name that WriteEffect does not know stops the
    // run, with the atlas already written.
    for (const auto& s : manifest.at("sounds").as_array())
      if (!WriteEffect(std::string(s.as_string()), (out / "sfx" / (std::string(s.as_string()) + ".wav")).string()))
        throw std::runtime_error("cannot make the sound " + std::string(s.as_string()));
    for (const auto& s : manifest.at("music").as_array())
      if (!WriteMusic(std::string(s.as_string()), (out / "music" / (std::string(s.as_string()) + ".wav")).string()))
        throw std::runtime_error("cannot make the music " + std::string(s.as_string()));
    // The second count is the larger one, as it includes the aliases.
    std::printf("artgen: %zu pictures, %zu names, atlas %dx%d in %s\n", art.pictures.size(), art.keys.size(),
                kAtlasWidth, height, out.string().c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "artgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
