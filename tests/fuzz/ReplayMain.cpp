// Runs a fuzz harness over saved inputs without libFuzzer, so that the seed
// corpus and every crash found before are checked in each ordinary build.
// Each argument is a file or a folder whose files run in name order; a folder
// that does not exist holds nothing yet (regressions appear as crashes are
// found). Running no input at all is an error: it means a wrong path.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> InputsOf(const fs::path& path) {
    if (!fs::is_directory(path)) {
        return fs::is_regular_file(path) ? std::vector<fs::path>{path} : std::vector<fs::path>{};
    }
    std::vector<fs::path> files;
    for (const auto& item : fs::directory_iterator(path)) {
        if (item.is_regular_file()) {
            files.push_back(item.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

void RunOne(const fs::path& file) {
    std::cout << file.string() << std::endl;  // flushed: a crash names its input
    std::ifstream stream(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(stream),
                                          std::istreambuf_iterator<char>()};
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t count = 0;
    for (int i = 1; i < argc; ++i) {
        for (const fs::path& file : InputsOf(argv[i])) {
            RunOne(file);
            ++count;
        }
    }
    if (count == 0) {
        std::cerr << "no inputs found in the paths given\n";
        return 1;
    }
    std::cout << count << " inputs passed\n";
    return 0;
}
