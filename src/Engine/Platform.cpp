/*
 * Answers the device questions for a run without a window, and holds the one platform the process
 * uses. Current gives the installed object or, when there is none, a static built-in one. Install
 * swaps the installed object and hands the old one to the caller, who then owns it.
 */
#include "Engine/Platform.h"

#include <cstdlib>
#include <fstream>

#include "Engine/Log.h"
#include "Engine/Runtime.h"
#include "Engine/Uuid.h"

namespace engine {
namespace {

Platform& Headless() {
  static Platform headless;
  return headless;
}

std::unique_ptr<Platform>& Installed() {
  static std::unique_ptr<Platform> installed;
  return installed;
}

uint64_t Fnv1a(std::string_view text, uint64_t h) {
  for (const char c : text) {
    // Where char is signed, a byte above 127 would otherwise sign-extend and flip the upper bits
    // of h.
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ULL;
  }
  return h;
}

}  // namespace

std::string Platform::DeviceUniqueIdentifier() {
  // Runs on the first call only, so even a random id stays the same until the process ends.
  static const std::string id = [] {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
      std::ifstream in(path);
      std::string machine;
      if (in >> machine && !machine.empty()) {
        // Salted, so the game never hands out the machine id itself.
        char text[33];
        const uint64_t a = Fnv1a("pelko-cats/" + machine, 14695981039346656037ULL);
        // Seeded with the first hash, so the two halves differ.
        const uint64_t b = Fnv1a(machine + "/pelko-cats", a);
        std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(a),
                      static_cast<unsigned long long>(b));
        return std::string(text);
      }
    }
    Log::Warning("no machine id: the device id is new on every run");
    std::string fresh = Uuid::NewV4Text();
    std::erase(fresh, '-');
    return fresh;
  }();
  return id;
}

std::string CultureFromLocale(std::string_view locale) {
  const size_t cut = locale.find_first_of(".@");
  if (cut != std::string_view::npos) locale = locale.substr(0, cut);
  // Tested after the cut, so "C.UTF-8" also gives "".
  if (locale.empty() || locale == "C" || locale == "POSIX") return "";
  std::string name(locale);
  for (char& c : name)
    if (c == '_') c = '-';
  return name;
}

std::string Platform::CultureName() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    // The first non-empty variable decides, even when it yields "": LC_ALL=C hides LANG=vi_VN.
    if (value && *value) return CultureFromLocale(value);
  }
  return "";
}

NetworkReachability Platform::Reachability() { return NetworkReachability::ViaLocalAreaNetwork; }

bool Platform::OpenUrl(std::string_view address) {
  Log::Info("open address (no browser headless): " + std::string(address));
  return false;
}

void Platform::Quit() {
  if (Runtime::HasCurrent()) Runtime::Current().Quit();
}

Platform& Platform::Current() { return Installed() ? *Installed() : Headless(); }

std::unique_ptr<Platform> Platform::Install(std::unique_ptr<Platform> platform) {
  // Read before the swap, while Current() is still the outgoing platform.
  const int fps = Current().targetFrameRate_;
  std::unique_ptr<Platform> previous = std::move(Installed());
  Installed() = std::move(platform);
  // Goes through Current() because a null platform leaves the headless one to receive the rate.
  Current().targetFrameRate_ = fps;
  return previous;
}

}  // namespace engine
