// The I/O tab against an emulated Uno running the board program: what the test sets on
// the pins reaches the meters and lamps, and the toggles and slider reach the pins.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <thread>

#include "tests/firmware/emulated_uno.h"
#include "tests/ui/window_fixture.h"
#include "ui/analog_meter.h"

namespace tarvik {
namespace {

class EmulatedBoardTest : public testing::WindowTest {
 protected:
  // The board acts 5 ms after a command and then sleeps 10 ms per loop pass.
  static void LetTheBoardAct() { std::this_thread::sleep_for(std::chrono::milliseconds(40)); }
};

TEST_F(EmulatedBoardTest, PanelShowsAndSwitchesTheBoardsPins) {
  if (!*TARVIK_UNO_EMULATOR || !*TARVIK_BOARD_HEX) GTEST_SKIP() << "emulator not built";
  testing::EmulatedUno uno({"--app", TARVIK_BOARD_HEX});
  ASSERT_TRUE(uno.Running());
  const QString port = "pts/" + QString::fromStdString(uno.PtyName());
  io->ListBoxCOM->addItem(port);
  io->ListBoxCOM->setCurrentRow(io->ListBoxCOM->count() - 1);

  // Plugged in fresh, the board resets on the first open: at most two clicks.
  const QString connected =
      " Hardware an " + port + " verhält sich wie ein Arduino mit Norvex-Script";
  io->Button1Click();
  if (form->StatusText() != connected) io->Button1Click();
  ASSERT_EQ(form->StatusText(), connected);

  uno.Command("adc 0 2500");
  uno.Command("adc 1 1000");
  uno.Command("in 2 0");  // input 0 low, the others open (pull-ups)
  io->Timer2Timer();
  EXPECT_EQ(io->Anal1->Value(), 127);
  EXPECT_EQ(io->Anal2->Value(), 51);
  EXPECT_EQ(io->LabelIN->text(), "254");

  io->toggles[1]->click();
  io->toggles[7]->click();
  LetTheBoardAct();
  EXPECT_EQ(uno.Command("pin 11"), "1");
  EXPECT_EQ(uno.Command("pin 19"), "1");
  EXPECT_EQ(uno.Command("pin 12"), "0");

  io->TrackBarDAC->setValue(100);
  LetTheBoardAct();
  EXPECT_EQ(uno.Command("pwm"), "100");
  devices.ClosePort();
}

}  // namespace
}  // namespace tarvik
