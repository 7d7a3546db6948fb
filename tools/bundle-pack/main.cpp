// bundle-pack: builds the game's content bundles (zip archives of assets), the manifest
// bundle, JPEG copies of pictures, and times how long pictures take to decode.
#include <SDL.h>
#include <SDL_image.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/BundleArchive.h"
#include "engine/BundleManifest.h"

namespace {

namespace fs = std::filesystem;

// Returns 2, apart from the 1 that the commands return when their work fails.
int Usage() {
  std::fputs(
      "usage: bundle-pack pack <out-bundle> <asset-path>=<file>|<prefix>=<folder>/...   (the first "
      "asset is the bundle's template)\n"
      "       bundle-pack manifest <out-bundle> <id>[=<dependency>,...]...\n"
      "       bundle-pack jpeg <in.png> <out.jpg> [quality]\n"
      "       bundle-pack time <bundle> <asset-path>...\n",
      stderr);
  return 2;
}

// The size test comes first because the subtraction is unsigned and would wrap for a string
// shorter than the tail. The match is case-sensitive, so "a.PNG" does not end with ".png".
bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// One file of a bundle, held whole in memory until the archive has been written.
struct Entry {
  std::string assetPath;
  std::string bytes;
};

// Writes beside the target and renames, so a half-written bundle never sits at the real path.
int WriteZip(const fs::path& out, const std::vector<Entry>& entries) {
  fs::create_directories(out.parent_path());
  const fs::path temp = out.string() + ".tmp";
  // Clears what an interrupted run may have left under the temporary name.
  fs::remove(temp);
  int error = 0;
  zip_t* archive = zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) {
    std::fprintf(stderr, "bundle-pack: cannot create %s (libzip error %d)\n", temp.c_str(), error);
    return 1;
  }
  for (const auto& e : entries) {
    // One refused path discards the whole archive, so the bundle already at the target stays as it
    // was.
    if (!Engine::BundleArchive::IsSafePath(e.assetPath)) {
      std::fprintf(stderr, "bundle-pack: unsafe asset path '%s'\n", e.assetPath.c_str());
      zip_discard(archive);
      return 1;
    }
    // The final 0 leaves the buffer with the caller. libzip reads it only in zip_close, so the
    // entries must stay alive and unchanged until then.
    zip_source_t* source = zip_source_buffer(archive, e.bytes.data(), e.bytes.size(), 0);
    // Without the overwrite flag libzip refuses a name that is already present, so a duplicate
    // asset path ends the run with an error.
    const zip_int64_t index = zip_file_add(archive, e.assetPath.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      std::fprintf(stderr, "bundle-pack: cannot add %s: %s\n", e.assetPath.c_str(),
                   zip_strerror(archive));
      // The archive takes over the source only when the add succeeds; after a failure it has to be
      // freed here.
      zip_source_free(source);
      zip_discard(archive);
      return 1;
    }
    // Pictures and sounds are compressed already; deflating them only costs load time.
    const bool packed = EndsWith(e.assetPath, ".png") || EndsWith(e.assetPath, ".jpg") ||
                        EndsWith(e.assetPath, ".mp3");
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                             packed ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9);
    // A fixed time keeps the bytes of a rebuilt bundle the same (2020-01-01).
    zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), 1577836800, 0);
  }
  // This call does the actual compressing and writing. When it fails the archive stays open, hence
  // the discard.
  if (zip_close(archive) != 0) {
    std::fprintf(stderr, "bundle-pack: cannot write %s: %s\n", temp.c_str(), zip_strerror(archive));
    zip_discard(archive);
    return 1;
  }
  fs::rename(temp, out);
  return 0;
}

