/*
 * Checks how the connect procedure tells which kind of board answered, through `BoardConnection`
 * and its emulated board. Each `DetectionCase` gives a board kind, an optional replacement answer
 * to command 1, the status text expected after connecting, the analog command bytes expected
 * afterwards, and the exact bytes the board received. `SetUp` loads a settings file that sets both
 * analog commands first, so each case shows whether detection kept or replaced them. Further tests
 * cover a port opened without the connect, boards that fall silent after the connect's question,
 * and analog reads through Quelor's own commands.
 */
#include "device/interface_detection.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "tests/device/board_connection.h"

namespace tarvik {
namespace {

using tools::BoardKind;
using Bytes = std::vector<uint8_t>;

// The analog commands before detection; only the older interfaces replace them.
constexpr uint8_t kAdc1 = 70;
// 70 and 71 belong to none of the interfaces tested here, so a case that expects them proves
// detection left the loaded settings alone.
constexpr uint8_t kAdc2 = 71;

// One detection scenario. `label` names the instantiated test and is all that `PrintTo` prints.
struct DetectionCase {
  const char* label;
  BoardKind kind;
  std::optional<uint8_t> olderAnswer;  // replaces the board's answer to command 1
  const char* text;
  uint8_t adc1, adc2;  // analog commands afterwards
  Bytes received;      // by the board: connect, detection's digital read, questions
};

// Lets gtest print a failing case by its label instead of dumping the struct's bytes.
void PrintTo(const DetectionCase& c, std::ostream* os) {
  *os << c.label;
}

class DetectionTest : public ::testing::TestWithParam<DetectionCase> {
 protected:
  // The file name carries the process id, so parallel test processes do not share it. It is
  // deleted right after `LoadSettings`, so the test sees only what was read at that call.
  void SetUp() override {
    const std::string path =
        ::testing::TempDir() + "tarvik_detect_" + std::to_string(getpid()) + ".ini";
    std::ofstream(path) << "[Hard]\nadc1=" << int{kAdc1} << "\nadc2=" << int{kAdc2} << "\n";
    link.layer.LoadSettings(path);
    std::filesystem::remove(path);
  }
  // Built by member initialisation, before `SetUp` runs, so the settings are loaded into the
  // connection that the test then uses.
  testing::BoardConnection link{GetParam().kind, 1};
};

TEST_P(DetectionTest, TellsTheKindOfBoard) {
  const DetectionCase& c = GetParam();
  // Set before `Connect`, because detection asks command 1 during the connect.
  if (c.olderAnswer) link.board.SetOlderInterfaceAnswer(*c.olderAnswer);
  const ConnectionResult connected = link.Connect();
  ASSERT_TRUE(connected.connected);
  EXPECT_EQ(connected.status, link.BehavesLike(c.text));
  EXPECT_EQ(link.layer.settings().adc1, c.adc1);
  EXPECT_EQ(link.layer.settings().adc2, c.adc2);
  EXPECT_EQ(link.board.Received(), c.received);
}

// Expected bytes at the board, in order: 211 for the connect, 211 again for identification's
// digital read, then 13 and, unless 13 got its answer, 1.
const Bytes kScriptAsked{211, 211, 13};
const Bytes kBothAsked{211, 211, 13, 1};

INSTANTIATE_TEST_SUITE_P(
    Boards, DetectionTest,
    ::testing::Values(
        // A board with our program answers 3 and is not asked the second question.
        DetectionCase{"Firmware",
                      BoardKind::kArduinoFirmware,
                      {},
                      "Arduino mit Norvex-Script",
                      kAdc1,
                      kAdc2,
                      kScriptAsked},
        DetectionCase{"Listing",
                      BoardKind::kArduinoListing,
                      {},
                      "DigiSpark mit Norvex-Script",
                      kAdc1,
                      kAdc2,
                      kBothAsked},
        DetectionCase{"DigiSpark",
                      BoardKind::kDigiSpark,
                      {},
                      "DigiSpark mit Norvex-Script",
                      kAdc1,
                      kAdc2,
                      kBothAsked},
        DetectionCase{"Quelor", BoardKind::kQuelor, {}, "Quelor-Interface", 48, 49, kBothAsked},
        DetectionCase{"CControl", BoardKind::kCControl, {}, "C-Control", kAdc1, kAdc2, kBothAsked},
        DetectionCase{"Norvex", BoardKind::kNorvex, {}, "Norvex", 60, 58, kBothAsked},
        DetectionCase{"Norvex200", BoardKind::kNorvex, 200, "Norvex", 60, 58, kBothAsked},
        DetectionCase{"Norvex209", BoardKind::kNorvex, 209, "Norvex", 60, 58, kBothAsked},
        // Unknown answers to 1, and none to 13: the script fall-back.
        DetectionCase{"Answer210", BoardKind::kNorvex, 210, "Arduino mit Norvex-Script", kAdc1,
                      kAdc2, kBothAsked},
        DetectionCase{"Answer9", BoardKind::kNorvex, 9, "Arduino mit Norvex-Script", kAdc1, kAdc2,
                      kBothAsked},
        // Junk answers: 129 to 13, 7 to 1.
        DetectionCase{
            "Junk", BoardKind::kJunk, {}, "Arduino mit Norvex-Script", kAdc1, kAdc2, kBothAsked}),
    [](const ::testing::TestParamInfo<DetectionCase>& info) { return info.param.label; });

// The port is opened with `OpenPort` alone, so no connection is set up. Detection then reports
// "Simulation" without sending the board a single byte.
TEST(Detection, WithoutAConnectionAsksNothing) {
  testing::BoardConnection link(BoardKind::kArduinoFirmware);
  ASSERT_GT(link.layer.OpenPort(link.board.name(), 9600, 8, 1), 0);
  EXPECT_EQ(link.layer.DetectInterface(), "Simulation");
  EXPECT_TRUE(link.board.Received().empty());
}

// A board that answers the connect's question but not identification's digital read
// has lost the connection: the connect is not recognised, never "wie ein Simulation".
struct FallingSilentCase {
  const char* label;
  BoardKind kind;
};

void PrintTo(const FallingSilentCase& c, std::ostream* os) {
  *os << c.label;
}

class FallingSilentTest : public ::testing::TestWithParam<FallingSilentCase> {};

TEST_P(FallingSilentTest, IsNotRecognisedAndThePortIsClosed) {
  testing::BoardConnection link(GetParam().kind, 1);
  const ConnectionResult result = link.Connect();
  EXPECT_FALSE(result.connected);
  EXPECT_EQ(result.status, link.NotRecognised());
  EXPECT_FALSE(link.layer.IsConnected());
  EXPECT_FALSE(link.layer.PortOpen());
  EXPECT_FALSE(link.board.IsOpenByHost());
  // Only the two 211 bytes arrive: the connect's question is answered, the digital read is not,
  // and questions 13 and 1 are never sent.
  EXPECT_EQ(link.board.Received(), (Bytes{211, 211}));
  EXPECT_EQ(link.layer.DetectHardwareKind(), HardwareKind::kSimulation);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, FallingSilentTest,
    ::testing::Values(FallingSilentCase{"AfterItsFirstAnswer", BoardKind::kFallsSilent},
                      FallingSilentCase{"EveryOtherCommand", BoardKind::kEveryOther}),
    [](const ::testing::TestParamInfo<FallingSilentCase>& info) { return info.param.label; });

// After detection the analog reads use the interface's own command bytes.
TEST(Detection, QuelorReadsAnalogInputsWith48And49) {
  testing::BoardConnection link(BoardKind::kQuelor);
  link.board.SetInputA(12);
  link.board.SetInputB(34);
  ASSERT_EQ(link.Connect().status, link.BehavesLike("Quelor-Interface"));
  EXPECT_EQ(link.layer.ReadAnalog(1), 12);
  EXPECT_EQ(link.layer.ReadAnalog(2), 34);
  // 48 and 49 follow the detection bytes, so the reads used Quelor's commands and not the 70 and
  // 71 from before.
  EXPECT_EQ(link.board.Received(), (Bytes{211, 211, 13, 1, 48, 49}));
  EXPECT_TRUE(link.layer.IsConnected());
}

}  // namespace
}  // namespace tarvik
