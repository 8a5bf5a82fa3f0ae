// The resource compiler's parser over any preprocessed script: it compiles or reports a
// CompileError with the place; nothing else escapes it.
#include <string>

#include "fuzz_platform.h"
#include "rc/diagnostic.h"
#include "rc/script_parser.h"
#include "rc/token_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        rc::TokenStream tokens(std::move(text), "fuzz.rc");
        rc::ScriptParser parser(tokens, {});
        parser.Parse();
    } catch (const rc::CompileError& error) {
        tobr::fuzz::Check(!error.Describe().empty(), "an error says what is wrong");
    }
    return 0;
}
