// libFuzzer target: the YAML source reader takes any text without crashing,
// and whatever it accepts compiles and decompiles to the same bytes. The
// first byte picks one check per input: the text read as a source, or the
// bytes decompiled as a page, a task file or an item file and compiled
// back. One YAML round trip per input instead of four keeps the runs fast
// (yaml-cpp reads a few MB a second, and binary bytes that are no record
// become hexadecimal text twice their size).
#include "ContentYaml.h"
#include "PackContent.h"

#include <cstdint>
#include <cstdlib>
#include <string>

// yaml-cpp allocates freely; a smaller quarantine of freed memory keeps the
// memory of a long run at a tenth (freed blocks are still poisoned for a
// while, just not 256 MB of them).
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=32";
}

namespace {

void ExpectSame(const std::string& yaml, const std::string& bytes) {
    std::string again, error;
    if (CompileContentText(yaml, "fuzz.yaml", again, error) != 0 || again != bytes) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4) {
    case 0: {
        std::string bytes, error;
        CompileContentText(text, "fuzz.yaml", bytes, error);
        break;
    }
    case 1: {
        TNamedPage page;
        page.name = "fuzz";
        ReadDifDocument(text, page.doc);
        ExpectSame(TContentYaml::PagesToYaml({page}), text);
        break;
    }
    case 2: {
        TTskDocument tasks;
        ReadTskDocument(text, tasks);
        ExpectSame(TContentYaml::TasksToYaml(tasks), text);
        break;
    }
    default: {
        TItmDocument items;
        ReadItmDocument(text, items);
        ExpectSame(TContentYaml::ItemsToYaml(items), text);
        break;
    }
    }
    return 0;
}
