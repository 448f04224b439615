#pragma once

namespace tessolin::flow {

// Holds a flag up for as long as it lives, and puts back what it found even when an error
// leaves the scope early.
class RemovalScope {
 public:
  explicit RemovalScope(bool& flag) : flag_(flag), outer_(flag) { flag_ = true; }
  ~RemovalScope() { flag_ = outer_; }
  RemovalScope(const RemovalScope&) = delete;
  RemovalScope& operator=(const RemovalScope&) = delete;

 private:
  bool& flag_;
  bool outer_;
};

}  // namespace tessolin::flow
