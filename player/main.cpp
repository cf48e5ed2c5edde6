// movrel: plays one of the game's videos full screen; started by the game with
// the video's file name, e.g. "movrel visual1.avi".
#include <string>

#include "Player.h"

int main(int argc, char** argv) {
    // The command line after the program's name is the file name, blanks and all.
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    return movrel::RunPlayer(commandLine);
}
