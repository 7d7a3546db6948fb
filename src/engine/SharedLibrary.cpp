/*
 * Opens shared libraries by name and caches each result for the rest of the process, then looks up
 * functions in them.
 */
#include "SharedLibrary.h"

#include <dlfcn.h>

#include <map>
#include <memory>
#include <mutex>

#include "Log.h"

namespace Engine {

const SharedLibrary* SharedLibrary::Open(const std::string& fileName) {
  static std::mutex lock;
  static std::map<std::string, std::unique_ptr<SharedLibrary>> opened;
  // Held during dlopen too, so two threads asking for one name cannot both load it.
  const std::lock_guard<std::mutex> hold(lock);
  if (const auto found = opened.find(fileName); found != opened.end()) return found->second.get();
  void* handle = dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    Log::Error("cannot load " + fileName + ": " + (why ? why : "unknown reason"));
  }
  // A failure is remembered too: it is not tried again on every call.
  auto& slot = opened[fileName];
  if (handle != nullptr) slot.reset(new SharedLibrary(handle, fileName));
  // Entries are not erased and libraries not closed, so this pointer stays valid for callers to
  // keep.
  return slot.get();
}

void* SharedLibrary::Symbol(const char* name) const {
  void* found = dlsym(handle_, name);
  if (found == nullptr) Log::Error(fileName_ + " has no " + name);
  return found;
}

}  // namespace Engine
