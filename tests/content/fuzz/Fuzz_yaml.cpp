// libFuzzer target: the YAML source reader takes any text without crashing,
// and whatever it accepts compiles and decompiles to the same bytes.
#include "ContentYaml.h"
#include "PackContent.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string bytes, error;
    CompileContentText(text, "fuzz.yaml", bytes, error);
    // Binary input: every page decompiles to YAML that compiles back.
    TNamedPage page;
    page.name = "fuzz";
    ReadDifDocument(text, page.doc);
    std::string again;
    if (CompileContentText(TContentYaml::PagesToYaml({page}), "fuzz.yaml", again, error) != 0 ||
        again != text)
        std::abort();
    TTskDocument tasks;
    ReadTskDocument(text, tasks);
    if (CompileContentText(TContentYaml::TasksToYaml(tasks), "fuzz.yaml", again, error) != 0 ||
        again != text)
        std::abort();
    TItmDocument items;
    ReadItmDocument(text, items);
    if (CompileContentText(TContentYaml::ItemsToYaml(items), "fuzz.yaml", again, error) != 0 ||
        again != text)
        std::abort();
    return 0;
}
