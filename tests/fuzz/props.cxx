// The user game-property file: arbitrary bytes read by PropertiesSet::load, then every record
// it kept looked up again.
#include <string>
#include <vector>

#include "FuzzSupport.hxx"
#include "Props.hxx"
#include "PropsSet.hxx"

namespace {

// The digest column of each line: a few candidates to look up after the load.
std::vector<std::string> digestLike(const uInt8* data, size_t size) {
  std::vector<std::string> digests;
  std::string field;
  for (size_t i = 0; i <= size; ++i) {
    const char c = i < size ? static_cast<char>(data[i]) : '\n';
    if (c == '\t' || c == '\n' || c == '\r') {
      if (field.size() == 32 && digests.size() < 16) digests.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  return digests;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  silenceErrorStream();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uInt8* data, size_t size) {
  const std::string& path = writeScratch(".tsv", data, size);
  PropertiesSet set(nullptr);
  const bool loaded = set.load(path, false);
  if (!loaded && set.size() != 0) std::abort();
  for (const std::string& md5 : digestLike(data, size)) {
    Properties props;
    set.lookupByDigest(md5, props);
    // A lookup gives the record of that digest or none, never another game's.
    const std::string& found = props.get(Properties::Cartridge_MD5);
    if (!found.empty() && found != md5) std::abort();
  }
  return 0;
}
