// The ".kbd" key-mapping file: arbitrary bytes read by load_kbd_file, the result written back
// and read again, which must give the same map.
#include <cstring>
#include <string>

#include "FuzzSupport.hxx"
#include "input/keys.hxx"

extern "C" int LLVMFuzzerTestOneInput(const uInt8* data, size_t size) {
  const std::string& path = writeScratch(".kbd", data, size);
  reset_key_map();
  if (load_kbd_file(path.c_str()) != 0) std::abort();
  const KeyMap loaded = key_map;
  // Whatever was read, saving it and reading that back changes nothing.
  if (save_kbd_file(path.c_str()) != 0) std::abort();
  reset_key_map();
  if (load_kbd_file(path.c_str()) != 0) std::abort();
  if (std::memcmp(&loaded, &key_map, sizeof loaded) != 0) std::abort();
  return 0;
}
