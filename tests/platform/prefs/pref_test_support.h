/*
 * Gives a test its own empty folder for as long as a ScratchDir lives, reads and writes whole
 * files as raw bytes, and compares stored entries. SameEntries walks two lists in step, so order
 * counts as well as content, and passes each pair of values to SameBits. It stops at the first
 * difference and names its index and key in the failure message.
 */
#pragma once
// Helpers shared by the preference store tests: a scratch folder per test and
// a bit-exact comparison of stored values (NaN and -0 included).

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/prefs/pref_store.h"

namespace engine::test {

class ScratchDir {
public:
    // The name joins the test name, the process id and a counter, so parallel test processes and
    // two folders in one test stay apart. Leftovers under the same name are removed first.
    ScratchDir() {
        static int counter = 0;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? info->name() : "test";
        // Parameterized test names contain '/', which would turn the name into nested folders.
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = std::filesystem::temp_directory_path() /
                ("duopack-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        // The error_code overload keeps a failed cleanup from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline bool SameBits(const PrefValue& a, const PrefValue& b) {
    // Values of different types never match, and after this check std::get<float>(b) cannot throw.
    if (a.index() != b.index()) return false;
    // For floats == gives the wrong answer twice: NaN differs from itself, and 0.0f equals -0.0f.
    if (const auto* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        return std::memcmp(fa, &fb, sizeof fb) == 0;
    }
    return a == b;
}

inline ::testing::AssertionResult SameEntries(const std::vector<PrefEntry>& a,
                                              const std::vector<PrefEntry>& b) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << a.size() << " entries vs " << b.size();
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].key != b[i].key || !SameBits(a[i].value, b[i].value))
            return ::testing::AssertionFailure() << "entry " << i << " differs (key \"" << a[i].key << "\")";
    return ::testing::AssertionSuccess();
}

}  // namespace engine::test
