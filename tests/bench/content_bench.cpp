// Loading the dialogue document and looking up one field, as the engine does for every line.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "main/DialogueContent.hpp"

namespace {

const std::string kShipped =
    std::string(CORAVELLE_RESOURCE_DIR) + "/" + std::string(coravelle::DialogueContent::kRelativePath);

std::string shippedText() {
  std::ifstream in(kShipped, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_ContentLoadFile(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(coravelle::DialogueContent::fromFile(kShipped));
}
BENCHMARK(BM_ContentLoadFile)->Unit(benchmark::kMicrosecond);

void BM_ContentParseText(benchmark::State& state) {
  const std::string text = shippedText();
  for (auto _ : state) benchmark::DoNotOptimize(coravelle::DialogueContent::fromText(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ContentParseText)->Unit(benchmark::kMicrosecond);

// The last line of the last character in the document: the longest filter walk.
void BM_ContentLookUpLastLine(benchmark::State& state) {
  const auto content = coravelle::DialogueContent::fromFile(kShipped);
  for (auto _ : state) benchmark::DoNotOptimize(content.field("female", "6", 3, 10, "losetext"));
}
BENCHMARK(BM_ContentLookUpLastLine);

void BM_ContentLookUpMissing(benchmark::State& state) {
  const auto content = coravelle::DialogueContent::fromFile(kShipped);
  for (auto _ : state) benchmark::DoNotOptimize(content.field("male", "1", 2, 1, "question"));
}
BENCHMARK(BM_ContentLookUpMissing);

}  // namespace
