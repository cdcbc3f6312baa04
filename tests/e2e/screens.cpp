#include "screens.h"

#include <fstream>
#include <sstream>
#include <stdlib.h>
#include <sys/wait.h>

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string folderWith(const std::string &puzzle)
{
    char folder[] = "/tmp/stepper-e2e-XXXXXX";
    const std::string path = mkdtemp(folder);
    std::ofstream(path + "/data4_6.txt", std::ios::binary) << puzzle;
    return path;
}

std::string transcriptOf(const std::string &program, const std::string &folder, const std::string &keys, int *status)
{
    std::ofstream(folder + "/keys", std::ios::binary) << keys;
    const std::string command = "cd '" + folder + "' && '" + program + "' < keys > transcript";
    *status = WEXITSTATUS(system(command.c_str()));
    return readFile(folder + "/transcript");
}

std::set<int> givenCells(const std::string &puzzle)
{
    std::set<int> cells;
    std::istringstream in(puzzle);
    int count, row, column, value;
    char comma;
    in >> count;
    for (int i = 0; i < count && in >> row >> comma >> column >> comma >> value; ++i)
        cells.insert(row * 9 + column);
    return cells;
}

std::vector<Frame> framesOf(const std::string &transcript)
{
    std::vector<Frame> frames;
    std::string banner;
    size_t at = transcript.find("step: ");
    while (at != std::string::npos) {
        Frame frame;
        const size_t boardStart = transcript.find(' ', at + 6);
        frame.stepLine = transcript.substr(at, boardStart - at);
        size_t line = boardStart;
        for (int i = 0; i < 20; ++i) {
            const size_t end = transcript.find('\n', line);
            frame.board.push_back(transcript.substr(line, end - line));
            line = end + 1;
        }
        frame.banner = banner;
        frames.push_back(frame);
        const size_t next = transcript.find("step: ", line);
        const size_t solution = transcript.find("Solution:", line);
        if (solution < next)
            banner = transcript.substr(solution, transcript.find('\n', solution) - solution);
        at = next;
    }
    return frames;
}

bool showsStep(const Terminal &t, const std::string &stepLine)
{
    return t.row(1) == stepLine && t.cursorAt(22, 1);
}
