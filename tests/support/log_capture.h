#pragma once
// Sends the game's log to a file for the length of a test, to check that a failure is told.
#include <filesystem>
#include <string>

namespace test {

class LogCapture {
  public:
    explicit LogCapture(std::filesystem::path file);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string text() const;
    int errorLines() const;
    bool has(const std::string& part) const { return text().find(part) != std::string::npos; }

  private:
    std::filesystem::path file_;
};

}  // namespace test
