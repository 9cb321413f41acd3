#pragma once
// Screenshots of drawing tests: where they go (screenshots/ beside the test
// program, in the build folder) and reading their pixels back to probe.

#include <filesystem>
#include <string>
#include <system_error>

#include <stb_image.h>

inline std::string ScreenshotPath(const std::string& name) {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  const auto folder = (ec ? std::filesystem::temp_directory_path() : exe.parent_path()) / "screenshots";
  std::filesystem::create_directories(folder, ec);
  return (folder / name).string();
}

struct Pixel {
  int r, g, b, a;
  int sum() const { return r + g + b; }
};

// A PNG read back; pixels by (x, y) from the top-left corner, as an image
// viewer shows them.
class Picture {
 public:
  explicit Picture(const std::string& path) { data_ = stbi_load(path.c_str(), &w_, &h_, &n_, 4); }
  ~Picture() {
    if (data_) stbi_image_free(data_);
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  bool ok() const { return data_ != nullptr; }
  int width() const { return w_; }
  int height() const { return h_; }
  Pixel At(int x, int y) const {
    const unsigned char* p = data_ + (static_cast<size_t>(y) * w_ + x) * 4;
    return {p[0], p[1], p[2], p[3]};
  }

 private:
  unsigned char* data_ = nullptr;
  int w_ = 0, h_ = 0, n_ = 0;
};
