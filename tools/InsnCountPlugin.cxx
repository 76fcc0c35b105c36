// A qemu TCG plugin that counts the guest instructions a program executes: each translated
// block adds its instruction count to one counter whenever it runs. At exit the total is
// written to the file given as "out=FILE" (standard error without it).
//
// Debian's qemu-user exports the plugin API but ships no header, so the few declarations used
// are written here from qemu's documented plugin interface (version 1 and later).
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

extern "C" {
typedef uint64_t qemu_plugin_id_t;
struct qemu_plugin_tb;
struct qemu_info_t;
enum qemu_plugin_op { QEMU_PLUGIN_INLINE_ADD_U64 };
typedef void (*qemu_plugin_vcpu_tb_trans_cb_t)(qemu_plugin_id_t id, struct qemu_plugin_tb* tb);
typedef void (*qemu_plugin_udata_cb_t)(qemu_plugin_id_t id, void* userdata);

void qemu_plugin_register_vcpu_tb_trans_cb(qemu_plugin_id_t id, qemu_plugin_vcpu_tb_trans_cb_t cb);
size_t qemu_plugin_tb_n_insns(const struct qemu_plugin_tb* tb);
void qemu_plugin_register_vcpu_tb_exec_inline(struct qemu_plugin_tb* tb, enum qemu_plugin_op op,
                                              void* ptr, uint64_t imm);
void qemu_plugin_register_atexit_cb(qemu_plugin_id_t id, qemu_plugin_udata_cb_t cb,
                                    void* userdata);

__attribute__((visibility("default"))) extern const int qemu_plugin_version;
__attribute__((visibility("default"))) int qemu_plugin_install(qemu_plugin_id_t id,
                                                               const qemu_info_t* info, int argc,
                                                               char** argv);
}

const int qemu_plugin_version = 1;

namespace {

// One counter: the programs measured run on one thread.
uint64_t theInstructions = 0;
std::string theOutput;

void on_translate(qemu_plugin_id_t, struct qemu_plugin_tb* tb) {
  qemu_plugin_register_vcpu_tb_exec_inline(tb, QEMU_PLUGIN_INLINE_ADD_U64, &theInstructions,
                                           qemu_plugin_tb_n_insns(tb));
}

void on_exit(qemu_plugin_id_t, void*) {
  std::FILE* out = theOutput.empty() ? stderr : std::fopen(theOutput.c_str(), "w");
  if (!out) return;
  std::fprintf(out, "instructions: %llu\n", static_cast<unsigned long long>(theInstructions));
  if (out != stderr) std::fclose(out);
}

} // namespace

int qemu_plugin_install(qemu_plugin_id_t id, const qemu_info_t*, int argc, char** argv) {
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "out=", 4) != 0) {
      std::fprintf(stderr, "InsnCountPlugin: unknown argument '%s'\n", argv[i]);
      return -1;
    }
    theOutput = argv[i] + 4;
  }
  qemu_plugin_register_vcpu_tb_trans_cb(id, on_translate);
  qemu_plugin_register_atexit_cb(id, on_exit, nullptr);
  return 0;
}
