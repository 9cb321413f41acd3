#pragma once
// A fresh directory, removed with its content when the object goes.
//
//   TempDir dir("prefstore");                    // <system temp>/prefstore-XXXXXX
//   TempDir shm("crash", "/dev/shm");            // under another root

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

class TempDir {
 public:
  explicit TempDir(std::string_view prefix, const std::filesystem::path& root = std::filesystem::temp_directory_path()) {
    std::string pattern = (root / (std::string(prefix) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed under " + root.string());
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};
