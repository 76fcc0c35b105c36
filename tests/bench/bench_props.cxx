#include <benchmark/benchmark.h>

#include <string>

#include "Props.hxx"
#include "PropsSet.hxx"

namespace {

// The root row, a telling row deeper down, and a digest nobody knows (the defaults only).
void lookUp(benchmark::State& state, const std::string& md5) {
  PropertiesSet set(nullptr);
  Properties props;
  for (auto _ : state) {
    set.lookupByDigest(md5, props);
    benchmark::DoNotOptimize(props.get(Properties::Cartridge_Name).data());
  }
}

BENCHMARK_CAPTURE(lookUp, root, std::string("7f6533386644c7d6358f871666c86e79"));
BENCHMARK_CAPTURE(lookUp, telling, std::string("4f618c2429138e0280969193ed6c107e"));
BENCHMARK_CAPTURE(lookUp, unknown, std::string("00000000000000000000000000000001"));

} // namespace
