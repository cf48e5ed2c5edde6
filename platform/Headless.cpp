/*
 * Runs the game from a script instead of a window. LoadReplay turns the script into a list of
 * commands through ParseReplay, and Pump then works through that list, queueing input messages and
 * holding back while a wait, await or until line is pending. Time moves when a frame or an idle
 * step calls Advance, so those waits end only if the game keeps running frames. What the game
 * reports is stored in facts_ and lines_, where Holds looks for the condition of an until line.
 */
#include "platform/Headless.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/Cp949.h"
#include "platform/Png.h"

namespace platform {
namespace {

// Takes plain digits, so a sign is refused. Nine digits at most keep the value, up to 999999999,
// within an int and make atoi fit for it.
bool ParseNumber(const std::string& word, int& out) {
    if (word.empty() || word.size() > 9) return false;
    for (char c : word)
        if (c < '0' || c > '9') return false;
    out = std::atoi(word.c_str());
    return true;
}

bool KeyByName(const std::string& name, uint32_t& key) {
    static const struct { const char* name; uint32_t key; } kNamed[] = {
        {"ESC", vk::kEscape},   {"ENTER", vk::kReturn}, {"SHIFT", vk::kShift}, {"TAB", vk::kTab},
        {"F12", vk::kF12},      {"LEFT", vk::kLeft},    {"RIGHT", vk::kRight}, {"UP", vk::kUp},
        {"DOWN", vk::kDown},    {"SPACE", vk::kSpace},  {"BACKSPACE", vk::kBack},
    };
    for (const auto& k : kNamed)
        if (name == k.name) return key = k.key, true;
    // Digits and capital letters use their character code as the key code, so "A" gives 65;
    // lower-case letters are not accepted.
    if (name.size() == 1 && ((name[0] >= '0' && name[0] <= '9') || (name[0] >= 'A' && name[0] <= 'Z')))
        return key = uint32_t(name[0]), true;
    return false;
}

// The lines of one word that stand for what the desktop does to the window.
const Message* WindowLine(const std::string& verb) {
    static const struct { const char* verb; Message message; } kLines[] = {
        {"alttab", {Msg::SysKeyUp, vk::kTab, 0, {}}},
        {"minimize", {Msg::SysCommand, kScMinimize, 0, {}}},
        {"restore", {Msg::SysCommand, kScRestore, 0, {}}},
        {"unfocus", {Msg::KillFocus, 0, 0, {}}},
        {"focus", {Msg::SetFocus, 0, 0, {}}},
        {"leave", {Msg::MouseLeave, 0, 0, {}}},
    };
    for (const auto& line : kLines)
        if (verb == line.verb) return &line.message;
    return nullptr;
}

// "until MS WHAT VALUE": a fact and its number, or a kind of line and the
// text it must contain (the rest of the line, as typed text is).
bool ParseUntil(const std::string& line, const std::vector<std::string>& words, ReplayCommand& cmd) {
    static const struct { const char* name; Fact fact; } kFacts[] = {
        {"screen", Fact::Screen},     {"map", Fact::Map},         {"event", Fact::Event},
        {"sessions", Fact::Sessions}, {"players", Fact::Players},
    };
    static const struct { const char* name; ReportedLine kind; } kLines[] = {
        {"message", ReportedLine::Message}, {"debug", ReportedLine::Debug}};
    int ms;
    // Four words are the least for both forms, so a line condition has some text to look for.
    if (words.size() < 4 || !ParseNumber(words[1], ms)) return false;
    cmd.kind = ReplayCommand::Kind::Until;
    cmd.millis = uint32_t(ms);
    ReplayCondition& until = cmd.until;
    for (const auto& f : kFacts)
        if (words[2] == f.name) {
            until.fact = f.fact;
            // For a fact the value must be the last word; a bad number or a further word fails the
            // whole line.
            until.written = words[2] + " " + words[3];
            return words.size() == 4 && ParseNumber(words[3], until.value);
        }
    for (const auto& l : kLines)
        if (words[2] == l.name) {
            // The text starts after the kind's word and one blank.
            size_t start = line.find(words[1]) + words[1].size();
            // In "until 500 message hello world" the number ends at 9, "message" starts at 10, and
            // 10 + 7 + 1 = 18 is where "hello world" begins. Searching from the end of the number
            // keeps the kind's word from matching earlier in the line, and blanks inside the text
            // survive.
            start = line.find(words[2], start) + words[2].size() + 1;
            until.isLine = true;
            until.line = l.kind;
            until.written = words[2] + " " + line.substr(start);
            // Reported lines are searched in CP949, so the script's UTF-8 text is converted once
            // here, while the written form stays as it was for the error output.
            until.text = Utf8ToCp949(line.substr(start));
            return true;
        }
    return false;
}

}  // namespace

// Lines are handled one at a time, and the first one that cannot be read discards all commands
// gathered so far. An unknown verb matches no branch, leaves ok false and ends up in the same
// error.
std::vector<ReplayCommand> ParseReplay(const std::string& text, std::string& error) {
    std::vector<ReplayCommand> out;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so that the number in an error matches the script as
        // an editor shows it.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string w; in >> w;) words.push_back(w);
        if (words.empty()) continue;
        const std::string& verb = words[0];
        ReplayCommand cmd;
        cmd.line = number;
        bool ok = false;
        // Fills in the message for a point and refuses the line unless it has exactly two
        // coordinates.
        auto mouse = [&](Msg id) {
            int x, y;
            if (words.size() != 3 || !ParseNumber(words[1], x) || !ParseNumber(words[2], y)) return false;
            cmd.message = {id, 0, MouseParam(x, y), {}};
            return true;
        };
        if (verb == "move") {
            ok = mouse(Msg::MouseMove);
        } else if (verb == "ldown" || verb == "lup" || verb == "rdown" || verb == "rup" || verb == "ldbl") {
            const Msg id = verb == "ldown" ? Msg::LButtonDown
                           : verb == "lup" ? Msg::LButtonUp
                           : verb == "rdown" ? Msg::RButtonDown
                           : verb == "rup" ? Msg::RButtonUp
                                           : Msg::LButtonDblClk;
            // The mouse first moves to the point of the press or release.
            ok = mouse(Msg::MouseMove);
            if (ok) {
                // A copy with the move goes in first, then the same command is reused for the
                // button: "ldown 40 30" becomes a move to 40, 30 and a press there, which Pump
                // delivers in two calls.
                out.push_back(cmd);
                cmd.message.id = id;
            }
        } else if (verb == "key") {
            uint32_t key;
            ok = words.size() == 3 && KeyByName(words[1], key) && (words[2] == "down" || words[2] == "up");
            if (ok) cmd.message = {words[2] == "down" ? Msg::KeyDown : Msg::KeyUp, key, 0, {}};
        } else if (const Message* window = WindowLine(verb)) {
            ok = words.size() == 1;
            cmd.message = *window;
        } else if (verb == "text") {
            // The text is cut from the raw line, not from the words, so its own blanks are kept.
            // One blank or tab separates it from the verb.
            const size_t start = line.find("text") + 4;
            ok = start < line.size() && (line[start] == ' ' || line[start] == '\t');
            if (ok) cmd.message = {Msg::Text, 0, 0, Utf8ToCp949(line.substr(start + 1))};
        } else if (verb == "wait") {
            int ms;
            ok = words.size() == 2 && ParseNumber(words[1], ms);
            cmd.kind = ReplayCommand::Kind::Wait;
            // ms has no value when the line was refused, so it is read only if ok.
            cmd.millis = uint32_t(ok ? ms : 0);
        } else if (verb == "shot" || verb == "await") {
            ok = words.size() == 2;
            cmd.kind = verb == "shot" ? ReplayCommand::Kind::Shot : ReplayCommand::Kind::Await;
            if (ok) cmd.file = words[1];
        } else if (verb == "until") {
            ok = ParseUntil(line, words, cmd);
        } else if (verb == "realtime") {
            ok = words.size() == 1;
            cmd.kind = ReplayCommand::Kind::Realtime;
        } else if (verb == "quit") {
            ok = words.size() == 1;
            cmd.kind = ReplayCommand::Kind::Quit;
        }
        if (!ok) {
            error = "replay line " + std::to_string(number) + ": cannot read \"" + line + "\"";
            return {};
        }
        out.push_back(std::move(cmd));
    }
    return out;
}

