#pragma once
// The input script of the desktop host: one event a line, "FRAME verb [X Y] [FINGER]",
// "FRAME shot FILE", "FRAME event NAME" to post a named event, "FRAME screen NAME" to open a
// named screen through the gallery's test hook, or "FRAME layout NAME" to check the running
// scene's layout and print its faults under NAME.
#include <cstddef>
#include <string>
#include <vector>

namespace host {

struct ScriptEvent {
    enum class Kind { Down, Move, Up, Tap, Cancel, Background, Foreground, Quit, Shot, Event, Screen, Layout };
    long frame = 0;
    Kind kind = Kind::Down;
    float x = 0;
    float y = 0;
    std::string file;  // Shot: the PNG file the frame is written to
    int finger = 0;    // the touch of a point event or a cancel, 0 to 9
    int line = 0;      // line of the script
    std::string name;  // of an Event, a Screen or a Layout
};

// The largest script the host reads: 64 MB.
inline constexpr size_t kMaxScriptBytes = size_t(64) << 20;

// Reads a script file whole; false with error naming the file when it cannot be read, is a
// directory, or is larger than kMaxScriptBytes (its size in the message; a device such as
// /dev/zero is read no further than that).
bool readScriptFile(const std::string& path, std::string& text, std::string& error);

// A token of a script line as shown in a message: bytes outside printable ASCII as \xNN.
std::string escaped(const std::string& bytes);

// Parses the whole text. On a malformed line returns false and sets error to
// "line N: ..." naming the line.
bool parseScript(const std::string& text, std::vector<ScriptEvent>& out, std::string& error);

}  // namespace host
