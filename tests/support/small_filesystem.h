#pragma once
// A really small filesystem for the tests of a full disk: a tmpfs of a given size mounted over a
// folder for one test and unmounted when it ends. Mounting needs the superuser (as the tests run in
// CI); elsewhere `mounted()` is false and `why_not()` says why, for the test's skip message.
#include <cstdint>
#include <filesystem>
#include <string>

namespace skykit::testing {

class SmallFilesystem {
 public:
  SmallFilesystem(std::filesystem::path folder, std::uint64_t bytes);
  ~SmallFilesystem();
  SmallFilesystem(const SmallFilesystem&) = delete;
  SmallFilesystem& operator=(const SmallFilesystem&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& why_not() const { return why_not_; }
  // Fills the filesystem with a file of that name until it is full (a write is refused).
  void Fill(const std::string& name) const;

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
  std::string why_not_;
};

}  // namespace skykit::testing
