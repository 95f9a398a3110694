// SPDX-License-Identifier: GPL-3.0-or-later
// Every case of the differential corpus, computed by the run-time as the browser runs it and
// compared, to the last bit and character, with what the x87 unit computed when the corpus was
// written. Prints each difference (the first ten of a kind) and the count of each kind.
//   differential CORPUS
#include "differential/corpus.h"

#include <fstream>
#include <iostream>
#include <map>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: differential CORPUS\n";
        return 2;
    }
    std::ifstream lines(argv[1]);
    if (!lines) {
        std::cerr << "differential: cannot read " << argv[1] << '\n';
        return 2;
    }
    std::map<std::string, std::pair<int, int>> kinds; // cases, differences
    std::string line;
    while (std::getline(lines, line)) {
        const std::vector<std::string> fields = corpus::Fields(line);
        if (fields.size() < 2) {
            continue;
        }
        const corpus::Case run = corpus::Run(fields);
        auto& [cases, differences] = kinds[run.kind];
        ++cases;
        if (run.actual != run.expected && ++differences <= 10) {
            std::cerr << line.substr(0, 300) << ": gives '" << run.actual << "', the unit gave '"
                      << run.expected << "'\n";
        }
    }
    int failed = 0;
    for (const char* kind : {"read", "write", "multiply", "divide", "quotient", "equivalent"}) {
        const auto [cases, differences] = kinds[kind];
        std::cout << kind << ": " << cases << " cases, " << differences << " differ\n";
        if (cases == 0 || differences != 0) {
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}
