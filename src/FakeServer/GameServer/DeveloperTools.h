#pragma once
// The switch of the local server's developer tools: the commands that only a
// developer build offers (today RequestStartCheatBattle, the level picker).
// Off unless a developer program turns it on (the replay tool and the
// fuzzer do); while off those commands are refused. It is not the offer
// list's developer flag, which only changes which offers are shown.
//
// Main thread only, like the handlers that read it.

class DeveloperTools {
 public:
  DeveloperTools() = delete;

  static bool Enabled();
  static void SetEnabled(bool enabled);

  // Sets the switch for its lifetime, then puts the earlier value back (tests).
  class Scoped {
   public:
    explicit Scoped(bool enabled);
    ~Scoped();
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;

   private:
    bool previous_;
  };
};