bool HeadlessBackend::LoadReplay(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "replay: cannot open %s\n", path);
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    commands_ = ParseReplay(text.str(), error);
    // An empty script is valid and also gives no commands, so the error text tells failure apart,
    // not the empty list.
    if (!error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    replaying_ = true;
    return true;
}

// Runs commands until one has to let the game proceed. An input line ends the call, so the game
// gets one scripted message per Pump; shot and realtime lines go straight on to the next command.
void HeadlessBackend::Pump() {
    if (!replaying_ || ticks_ < waitUntil_) return;
    while (next_ < commands_.size()) {
        const ReplayCommand& cmd = commands_[next_++];
        switch (cmd.kind) {
        case ReplayCommand::Kind::Input:
            queue.push_back(cmd.message);
            return;
        case ReplayCommand::Kind::Wait:
            // Time moves in steps of 10, so a wait of 25 at tick 1000 ends at the first Pump with
            // tick 1030. A wait of 0 does not end the call.
            waitUntil_ = ticks_ + cmd.millis;
            if (cmd.millis) return;
            break;
        case ReplayCommand::Kind::Shot:
            if (!WritePng(cmd.file, ScreenSurface()))
                std::fprintf(stderr, "replay line %d: cannot write %s\n", cmd.line, cmd.file.c_str());
            break;
        case ReplayCommand::Kind::Await:
            // Checked once a frame until the file is there; the game runs on.
            if (!std::filesystem::exists(cmd.file)) {
                // Steps back so that the next Pump meets this same command again.
                --next_;
                return;
            }
            break;
        case ReplayCommand::Kind::Until:
            // The deadline is set on the first check alone; the index tells a repeated check from
            // a new until line. Without it every frame would push the deadline further off.
            if (untilCommand_ != next_ - 1) {
                untilCommand_ = next_ - 1;
                untilDeadline_ = ticks_ + cmd.millis;
            }
            // The condition is tested before the deadline, so one that comes true on the very last
            // tick still passes.
            if (Holds(cmd.until)) break;
            if (ticks_ >= untilDeadline_) {
                std::fprintf(stderr, "replay line %d: waited %u ms for %s\n", cmd.line, cmd.millis,
                             cmd.until.written.c_str());
                std::fflush(stderr);
                ended_ = true;
                // Ends the run with a Quit carrying 1, unlike the Close that a quit line or the
                // script's end queues.
                queue.push_back({Msg::Quit, 1, 0, {}});
                return;
            }
            // Checked again next frame; the game runs on.
            --next_;
            return;
        case ReplayCommand::Kind::Realtime:
            // A second realtime line changes nothing; the starting point of the first one stays.
            if (!realtime_) {
                realtime_ = true;
                realStart_ = std::chrono::steady_clock::now();
                realStartTicks_ = ticks_;
            }
            break;
        case ReplayCommand::Kind::Quit:
            ended_ = true;
            queue.push_back({Msg::Close, 0, 0, {}});
            return;
        }
    }
    // A script that runs out closes the game as a quit line would. ended_ keeps later calls from
    // queueing that Close again, and keeps it from following a quit or a time-out.
    if (!ended_) {
        ended_ = true;
        queue.push_back({Msg::Close, 0, 0, {}});
    }
}

