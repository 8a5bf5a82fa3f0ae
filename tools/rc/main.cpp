// tobr_rc: compiles a resource script and a module definition into a C++ source of the module
// image.
//
//   tobr_rc --def FILE.def [--symbol NAME] [-I DIR]... -o OUT.cpp FILE.rc
#include <iostream>
#include <string>
#include <vector>

#include "rc/diagnostic.h"
#include "rc/image_emitter.h"
#include "rc/include_path.h"
#include "rc/module_definition.h"
#include "rc/script_compiler.h"
#include "win16/core/replace_file.h"

namespace {

constexpr const char* kUsage = "usage: tobr_rc --def FILE.def [--symbol NAME] [-I DIR]... -o OUT.cpp FILE.rc\n";

// An empty script, definition or output means it was not given; ParseArguments refuses to finish
// with one of them empty.
struct Arguments {
    std::string script;
    std::string definition;
    std::string output;
    std::string symbol = "kTobrModuleImage";  // the C++ name of the image
    std::vector<std::string> includeDirs;
};

// Returns false for an unknown option, an option without its value, or a second script. A repeated
// option replaces the earlier value, except -I, which adds a directory and so keeps the search
// order of the command line.
bool ParseArguments(int argc, char** argv, Arguments& args) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Advances the loop's own index, so the value is not examined again as an argument. It is
        // taken as it stands, even when it begins with '-'.
        const auto value = [&](std::string& into) {
            if (i + 1 >= argc)
                return false;
            into = argv[++i];
            return true;
        };
        if (arg == "--def") {
            if (!value(args.definition))
                return false;
        } else if (arg == "--symbol") {
            if (!value(args.symbol))
                return false;
        } else if (arg == "-o") {
            if (!value(args.output))
                return false;
        } else if (arg == "-I") {
            std::string dir;
            if (!value(dir))
                return false;
            args.includeDirs.push_back(dir);
        } else if (arg.rfind("-I", 0) == 0) {
            // Handles the joined form: "-Iinc" adds "inc". The exact "-I" has to be tested first,
            // or it would land here and add an empty directory.
            args.includeDirs.push_back(arg.substr(2));
        } else if (!arg.empty() && arg[0] == '-') {
            return false;
        } else if (args.script.empty()) {
            args.script = arg;
        } else {
            return false;
        }
    }
    return !args.script.empty() && !args.definition.empty() && !args.output.empty();
}

}  // namespace

// Exits with 2 for a bad command line, 1 for a CompileError and 0 once the output is written.
int main(int argc, char** argv) {
    Arguments args;
    if (!ParseArguments(argc, argv, args)) {
        std::cerr << kUsage;
        return 2;
    }
    try {
        const auto defText = rc::ReadFileText(args.definition);
        if (!defText)
            throw rc::CompileError({rc::BaseName(args.definition), 0}, "cannot read the module definition");
        // The definition is parsed before the script is compiled, so an error in it ends the run
        // first.
        const rc::ModuleDefinition definition = rc::ParseModuleDefinition(*defText, args.definition);
        const rc::ResourceScript script = rc::CompileScript(args.script, args.includeDirs);
        const std::string origin = rc::BaseName(args.script) + " and " + rc::BaseName(args.definition);
        // Through a temporary file, so an interrupted build never leaves half a source.
        if (!win16::ReplaceFile(args.output, rc::EmitModuleImage(script, definition, args.symbol, origin)))
            throw rc::CompileError({args.output, 0}, "cannot write the output");
    } catch (const rc::CompileError& error) {
        std::cerr << error.Describe() << "\n";
        return 1;
    }
    return 0;
}
