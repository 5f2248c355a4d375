// The program's options: a value that is not exactly what the option takes is refused with a
// message and a non-zero exit, never misread (before, "--scene 0x10" opened scene 16 and
// "--seed -1" wrapped round); a --log that cannot take the log fails the run.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>

#include "tests/support/TestSupport.h"

namespace {

// An exit code lies between 0 and 255, so a status left at -1 matches no row of the table below.
struct ProgramRun {
  int status = -1;
  std::string output;
};

// Blocks until the program ends. The shell splits args unquoted, which is how '' in a case arrives
// as an empty argument. Each run overwrites out.txt in dir, so no output carries over from the
// case before.
ProgramRun Program(const std::string& args, const testing_support::TempDir& dir) {
  std::string out = dir.File("out.txt");
  // The redirection order matters: 2>&1 after the file sends stderr there too, so messages on
  // either stream are found.
  std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + PELLOWIN_BINARY +
                    " --headless " + args + " > " + out + " 2>&1";
  int rc = std::system(cmd.c_str());
  ProgramRun r;
  // std::system returns a wait status, not the exit code: on Linux an exit with 2 comes back as
  // 512, from which WEXITSTATUS takes the 2.
  r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  std::ifstream in(out);
  r.output.assign(std::istreambuf_iterator<char>(in), {});
  return r;
}

}  // namespace

TEST(ProgramOptions, ValuesAreReadWholeAndExactlyOrRefused) {
  testing_support::TempDir dir;
  // Added to each row except the one that tests an empty --data-dir itself.
  const std::string data = " --data-dir " + dir.File("data");
  struct Case {
    std::string args;
    int status;
    std::string said;
  };
  // Status 2 is a refusal at the start; /dev/full opens but fails every write, so that run ends
  // with 1 instead. The twenty-digit seed is above the largest 64-bit number, about 1.8e19.
  const Case cases[] = {
      {"--frames 2 --seed 12" + data, 0, ""},
      {"--frames 2 --seconds 0.5 --size 800x600 --scene 2" + data, 0, ""},
      {"--frames 2 --seed 12abc" + data, 2, "bad value for --seed: 12abc"},
      {"--frames 2 --seed -1" + data, 2, "bad value for --seed: -1"},
      {"--frames 2 --seed 99999999999999999999" + data, 2, "bad value for --seed"},
      {"--frames 2 --scene 0x10" + data, 2, "bad value for --scene: 0x10"},
      {"--frames 2 --scene +3" + data, 2, "bad value for --scene: +3"},
      {"--frames 2 --size 1e3x720" + data, 2, "bad value for --size: 1e3x720"},
      {"--frames 2 --size 800x" + data, 2, "bad value for --size: 800x"},
      {"--frames 1.5" + data, 2, "bad value for --frames: 1.5"},
      {"--seconds 1e2" + data, 2, "bad value for --seconds: 1e2"},
      {"--seconds nan" + data, 2, "bad value for --seconds: nan"},
      {"--frames 2 --data-dir ''", 2, "--data-dir needs a folder, not an empty value"},
      {"--frames 2 --log ''" + data, 2, "--log needs a file, not an empty value"},
      {"--frames 2 --log " + dir.File("missing/run.log") + data, 2,
       "cannot open the log file " + dir.File("missing/run.log")},
      {"--frames 2 --log " + dir.Path().string() + data, 2,
       "cannot open the log file " + dir.Path().string() + ": Is a directory"},
      {"--frames 2 --log /dev/full" + data, 1, "Cannot write the log file /dev/full"},
  };
  for (const Case& c : cases) {
    ProgramRun r = Program(c.args, dir);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.output;
    // An empty said leaves the output unchecked; otherwise it may stand anywhere in it.
    if (!c.said.empty()) EXPECT_NE(r.output.find(c.said), std::string::npos) << r.output;
  }
}
