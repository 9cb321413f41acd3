#pragma once
// Renders the runtime's scene offscreen with SDL's software renderer and
// writes it as a PNG. Needs no display: tests and the game's --screenshot
// use it headless. The screen size reported to the engine is the picture's
// size while it renders.

#include <string>

namespace engine {

class Runtime;

bool RenderToPng(Runtime& runtime, int width, int height, const std::string& path, std::string* error = nullptr);

}  // namespace engine