void HeadlessBackend::Advance() {
    ticks_ += 10;
    // Sleeps until a point counted from the start, not for 10 ms, so slow frames are caught up and
    // no delay adds up: 30 ticks after the start, it wakes 30 ms after realStart_.
    if (realtime_) std::this_thread::sleep_until(realStart_ + std::chrono::milliseconds(ticks_ - realStartTicks_));
}

bool HeadlessBackend::Holds(const ReplayCondition& condition) {
    if (!condition.isLine) {
        // A fact never reported has no value and so equals nothing, not even 0.
        const auto& fact = facts_[size_t(condition.fact)];
        return fact && *fact == condition.value;
    }
    auto& lines = lines_[size_t(condition.line)];
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(condition.text) != std::string::npos) {
            // Removing the match means that a second until line with the same text needs a second
            // report. Lines that do not match stay for later conditions, so text reported before
            // its until line began still counts.
            lines.erase(lines.begin() + std::ptrdiff_t(i));
            return true;
        }
    return false;
}

// Keeps the latest value alone, so a value that comes and goes between two checks is not seen.
void HeadlessBackend::Report(Fact fact, int value) { facts_[size_t(fact)] = value; }

void HeadlessBackend::Report(ReportedLine kind, std::string_view text) {
    // Without a replay nothing would take lines out again, so they are not gathered.
    if (replaying_) lines_[size_t(kind)].emplace_back(text);
}

int HeadlessBackend::DesktopBits() {
    const char* bits = std::getenv("OMBREL_DESKTOP_BITS");
    // Defaults to 16 when the variable is unset or empty; text that is not a number gives 0
    // through atoi.
    return bits && *bits ? std::atoi(bits) : 16;
}

// Prints to stderr in place of a dialog, so the run does not stop for an answer. The views need
// not end in a NUL, hence the explicit lengths.
void HeadlessBackend::MessageBox(std::string_view caption, std::string_view text) {
    if (caption.empty())
        std::fprintf(stderr, "%.*s\n", int(text.size()), text.data());
    else
        std::fprintf(stderr, "%.*s: %.*s\n", int(caption.size()), caption.data(), int(text.size()), text.data());
    std::fflush(stderr);
}

}  // namespace platform
