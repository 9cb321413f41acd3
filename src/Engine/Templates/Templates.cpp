/*
 * Keeps named object templates and builds game objects from them. Register stores a builder under
 * a path; Instantiate makes an inactive root, runs the builder on it with the template's parameter
 * row and only then activates it. Builders may instantiate further templates or change the
 * registry, so a stack of running builds serves to detect recursion, to name the template in
 * reports and to decide how long replaced templates live. Problems are logged, or collected while
 * CheckAll runs. The registry and the check state are shared by all calls, without locking.
 */
#include "Engine/Templates/Templates.h"

#include <algorithm>
#include <exception>
#include <map>
#include <memory>

#include "Engine/Application.h"
#include "Engine/Log.h"
#include "Engine/Runtime.h"

namespace engine {
namespace {

// Both maps use a transparent comparison, so a string_view can be looked up without making a
// string.
struct Registry {
  std::map<std::string, TemplatePtr, std::less<>> templates;
  // Templates replaced or forgotten while a build runs: kept until it ends,
  // as the build may be one of theirs.
  std::vector<TemplatePtr> retired;
  std::map<std::string, std::unique_ptr<boost::json::object>, std::less<>> files;  // parsed rows, by file
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// The builds in progress, innermost last; a strict check collects problems
// instead of logging them.
struct BuildFrame {
  // Not owned: the registry, its retired list or the caller keeps the template alive during the
  // build.
  const Template* source;
};
struct CheckState {
  bool strict = false;
  std::vector<std::string> problems;
  std::vector<BuildFrame> stack;
};

CheckState& Check() {
  static CheckState state;
  return state;
}

const boost::json::object& EmptyRow() {
  static const boost::json::object empty;
  return empty;
}

// The rows of a parameter file, read once; null when it cannot be read.
const boost::json::object* Rows(const std::string& file) {
  Registry& r = TheRegistry();
  auto at = r.files.find(file);
  if (at == r.files.end()) {
    std::unique_ptr<boost::json::object> rows;
    if (auto text = Resources::LoadText(file)) {
      boost::system::error_code ec;
      boost::json::value parsed = boost::json::parse(*text, ec);
      if (!ec && parsed.is_object())
        rows = std::make_unique<boost::json::object>(std::move(parsed.as_object()));
      else
        Log::Error("template parameters " + file + " are not a JSON object of rows");
    }
    // A failed read is stored as null too, so a bad file is reported once and not read again until
    // Clear() empties the cache.
    at = r.files.emplace(file, std::move(rows)).first;
  }
  return at->second.get();
}

void Report(const std::string& line) {
  CheckState& c = Check();
  if (c.strict)
    c.problems.push_back(line);
  else
    Log::Warning("template " + line);
}

std::string Describe(std::string_view kind, std::string_view key) {
  return "missing " + std::string(kind) + " '" + std::string(key) + "'";
}

TemplateBuilder FillingRoot(RootBuilder fill) {
  // An empty function stays empty instead of being wrapped, so that Instantiate's test for a
  // builder still skips it.
  if (!fill) return {};
  return [fill = std::move(fill)](TemplateBuild& b) { fill(b.root()); };
}

// Keeps a template that leaves the registry alive while a build runs.
void Retire(TemplatePtr t) {
  // With no build running the template is simply released when t goes out of scope.
  if (t && !Check().stack.empty()) TheRegistry().retired.push_back(std::move(t));
}

}  // namespace

TemplatePtr Templates::Make(std::string path, TemplateBuilder builder, std::string paramsFile) {
  return std::make_shared<const Template>(Template{std::move(path), std::move(builder), std::move(paramsFile)});
}

TemplatePtr Templates::Make(std::string path, RootBuilder builder) {
  return Make(std::move(path), FillingRoot(std::move(builder)));
}

void Templates::Register(std::string path, TemplateBuilder builder, std::string paramsFile) {
  // The path is copied here because it is still needed as the key below.
  TemplatePtr t = Make(path, std::move(builder), std::move(paramsFile));
  Register(std::move(path), std::move(t));
}

void Templates::Register(std::string path, TemplatePtr t) {
  auto& all = TheRegistry().templates;
  auto at = all.find(path);
  if (at == all.end()) {
    all.emplace(std::move(path), std::move(t));
  } else {
    // Retired before the slot is overwritten, which could otherwise free the builder that is
    // calling this.
    Retire(std::move(at->second));
    at->second = std::move(t);
  }
}

void Templates::Register(std::string path, RootBuilder builder) {
  Register(std::move(path), FillingRoot(std::move(builder)));
}

void Templates::RegisterDefault(std::string path, TemplateBuilder builder, std::string paramsFile) {
  // An existing registration wins, so defaults can be registered after the templates that override
  // them.
  if (!Find(path)) Register(std::move(path), std::move(builder), std::move(paramsFile));
}

void Templates::RegisterDefault(std::string path, RootBuilder builder) {
  if (!Find(path)) Register(std::move(path), std::move(builder));
}

// The pointer is borrowed and can dangle once the template is replaced or cleared; Get shares
// ownership for callers that keep it longer.
const Template* Templates::Find(std::string_view path) {
  auto& all = TheRegistry().templates;
  auto at = all.find(path);
  return at == all.end() ? nullptr : at->second.get();
}

TemplatePtr Templates::Get(std::string_view path) {
  auto& all = TheRegistry().templates;
  auto at = all.find(path);
  return at == all.end() ? nullptr : at->second;
}

std::vector<std::string> Templates::Paths() {
  std::vector<std::string> paths;
  for (const auto& [path, t] : TheRegistry().templates) paths.push_back(path);
  return paths;
}

void Templates::Clear() {
  Registry& r = TheRegistry();
  for (auto& [path, t] : r.templates) Retire(std::move(t));
  r.templates.clear();
  // The parameter files are read afresh after this; clearing by prefix keeps them cached.
  r.files.clear();
}

void Templates::Clear(std::string_view prefix) {
  auto& all = TheRegistry().templates;
  // The map is sorted, so the paths with the prefix stand together: the walk starts at the first
  // and ends at the first mismatch.
  for (auto at = all.lower_bound(prefix); at != all.end() && at->first.starts_with(prefix);) {
    Retire(std::move(at->second));
    at = all.erase(at);
  }
}

void Templates::ReportMissing(std::string_view kind, std::string_view key) {
  CheckState& c = Check();
  // Blames the innermost running build.
  const std::string where = c.stack.empty() ? std::string("(no template)") : c.stack.back().source->path;
  Report(where + ": " + Describe(kind, key));
}

std::vector<std::string> Templates::CheckAll() {
  CheckState& c = Check();
  const bool wasStrict = c.strict;
  std::vector<std::string> before;
  // Problems collected so far are set aside and put back at the end, so the result holds only this
  // run's.
  before.swap(c.problems);
  c.strict = true;
  {
    Runtime scratch;  // headless, apart from the game's objects
    // Paths gives a copy, so builders may register or clear templates during the loop.
    for (const std::string& path : Paths()) {
      // Holds a share, as the builder may remove its own template.
      const TemplatePtr t = Get(path);
      if (!t) continue;  // forgotten by an earlier build
      // Built inactive, so the check runs the builder without activating the finished root.
      if (GameObject* instance = engine::Instantiate(*t, nullptr, false)) GameObject::Destroy(instance);
      scratch.Step(0);
    }
  }
  // Restored only after the scratch runtime is gone, so problems reported during its teardown are
  // collected too.
  c.strict = wasStrict;
  std::vector<std::string> problems;
  problems.swap(c.problems);
  c.problems = std::move(before);
  return problems;
}

GameObject* Instantiate(const Template& source, GameObject* parent, bool active) {
  CheckState& c = Check();
  // A template that (through its children) builds itself would never end.
  for (const BuildFrame& f : c.stack)
    if (f.source == &source) {
      // Templates are compared by address. If A builds B and B builds A again, the inner A gives
      // null and B's builder carries on without it.
      Report(source.path + ": builds itself");
      return nullptr;
    }
  const boost::json::object* row = &EmptyRow();
  bool rowMissing = false;
  if (!source.paramsFile.empty()) {
    const boost::json::object* rows = Rows(source.paramsFile);
    // The row's key in the file is the template's full path.
    const boost::json::value* found = rows ? rows->if_contains(source.path) : nullptr;
    if (found && found->is_object())
      row = &found->as_object();
    else
      rowMissing = true;
  }
  // The object is named after the last part of the path: "ui/Card" gives "Card". Without a slash,
  // npos + 1 wraps to 0 and the whole path is used.
  GameObject* root = GameObject::Create(source.path.substr(source.path.find_last_of('/') + 1));
  // Inactive before it gets a parent or any content, so nothing wakes half built.
  root->SetActive(false);
  if (parent) root->SetParent(parent);
  // Pushed before the missing row is reported, so that the report names this template.
  c.stack.push_back({&source});
  if (rowMissing) Templates::ReportMissing("parameter row", source.paramsFile + "#" + source.path);
  TemplateBuild build(source, *root, *row);
  try {
    if (source.build) source.build(build);
  } catch (const std::exception& e) {
    // A builder that throws a std::exception leaves its partly built object, which is still
    // activated as asked and returned.
    Report(source.path + ": the builder failed: " + e.what());
  }
  c.stack.pop_back();
  // Only the outermost build may free retired templates. The source can be among them, so it must
  // not be read after this.
  if (c.stack.empty()) TheRegistry().retired.clear();
  // The builder may have destroyed its own root.
  if (!root->isDestroyed()) root->SetActive(active);
  return root;
}

GameObject* Instantiate(const Template& source, const glm::vec3& position, const glm::quat& rotation,
                        GameObject* parent, bool active) {
  // Placed while still inactive, so that what wakes sees its place.
  GameObject* root = Instantiate(source, parent, false);
  if (!root) return nullptr;
  root->transform().SetPosition(position);
  root->transform().SetRotation(rotation);
  if (!root->isDestroyed()) root->SetActive(active);
  return root;
}

GameObject* Instantiate(std::string_view path, GameObject* parent, bool active) {
  const Template* t = Templates::Find(path);
  if (!t) {
    Templates::ReportMissing("template", path);
    return nullptr;
  }
  return Instantiate(*t, parent, active);
}

const Template* TemplateBuild::Find(std::string_view path) {
  const Template* t = Templates::Find(path);
  if (!t) Missing("template", path);
  return t;
}

GameObject* TemplateBuild::Instantiate(std::string_view path, GameObject* parent, bool active) {
  const Template* t = Find(path);
  // Without a parent the new object goes under this template's root, unlike the free function,
  // which leaves it without one.
  return t ? engine::Instantiate(*t, parent ? parent : root_, active) : nullptr;
}

SpriteRef TemplateBuild::Sprite(std::string_view key) {
  SpriteRef sprite = SpriteAtlas::Get(key);
  if (!sprite) Missing("sprite", key);
  return sprite;
}

const SpriteClip* TemplateBuild::Clip(std::string_view sheet, std::string_view clip) {
  const SpriteAtlas* atlas = SpriteAtlas::Main();
  const SpriteClip* found = atlas ? atlas->FindClip(sheet, clip) : nullptr;
  if (!found) Missing("clip", std::string(sheet) + "/" + std::string(clip));
  return found;
}

void TemplateBuild::Missing(std::string_view kind, std::string_view key) {
  // Names the template this build belongs to rather than the innermost one on the stack.
  Report(source_->path + ": " + Describe(kind, key));
}

std::string TemplateBuild::PathOf(const GameObject& object) const {
  std::string path;
  // Walks up and puts each name in front: a Hand under Arm under the root gives "Arm/Hand", and
  // the root itself gives an empty path. An object outside the root gets its path from its topmost
  // parent.
  for (const GameObject* o = &object; o && o != root_; o = o->parent())
    path = path.empty() ? o->name() : o->name() + "/" + path;
  return path;
}

}  // namespace engine
