#pragma once
// DOS error codes (INT 21h, AX on carry) and the one small result type of the machine's file calls.
#include <cassert>
#include <utility>

namespace skykit::pc {

enum class DosError : int {
  kNone = 0,
  kInvalidFunction = 1,
  kFileNotFound = 2,
  kPathNotFound = 3,
  kTooManyOpenFiles = 4,
  kAccessDenied = 5,
  kInvalidHandle = 6,
  kInsufficientMemory = 8,  // also: a file longer than its kind can be, refused unread
  kInvalidAccess = 12,
  kInvalidDrive = 15,
  kCurrentDirectory = 16,  // removing the current directory
  kNotSameDevice = 17,
  kNoMoreFiles = 18,
  kWriteProtected = 19,
  kDriveNotReady = 21,
  kWriteFault = 29,
  kReadFault = 30,
  kFileExists = 80,
};

constexpr int Code(DosError e) { return static_cast<int>(e); }

template <class T>
class DosResult {
 public:
  DosResult(T value) : value_(std::move(value)) {}                                 // NOLINT: implicit by design
  DosResult(DosError error) : error_(error) { assert(error != DosError::kNone); }  // NOLINT

  bool ok() const { return error_ == DosError::kNone; }
  explicit operator bool() const { return ok(); }
  DosError error() const { return error_; }
  const T& operator*() const { return value_; }
  T& operator*() { return value_; }
  const T* operator->() const { return &value_; }
  T value_or(T fallback) const { return ok() ? value_ : fallback; }

 private:
  T value_{};
  DosError error_ = DosError::kNone;
};

}  // namespace skykit::pc
