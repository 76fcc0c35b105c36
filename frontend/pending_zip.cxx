// Scaffolding until the ZIP reader lands; the owner of zip.cxx deletes this file.
#include "zip.hxx"
int zip_read_directory(const char*, const char*, std::vector<ZipEntry>&) { return kZipCannotOpen; }
int zip_extract_entry(const char*, uInt32, const char*) { return kZipExtractFailed; }
