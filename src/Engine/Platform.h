#pragma once
// What the game asks of the device and its operating system: the device's
// identifier, the user-interface culture, network reachability, quitting,
// opening an address in the browser and the frame rate to aim for.
//
// The base class answers headless (tests, the bot, a server build). A
// backend replaces it once at start-up (Platform::Install, the SDL platform
// of the windowed game) and overrides what it knows better.

#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

class Platform {
 public:
  Platform() = default;
  virtual ~Platform() = default;
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  // A stable identifier of this device. Headless: 32 hexadecimal digits
  // hashed from the machine id, the same on every run of this machine (a
  // fresh random one per run when the machine has none).
  virtual std::string DeviceUniqueIdentifier();
  // The user-interface culture as language-COUNTRY ("en-US", "vi-VN"), or
  // only the language ("vi"), or "" for the invariant culture. Headless:
  // from LC_ALL, LC_MESSAGES or LANG.
  virtual std::string CultureName();
  // Headless: reachable (the local game server needs no network).
  virtual NetworkReachability Reachability();
  // Opens the address in the browser; false when it could not. Headless:
  // logs it and answers false.
  virtual bool OpenUrl(std::string_view address);
  // Ends the application. Headless: the current runtime's Quit.
  virtual void Quit();

  // Frames per second the frame loop aims for; 0 or less: the platform's
  // default (60).
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  int targetFrameRate() const { return targetFrameRate_; }
  int effectiveFrameRate() const { return targetFrameRate_ > 0 ? targetFrameRate_ : 60; }

  // The installed platform (the headless one until another is installed).
  static Platform& Current();
  // Installs a platform (null: back to the headless one); the target frame
  // rate carries over. Answers the one it replaced (null for the built-in
  // headless one). Main thread, at start-up or in tests.
  static std::unique_ptr<Platform> Install(std::unique_ptr<Platform> platform);

 private:
  int targetFrameRate_ = -1;
};

// Culture name from a POSIX locale ("vi_VN.UTF-8@x" -> "vi-VN", "C" -> "").
std::string CultureFromLocale(std::string_view locale);

}  // namespace engine
