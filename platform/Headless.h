#pragma once
// The headless backend: no window, a virtual tick count that starts at 1000 and
// moves 10 ms per Frame, and input read from an OMBREL_REPLAY script. From a
// script's "realtime" line on, each 10 ms also waits for 10 ms of real time,
// so that several processes (a network game) keep pace with each other; an
// "await FILE" line lets time pass until FILE exists, so that they can also
// meet by events (one game waits for another's shot). An "until" line lets time
// pass until the game reports what it waits for (Reports.h), and fails the run
// when its time-out passes first.
#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/Backend.h"

namespace platform {

// What an "until" line waits for: a fact's value, or a line that contains text.
struct ReplayCondition {
    bool isLine = false;
    Fact fact = Fact::Screen;
    ReportedLine line = ReportedLine::Message;
    int value = 0;        // the fact's
    std::string text;     // the line's, in CP949
    std::string written;  // as the script wrote it, for the failure's message
};

struct ReplayCommand {
    enum class Kind { Input, Wait, Shot, Quit, Realtime, Await, Until };
    Kind kind = Kind::Input;
    int line = 0;
    Message message;     // Input
    uint32_t millis = 0; // Wait; Until: the time-out
    std::string file;    // Shot, Await
    ReplayCondition until;
};

// Parses a replay script; on an unknown command or a malformed line, error names
// the line and the result is empty.
std::vector<ReplayCommand> ParseReplay(const std::string& text, std::string& error);

class HeadlessBackend : public Backend {
public:
    bool LoadReplay(const char* path);

    bool Headless() const override { return true; }
    bool OpenWindow(std::string_view, bool) override { return true; }
    // The desktop of a replay minimises the window when asked.
    void Minimize() override { queue.push_back({Msg::Minimized, 0, 0, {}}); }
    void Pump() override;
    void FrameDone(bool) override { Advance(); }  // every frame is 10 ms already
    void Idle() override { Advance(); }
    uint32_t Ticks() override { return ticks_; }
    int DesktopBits() override;
    void MessageBox(std::string_view caption, std::string_view text) override;
    void Report(Fact fact, int value) override;
    void Report(ReportedLine kind, std::string_view text) override;

private:
    void Advance();
    // Whether the condition holds now; a line found is used up.
    bool Holds(const ReplayCondition& condition);

    std::vector<ReplayCommand> commands_;
    size_t next_ = 0;
    bool replaying_ = false;
    bool ended_ = false;
    uint32_t ticks_ = 1000;
    uint32_t waitUntil_ = 0;
    bool realtime_ = false;
    std::chrono::steady_clock::time_point realStart_;
    uint32_t realStartTicks_ = 0;
    // The until line being waited on (its index in commands_) and its end.
    size_t untilCommand_ = SIZE_MAX;
    uint32_t untilDeadline_ = 0;
    std::array<std::optional<int>, kFactCount> facts_;
    // The lines reported while a replay runs that no until line has found.
    std::array<std::vector<std::string>, kReportedLineKinds> lines_;
};

}  // namespace platform
