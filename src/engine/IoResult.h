// The outcome of an input/output operation: a value, or the text of what went wrong.
// Plain value type; the byte buffer type the input/output facilities share.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

using Bytes = std::vector<std::uint8_t>;

template <class T>
class IoResult {
 public:
  static IoResult Success(T value) { return IoResult(std::move(value), {}); }
  static IoResult Failure(std::string error) { return IoResult(std::nullopt, std::move(error)); }

  bool Ok() const { return value_.has_value(); }
  explicit operator bool() const { return Ok(); }
  // Only when Ok().
  T& Value() { return *value_; }
  const T& Value() const { return *value_; }
  // Empty when Ok().
  const std::string& Error() const { return error_; }

 private:
  IoResult(std::optional<T> value, std::string error)
      : value_(std::move(value)), error_(std::move(error)) {}
  std::optional<T> value_;
  std::string error_;
};

}  // namespace Engine
