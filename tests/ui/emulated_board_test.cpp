// The I/O tab against an emulated Uno as it comes out of the box with our board program:
// opening the port resets it, its bootloader keeps it silent for a while, then the board
// program answers. What the test sets on the pins reaches the meters and lamps, and the
// toggles and slider reach the pins.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <optional>

#include "tests/firmware/emulated_uno.h"
#include "tests/ui/window_fixture.h"
#include "ui/analog_meter.h"

namespace tarvik {
namespace {

// The window's device layer keeps the board's time, so the connect waits for the board as
// long as it would for a real one, however busy the machine running the emulator is.
class EmulatedBoardTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    using testing::Built;
    if (!Built(TARVIK_UNO_EMULATOR) || !Built(TARVIK_BOARD_HEX) || !Built(TARVIK_OPTIBOOT_HEX))
      GTEST_SKIP() << "emulator, board image or bootloader not built";
    uno.emplace(std::vector<std::string>{"--boot", TARVIK_OPTIBOOT_HEX, "--app", TARVIK_BOARD_HEX});
    ASSERT_TRUE(uno->Running());
    boardTime.emplace(*uno);
    onBoardTime.emplace(*boardTime, std::make_unique<NoI2cBus>());
    layer = &*onBoardTime;
    WindowTest::SetUp();
  }
  // The board serves its commands in order: once it has answered a polling tick's
  // reads, it has carried out every write sent before them.
  void LetTheBoardAct() { io->Timer2Timer(); }

  std::optional<testing::EmulatedUno> uno;
  std::optional<testing::BoardClock> boardTime;
  std::optional<DeviceLayer> onBoardTime;
};

TEST_F(EmulatedBoardTest, OneClickConnectsAFreshlyPluggedUnoAndSwitchesItsPins) {
  const QString port = "pts/" + QString::fromStdString(uno->PtyName());
  io->ListBoxCOM->addItem(port);
  io->ListBoxCOM->setCurrentRow(io->ListBoxCOM->count() - 1);

  io->Button1Click();
  ASSERT_EQ(
      form->StatusText().toStdString(),
      (" Hardware an " + port + " verhält sich wie ein Arduino mit Norvex-Script").toStdString());
  EXPECT_EQ(uno->Command("resets"), "1");  // the first open reset it, as on a real Uno

  uno->Command("adc 0 2500");
  uno->Command("adc 1 1000");
  uno->Command("in 2 0");  // input 0 low, the others open (pull-ups)
  io->Timer2Timer();
  EXPECT_EQ(io->Anal1->Value(), 127);
  EXPECT_EQ(io->Anal2->Value(), 51);
  EXPECT_EQ(io->LabelIN->text(), "254");

  io->toggles[1]->click();
  io->toggles[7]->click();
  LetTheBoardAct();
  EXPECT_EQ(uno->Command("pin 11"), "1");
  EXPECT_EQ(uno->Command("pin 19"), "1");
  EXPECT_EQ(uno->Command("pin 12"), "0");

  io->TrackBarDAC->setValue(100);
  LetTheBoardAct();
  EXPECT_EQ(uno->Command("pwm"), "100");
  onBoardTime->ClosePort();
}

}  // namespace
}  // namespace tarvik
