/*
 * Creates a uniquely named folder under the system's temporary directory when constructed, and
 * deletes it with all its contents when destroyed.
 */
#pragma once
// A fresh empty folder for one test, removed afterwards.

#include <atomic>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace koersgok::test {

class TijdelijkeMap {
public:
    TijdelijkeMap() {
        static std::atomic<int> teller{0};
        std::random_device rd;
        // The random number keeps separate test processes apart; the counter keeps folders of one
        // process apart.
        pad_ = std::filesystem::temp_directory_path() /
               ("koersgok-test-" + std::to_string(rd()) + "-" + std::to_string(teller++));
        std::filesystem::create_directories(pad_);
    }
    ~TijdelijkeMap() {
        std::error_code ec;
        // The error_code overload keeps the destructor from throwing when removal fails.
        std::filesystem::remove_all(pad_, ec);
    }
    TijdelijkeMap(const TijdelijkeMap&) = delete;
    TijdelijkeMap& operator=(const TijdelijkeMap&) = delete;

    const std::filesystem::path& pad() const { return pad_; }
    std::filesystem::path operator/(const std::string& naam) const { return pad_ / naam; }

private:
    std::filesystem::path pad_;
};

} // namespace koersgok::test
