/*
 * Formats log text and hands each finished line to a replaceable sink, or to stderr while the sink
 * is empty; logErrorLine calls logf and logf calls logLine, so one installed sink sees them all.
 */
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>

namespace eng {
namespace {
LogSink& sink() {
    static LogSink s;
    return s;
}
const char* levelTag(LogLevel l) {
    switch (l) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "";
}
}  // namespace

void setLogSink(LogSink s) { sink() = std::move(s); }

void logLine(LogLevel level, const std::string& text) {
    if (sink()) {
        sink()(level, text);
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", levelTag(level), text.c_str());
}

void logf(LogLevel level, const char* fmt, ...) {
    // vsnprintf stops at 2047 characters plus the terminator, so a longer message loses its end
    // instead of overrunning the buffer.
    char buf[2048];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    logLine(level, buf);
}

void logErrorLine(const char* file, const char* func, int line) {
    logf(LogLevel::Error, "%s function:%s line:%d", file, func, line);
}

}  // namespace eng
