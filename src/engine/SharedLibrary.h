// A system library opened when it is first needed instead of at the program's start:
// loading a library with its dependencies and binding their symbols happens before main
// otherwise (the web and sound libraries bring some sixty libraries along), and delays the
// first picture. Opened once per name for the process's life; functions are looked up by
// name. Depends on the platform's dynamic loader. Any thread.
#pragma once

#include <string>

namespace Engine {

class SharedLibrary {
 public:
  // The library of that file name (its soname), opened on the first call; null, with a
  // log line, when it cannot be opened.
  static const SharedLibrary* Open(const std::string& fileName);

  // The function of that name into `slot`; false (logged) when the library has none.
  template <typename Function>
  bool Find(Function*& slot, const char* name) const {
    slot = reinterpret_cast<Function*>(Symbol(name));
    return slot != nullptr;
  }

 private:
  SharedLibrary(void* handle, std::string fileName)
      : handle_(handle), fileName_(std::move(fileName)) {}
  void* Symbol(const char* name) const;

  void* handle_;
  std::string fileName_;
};

}  // namespace Engine
