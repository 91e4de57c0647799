/*
 * Drives the window fixture's I/O panel directly. It calls the polling tick Timer2Timer and the
 * port-list tick Timer1Timer by hand, with the fake clock set to chosen times, and compares what
 * meters, labels, toggles and lamps show with the device layer. Output controls are checked the
 * other way round: the last byte the device layer received is read back. It also checks the
 * controls' object names, captions and hint texts.
 */
#include "ui/io_panel.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QWheelEvent>

#include "tests/ui/window_fixture.h"
#include "ui/analog_meter.h"

namespace tarvik {
namespace {

using IoPanelTest = testing::WindowTest;

TEST_F(IoPanelTest, ControlsCarryTheirNamesCaptionsAndHints) {
  EXPECT_EQ(Find<QPushButton>("Button1")->text(), "Seriell &verbinden");
  EXPECT_FALSE(Find<QPushButton>("Button1")->isEnabled());
  EXPECT_EQ(Find<QPushButton>("NoHard")->toolTip(),
            "Trennt sofort und wechselt in den Simulations-Betrieb");
  EXPECT_EQ(Find<QLabel>("LabelE1")->toolTip(), "Arduino Pin A0\r\nDigiSpark Pin 4");
  EXPECT_TRUE(
      Find<QListWidget>("ListBoxCOM")
          ->toolTip()
          .startsWith("LINUX erfordert evtl. Freigabe durch z. B.\n\nsudo usermod -aG dialout"));
  // Toggles are named ToggleBox0..7 and lamps Shape2..9, each with a Tag of 1 << bit; bit 5, for
  // example, gives 32.
  for (int bit = 0; bit < 8; ++bit) {
    auto* toggle = Find<QPushButton>(qPrintable(QString("ToggleBox%1").arg(bit)));
    auto* lamp = Find<QFrame>(qPrintable(QString("Shape%1").arg(bit + 2)));
    EXPECT_EQ(toggle->text(), QString("&%1").arg(bit));
    EXPECT_EQ(toggle->property("Tag").toInt(), 1 << bit);
    EXPECT_EQ(lamp->property("Tag").toInt(), 1 << bit);
    EXPECT_EQ(lamp->size(), QSize(22, 8));
  }
  // Bit 0 sits rightmost.
  EXPECT_GT(io->toggles[0]->x(), io->toggles[7]->x());
  EXPECT_GT(io->lamps[0]->x(), io->lamps[7]->x());
  // isVisibleTo checks the label is hidden even though the window is not shown.
  EXPECT_FALSE(Find<QLabel>("i2cLCD")->isVisibleTo(form.get()));
}

TEST_F(IoPanelTest, PollingTickShowsSimulatedInputs) {
  clock.ms = 20000;  // input A at its minimum
  io->Timer2Timer();
  EXPECT_EQ(io->Anal1->Value(), 0);
  EXPECT_EQ(io->Anal1->Caption(), "0.00");
  EXPECT_EQ(io->Anal2->Value(), devices.ReadAnalog(2));
  EXPECT_EQ(io->LabelIN->text(), "0");

  clock.ms = 0;  // full scale: 254 = 0b11111110
  io->Timer2Timer();
  // 254 counts at 51 counts per volt is 4.98 V.
  EXPECT_EQ(io->Anal1->Caption(), "4.98");
  EXPECT_EQ(io->LabelIN->text(), "254");
  // The same value in hex.
  EXPECT_EQ(io->LabelIN->toolTip(), "0xFE");
  // 254 has bit 0 clear and bit 1 set, so these two lamps differ.
  EXPECT_NE(io->lamps[0]->palette().color(QPalette::Window),
            io->lamps[1]->palette().color(QPalette::Window));
  EXPECT_EQ(form->Timer2->interval(), 50);
}

TEST_F(IoPanelTest, PollingFollowsOutputsWrittenByOthers) {
  // 5 sets bits 0 and 2, which the tick copies to toggles 0 and 2.
  devices.WriteDigital(5);
  devices.WriteAnalog(77);
  io->Timer2Timer();
  EXPECT_TRUE(io->toggles[0]->isChecked());
  EXPECT_TRUE(io->toggles[2]->isChecked());
  EXPECT_EQ(io->LabelOUT->text(), "5");
  EXPECT_EQ(io->Anal3->Value(), 77);
}

TEST_F(IoPanelTest, TogglesWriteTheirByte) {
  io->toggles[1]->click();
  io->toggles[6]->click();
  // Toggles 1 and 6 give 2 + 64 = 66; clicking toggle 1 again clears its bit and leaves 64.
  EXPECT_EQ(devices.LastDigitalOut(), 66);
  EXPECT_EQ(io->LabelOUT->text(), "66");
  io->toggles[1]->click();
  EXPECT_EQ(devices.LastDigitalOut(), 64);
}

TEST_F(IoPanelTest, SliderSetsAnalogOutputAndWheelMovesWholeNotches) {
  io->TrackBarDAC->setValue(102);
  EXPECT_EQ(devices.LastAnalogOut(), 102);
  // 102 counts / 51 = 2.00 V.
  EXPECT_EQ(io->Anal3->Caption(), "2.00");
  const struct {
    int delta, expected;
  } wheels[] = {{120, 103}, {60, 103}, {-119, 103}, {-240, 101}, {360, 104}};
  for (auto w : wheels) {
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, w.delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(io->TrackBarDAC, &wheel);
    EXPECT_EQ(io->TrackBarDAC->value(), w.expected) << w.delta;
  }
}

TEST_F(IoPanelTest, ClickOnAMeterFlipsTheThreeVoltScale) {
  io->TrackBarDAC->setValue(255);
  // A click on any meter toggles CheckBox2; here it switches to the 3.3 V scale.
  emit io->Anal2->clicked();
  EXPECT_TRUE(io->CheckBox2->isChecked());
  EXPECT_EQ(io->Anal1->Scale(), "0;;;1;;;2;;;3;3.3");
  // 255 counts over 3.3 V is about 77.27 counts per volt.
  EXPECT_DOUBLE_EQ(io->CountsPerVolt(), 255 / 3.3);
  clock.ms = 0;
  io->Timer2Timer();
  // 254 / 77.27 is about 3.287, rounded to 3.29.
  EXPECT_EQ(io->Anal1->Caption(), "3.29");  // 254 counts
  io->TrackBarDACChange();
  // The full 255 counts read 3.30 V.
  EXPECT_EQ(io->Anal3->Caption(), "3.30");
  // Clicking again returns to the 5 V scale.
  emit io->Anal1->clicked();
  EXPECT_EQ(io->Anal2->Scale(), "0;1;2;3;4;5");
  EXPECT_DOUBLE_EQ(io->CountsPerVolt(), 51.0);
}

TEST_F(IoPanelTest, SimulationTimesTenAndNeedleColour) {
  io->CheckBoxX10->setChecked(true);
  clock.ms = 2000;
  // With times ten ticked, 2000 ms gives the 0 that 20000 ms gives in
  // PollingTickShowsSimulatedInputs.
  EXPECT_EQ(devices.ReadAnalog(1), 0);
  io->CheckBoxNeedle->setChecked(true);
  EXPECT_EQ(io->Anal1->NeedleColor(), kPureRed);
  // Anal3 shows the analog output and keeps the menu-text colour.
  EXPECT_EQ(io->Anal3->NeedleColor(), kMenuText);
  io->NoHardClick();
  EXPECT_EQ(io->Anal2->NeedleColor(), kMenuText);
  EXPECT_EQ(form->StatusText(), " Verbindung getrennt, Simulation aktiv.");
}

// Only the number of ports is compared: the selection survives refreshes that keep it.
TEST_F(IoPanelTest, PortListRefreshComparesCounts) {
  QString ports = "ttyUSB0,ttyACM0";
  io->portLister = [&] { return ports.toStdString(); };
  io->Timer1Timer();
  EXPECT_EQ(io->ListBoxCOM->count(), 2);
  // The list is sorted, so ttyACM0 comes first and is selected.
  EXPECT_EQ(io->ListBoxCOM->currentItem()->text(), "ttyACM0");  // sorted, first selected
  EXPECT_TRUE(io->Button1->isEnabled());
  io->ListBoxCOM->setCurrentRow(1);
  ports = "ttyUSB1,ttyACM0";
  // The count is still two, so the list is not rebuilt: item 1 keeps its old name and row 1 stays
  // selected.
  io->Timer1Timer();
  EXPECT_EQ(io->ListBoxCOM->item(1)->text(), "ttyUSB0");
  EXPECT_EQ(io->ListBoxCOM->currentRow(), 1);
  ports = "";
  io->Timer1Timer();
  EXPECT_EQ(io->ListBoxCOM->count(), 0);
  // With no ports the connect button is disabled.
  EXPECT_FALSE(io->Button1->isEnabled());
}

TEST_F(IoPanelTest, ConnectWithoutAPortStaysInSimulation) {
  io->portLister = [] { return std::string("ttyUSB9"); };
  io->Timer1Timer();
  // With Control held, the click first shows the port settings as a message.
  modifiers = Qt::ControlModifier;
  io->TrackBarDAC->setValue(9);
  // No peer serves ttyUSB9, so the connect fails and the analog output set before it stays.
  io->Button1Click();
  EXPECT_EQ(messages, QStringList{"ttyUSB9:19200,8,N,2"});
  EXPECT_EQ(form->StatusText(), " Keine Verbindung.");
  EXPECT_FALSE(io->CheckBoxNeedle->isChecked());
  EXPECT_TRUE(form->Timer2->isActive());
  EXPECT_EQ(devices.LastAnalogOut(), 9);
}

}  // namespace
}  // namespace tarvik
