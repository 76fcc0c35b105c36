// Scaffolding until the file requester lands; the owner of files.cxx deletes this file.
#include "files.hxx"
int file_kind_of(const char*) { return kFileNone; }
std::vector<FileEntry> scan_directory(const std::string&, int) { return {}; }
bool file_entry_before(const FileEntry&, const FileEntry&) { return false; }
int choose_and_load_file(int) { return 0; }
int file_requester(std::string&, std::string&, int) { return 0; }
int load_cartridge(const char*, bool) { return 1; }
