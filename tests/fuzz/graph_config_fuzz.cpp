// Graph settings files of any length and content.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "fuzz_file.h"
#include "graph/graph_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const graph::GraphSettings decoded = graph::DecodeGraphConfig(std::span<const std::uint8_t>(data, size));
  graph::GraphSettings loaded;
  if (!graph::LoadGraphConfig(fuzz::Scratch().Hold(data, size), loaded)) std::abort();
  // The file reader and the decoder agree, short files included.
  if (graph::EncodeGraphConfig(decoded) != graph::EncodeGraphConfig(loaded))
    std::abort();
  return 0;
}
