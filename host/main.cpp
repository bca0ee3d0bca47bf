// The desktop host: plays the part of the phone's host activity (host::run).
#include <iostream>

#include "Options.h"
#include "Run.h"

int main(int argc, char** argv) {
    host::Options opt;
    std::string error;
    if (!host::parseOptions(argc, argv, opt, error)) {
        std::cerr << "zelzorv: " << error << "\n" << host::usage() << "\n";
        return 1;
    }
    return host::run(opt, {});
}
