// The program's LCD output through the window's glue, decoded by the LCD model on a
// simulated I²C bus.
#include <gtest/gtest.h>

#include <QPushButton>

#include "device/device_layer.h"
#include "device/hd44780_model.h"
#include "device/simulated_i2c_bus.h"
#include "program/program_page.h"
#include "tests/device/fake_clock.h"
#include "tests/program_ui/program_lines.h"
#include "ui/main_window.h"

namespace tarvik {
namespace {

// Builds its own device layer on a simulated bus with an LCD backpack at address 0x27, so the test
// can read back the display and its backlight.
class ProgramLcdTest : public ::testing::Test {
 protected:
  ProgramLcdTest() {
    auto bus = std::make_unique<SimulatedI2cBus>();
    // The pointer is kept before the bus is moved into the device layer; moving the owning pointer
    // leaves the backpack where it is.
    backpack = &bus->Attach<LcdBackpack>(0x27);
    devices = std::make_unique<DeviceLayer>(clock, std::move(bus));
    form = std::make_unique<TForm1>(*devices, QStringList());
    page = form->programPage;
  }
  // The window goes first, while the device layer it was built on still exists.
  ~ProgramLcdTest() override { form.reset(); }

  testing::FakeClock clock;
  LcdBackpack* backpack = nullptr;
  std::unique_ptr<DeviceLayer> devices;
  std::unique_ptr<TForm1> form;
  ProgramPage* page = nullptr;
};

TEST_F(ProgramLcdTest, RunLightsTheLcdAndWritesSchreibeLines) {
  testing::SetStoredLines(*page, {"PROGRAMM", " Schreibe 0 Hallo", " Schreibe Zahl", "ENDE."});
  page->ButtonRUN->click();
  EXPECT_TRUE(backpack->Backlight());
  // One tick per line: four ticks run the four-line program to its end, which stops the run and
  // turns the backlight off.
  for (int step = 0; step < 4; ++step) page->TimerRunTimer();
  EXPECT_EQ(backpack->lcd.Row(0).substr(0, 7), " HALLO ");
  EXPECT_EQ(backpack->lcd.Row(1).substr(0, 2), "0 ");
  EXPECT_EQ(page->ButtonRUN->text(), "&Start");
  EXPECT_FALSE(backpack->Backlight());

  testing::SetStoredLines(*page, {"PROGRAMM", " Neues Blatt", "ENDE."});
  page->ButtonRUN->click();
  // Three ticks run the three-line program; Neues Blatt blanks all 20 columns of row 0.
  for (int step = 0; step < 3; ++step) page->TimerRunTimer();
  EXPECT_EQ(backpack->lcd.Row(0), std::string(20, ' '));
}

}  // namespace
}  // namespace tarvik
