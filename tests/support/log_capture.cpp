/*
 * Sends the log to a file while the object lives and reads that file afresh for each question, so
 * lines written in between can be seen.
 */
#include "tests/support/log_capture.h"

#include "platform/core/log.h"
#include "tests/support/harness.h"

namespace test {

LogCapture::LogCapture(std::filesystem::path file) : file_(std::move(file)) {
    engine::log::setFile(file_.string());
}

LogCapture::~LogCapture() {
    engine::log::setFile("");
}

std::string LogCapture::text() const {
    return readFile(file_);
}

int LogCapture::errorLines() const {
    const std::string all = text();
    int count = 0;
    // Counts marks, so a line with two of them adds two.
    for (size_t at = all.find("[error]"); at != std::string::npos; at = all.find("[error]", at + 1)) ++count;
    return count;
}

}  // namespace test
