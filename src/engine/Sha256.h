// SHA-256 digest of bytes as lower-case hex; used to turn addresses into file names that
// carry nothing of the address text. Pure function; safe on any thread.
#pragma once

#include <string>
#include <string_view>

namespace Engine {

std::string Sha256Hex(std::string_view bytes);

}  // namespace Engine
