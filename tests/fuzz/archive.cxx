// ZIP archives (and anything else a user may pick as an image): arbitrary bytes read through
// OSystem::loadRomImage. A load gives at most 512 KB, the digest of exactly those bytes and a
// game record for it; bytes that are no archive are read as a plain image, unchanged.
#include <unzip.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.hxx"
#include "MD5.hxx"
#include "Props.hxx"
#include "PropsSet.hxx"

namespace {

constexpr size_t kMaxImage = 524288;

bool isArchive(const std::string& path) {
  unzFile zip = unzOpen(path.c_str());
  if (zip == nullptr) return false;
  unzClose(zip);
  return true;
}

void check(bool condition) {
  if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  silenceErrorStream();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uInt8* data, size_t size) {
  const std::string& path = writeScratch(".zip", data, size);
  FuzzHub hub;
  PropertiesSet set(&hub);
  hub.attach(&set);
  std::string md5;
  std::vector<uInt8> image;
  const bool loaded = hub.loadRomImage(path, md5, image);
  // A plain file loads unless it is empty, which is refused. Only a load that differs from that
  // asks whether the bytes are an archive (the archive probe costs more than the load).
  const size_t kept = std::min(size, kMaxImage);
  const bool asPlain =
      loaded == (size > 0) && image.size() == kept && std::equal(image.begin(), image.end(), data);
  check(asPlain || isArchive(path));
  if (!loaded) {
    check(image.empty() && set.size() == 0);
    return 0;
  }
  check(image.size() <= kMaxImage);
  check(md5 == MD5(image.data(), static_cast<uInt32>(image.size())));
  Properties props;
  set.lookupByDigest(md5, props);
  check(props.get(Properties::Cartridge_Name) != "Untitled");
  return 0;
}