// Binary mode keeps the bytes exactly as stored. False means the file could not be opened; an
// empty file succeeds with empty bytes.
bool ReadFile(const fs::path& file, std::string& bytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// The first argument is the output and the rest are assets, kept in the order given. All files are
// read before WriteZip starts, so a missing one leaves the old bundle alone.
int Pack(const std::vector<std::string>& args) {
  std::vector<Entry> entries;
  for (std::size_t i = 1; i < args.size(); ++i) {
    // The first equals sign splits the argument, so a file path may contain another one but an
    // asset path may not: "a=b=c" packs file "b=c" as "a".
    const auto eq = args[i].find('=');
    if (eq == std::string::npos) return Usage();
    const fs::path source = args[i].substr(eq + 1);
    // A folder adds every file under it, in name order, under the asset path as prefix.
    if (fs::is_directory(source)) {
      std::vector<fs::path> files;
      // Files ending in .tmp are passed over, as that is the ending WriteZip and Jpeg give to
      // unfinished output.
      for (const auto& item : fs::recursive_directory_iterator(source))
        if (item.is_regular_file() && item.path().extension() != ".tmp")
          files.push_back(item.path());
      // Directory iteration has no set order; sorting keeps the bundle's entry order the same
      // between runs.
      std::sort(files.begin(), files.end());
      for (const auto& file : files) {
        // The prefix is joined as it stands, without a separator: "Assets/=art" turns art/x/a.png
        // into "Assets/x/a.png", while "Assets=art" would give "Assetsx/a.png". generic_string
        // keeps forward slashes in the name.
        Entry e{args[i].substr(0, eq) + fs::relative(file, source).generic_string(), {}};
        if (!ReadFile(file, e.bytes)) {
          std::fprintf(stderr, "bundle-pack: cannot read %s\n", file.c_str());
          return 1;
        }
        entries.push_back(std::move(e));
      }
      continue;
    }
    Entry e{args[i].substr(0, eq), {}};
    if (!ReadFile(source, e.bytes)) {
      std::fprintf(stderr, "bundle-pack: cannot read %s\n", args[i].substr(eq + 1).c_str());
      return 1;
    }
    entries.push_back(std::move(e));
  }
  return WriteZip(args[0], entries);
}

// Each argument after the output is an id, alone or with its dependencies: "b=a,c" adds b with a
// and c.
int Manifest(const std::vector<std::string>& args) {
  Engine::BundleManifest manifest;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const auto eq = args[i].find('=');
    std::vector<std::string> deps;
    if (eq != std::string::npos) {
      std::stringstream list(args[i].substr(eq + 1));
      for (std::string dep; std::getline(list, dep, ',');)
        if (!dep.empty()) deps.push_back(dep);
    }
    // Without an equals sign eq is npos, and substr then returns the whole argument as the id.
    manifest.Add(args[i].substr(0, eq), std::move(deps));
  }
  // The check waits until all ids are in, and a non-empty answer stops the run before a file is
  // written.
  if (const std::string problem = manifest.Check(); !problem.empty()) {
    std::fprintf(stderr, "bundle-pack: manifest: %s\n", problem.c_str());
    return 1;
  }
  return WriteZip(args[0], {{"assetbundlemanifest", manifest.ToJson()}});
}

// Takes the quality from the optional third argument, 88 otherwise. The picture is saved under a
// temporary name and renamed once complete; unlike WriteZip, this does not create the target's
// folder.
int Jpeg(const std::vector<std::string>& args) {
  const int quality = args.size() > 2 ? std::stoi(args[2]) : 88;
  SDL_Surface* picture = IMG_Load(args[0].c_str());
  if (!picture) {
    std::fprintf(stderr, "bundle-pack: cannot read %s: %s\n", args[0].c_str(), IMG_GetError());
    return 1;
  }
  const std::string temp = args[1] + ".tmp";
  const int failed = IMG_SaveJPG(picture, temp.c_str(), quality);
  // Freed before the result is tested, so both outcomes release the picture.
  SDL_FreeSurface(picture);
  if (failed) {
    std::fprintf(stderr, "bundle-pack: cannot write %s: %s\n", temp.c_str(), IMG_GetError());
    return 1;
  }
  fs::rename(temp, args[1]);
  return 0;
}

// Decodes each asset from the bundle's bytes as the game would and reports the time.
int Time(const std::vector<std::string>& args) {
  auto bundle = Engine::BundleArchive::OpenFile(args[0]);
  if (!bundle) {
    std::fprintf(stderr, "bundle-pack: %s\n", bundle.Error().c_str());
    return 1;
  }
  double total = 0;
  for (std::size_t i = 1; i < args.size(); ++i) {
    // The read happens before the clock starts, so the time covers decoding alone.
    auto bytes = bundle.Value()->Read(args[i]);
    if (!bytes) {
      std::fprintf(stderr, "bundle-pack: %s\n", bytes.Error().c_str());
      return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    // SDL reads straight from this memory without copying it, so bytes must outlive the decoding.
    SDL_RWops* rw =
        SDL_RWFromConstMem(bytes.Value().data(), static_cast<int>(bytes.Value().size()));
    // The 1 makes SDL_image close the stream, also when decoding fails.
    SDL_Surface* picture = IMG_Load_RW(rw, 1);
    // The clock is read before the check and the printing, which keeps console output out of the
    // total.
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!picture) {
      std::fprintf(stderr, "bundle-pack: cannot decode %s: %s\n", args[i].c_str(), IMG_GetError());
      return 1;
    }
    std::printf("%-60s %5dx%-5d %8.2f ms\n", args[i].c_str(), picture->w, picture->h, ms);
    SDL_FreeSurface(picture);
    total += ms;
  }
  std::printf("total %.2f ms\n", total);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // At least one argument must follow the command, so Pack and Manifest can rely on args[0]. The
  // commands that read args[1] unconditionally, jpeg and time, ask for two below.
  if (argc < 3) return Usage();
  const std::string command = argv[1];
  const std::vector<std::string> args(argv + 2, argv + argc);
  try {
    if (command == "pack") return Pack(args);
    if (command == "manifest") return Manifest(args);
    if (command == "jpeg" && args.size() >= 2) return Jpeg(args);
    if (command == "time" && args.size() >= 2) return Time(args);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bundle-pack: %s\n", e.what());
    return 1;
  }
  // Reached by an unknown command, or by jpeg or time with too few arguments.
  return Usage();
}
