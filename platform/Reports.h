#pragma once
// What the game reports of itself as it runs, for a replay to wait on (the
// headless backend's "until" lines): the facts it is in (the current screen,
// the current map, the event script running, the rooms the session list
// shows, the players of a network game) and the lines it shows in its message window or writes to the debugger
// output. The SDL backend lets the reports pass; the headless one keeps them.
#include <cstdint>
#include <string_view>

namespace platform {

enum class Fact : uint8_t { Screen, Map, Event, Sessions, Players };
enum class ReportedLine : uint8_t { Message, Debug };
constexpr int kFactCount = 5;
constexpr int kReportedLineKinds = 2;

void ReportFact(Fact fact, int value);
// Text in CP949, as the game shows or writes it.
void ReportLine(ReportedLine kind, std::string_view text);

}  // namespace platform
