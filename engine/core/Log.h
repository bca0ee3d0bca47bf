#pragma once
// Logging. Every line goes to one sink (stderr by default); tests capture it.
#include <functional>
#include <string>

namespace eng {

enum class LogLevel { Debug, Info, Warning, Error };

using LogSink = std::function<void(LogLevel, const std::string&)>;

void setLogSink(LogSink sink);  // empty: back to stderr
void logLine(LogLevel level, const std::string& text);
void logf(LogLevel level, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

// The error line of a failed internal check: "<file> function:<func> line:<n>".
void logErrorLine(const char* file, const char* func, int line);

}  // namespace eng

#define ENG_LOG(...) ::eng::logf(::eng::LogLevel::Info, __VA_ARGS__)
#define ENG_WARN(...) ::eng::logf(::eng::LogLevel::Warning, __VA_ARGS__)
#define ENG_ERROR(...) ::eng::logf(::eng::LogLevel::Error, __VA_ARGS__)
#define ENG_ERROR_LINE() ::eng::logErrorLine(__FILE__, __func__, __LINE__)
