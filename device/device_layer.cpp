#include "device/device_layer.h"

#include <cmath>

#include "device/beep.h"
#include "device/rounding.h"

namespace tarvik {

DeviceLayer::DeviceLayer(Clock& clock, std::unique_ptr<I2cBus> bus, std::string devDir)
    : clock_(clock), bus_(std::move(bus)), serial_(clock, std::move(devDir)) {}

// ---- analog inputs --------------------------------------------------------------

int DeviceLayer::ReadAnalog(int channel) {
  return connected_ ? ReadSerialAnalog(channel) : ReadHostAnalog(channel);
}

int DeviceLayer::ReadSerialAnalog(int channel) {
  if (channel != 1 && channel != 2) return 0;  // a board has only inputs A and B
  serial_.SendByte(channel == 1 ? settings_.adc1 : settings_.adc2);
  int r = serial_.ReceiveByte();
  if (r < 0) ClosePort();
  return r;
}

int DeviceLayer::ReadHostAnalog(int channel) {
  int value = 0;
  if (ReadPcf8591(channel, value) || ReadBh1750(channel, value) || ReadAds1115(channel, value))
    return value;
  return SimulatedAnalog(channel);
}

bool DeviceLayer::ReadPcf8591(int channel, int& value) {
  uint8_t in[4] = {};
  bus_->Select(settings_.i2cadc);
  I2cWrite({0x45});  // DAC on, four single-ended inputs, auto-increment from input 1
  i2cAnswered_ = bus_->Read(in, 4) == 4;
  bus_->Select(settings_.i2clcd);
  static constexpr int kByteOfChannel[] = {3, 0, 1, 2};  // A is the 4th byte, B the 1st
  if (i2cAnswered_) value = in[kByteOfChannel[(channel - 1) & 3]];
  return i2cAnswered_;
}

bool DeviceLayer::ReadBh1750(int channel, int& value) {
  uint8_t in[2] = {};
  bus_->Select(settings_.i2cBH1750);
  I2cWrite({0x13});
  i2cAnswered_ = bus_->Read(in, 2) == 2;
  bus_->Select(settings_.i2clcd);
  if (!i2cAnswered_) return false;
  // The sensor gives only two bytes; inputs C and D read 0 rather than falling through
  // to an unrelated source while a light sensor answers.
  value = channel == 1 ? in[0] : channel == 2 ? in[1] : 0;
  return true;
}

bool DeviceLayer::ReadAds1115(int channel, int& value) {
  if (channel != 1 && channel != 2) return false;
  uint8_t in[2] = {};
  bus_->Select(settings_.i2cADS1115);
  // Single-shot conversion against ground, ±6.144 V, 128 samples/s, comparator off.
  // The 10 ms conversion wait is only spent on a chip that took the command: a
  // machine without the chip (or without a bus) must not pay it on every reading.
  i2cAnswered_ = I2cWrite({0x01, static_cast<uint8_t>(channel == 1 ? 0xC1 : 0xD1), 0x83}) == 3;
  if (i2cAnswered_) {
    clock_.SleepMs(10);
    I2cWrite({0x00});
    i2cAnswered_ = bus_->Read(in, 2) == 2;
  }
  if (i2cAnswered_) {
    int raw = static_cast<int16_t>(static_cast<uint16_t>(in[0] << 8 | in[1]));
    double v = std::max(raw + 20, 0);
    value = static_cast<int>(RoundHalfEven(v * 0.0001875 * 51));  // up to 314: not clamped
  }
  bus_->Select(settings_.i2clcd);
  return i2cAnswered_;
}

int DeviceLayer::SimulatedAnalog(int channel) const {
  const double f = kSimulationBaseFrequency * simulationFactor_;
  const double t = Tick() / 1000.0;
  const double frequency = channel == 1 ? f : f + f / 25;
  return static_cast<int>(RoundHalfEven(127 + 127 * std::cos(kTwoPi * frequency * t)));
}

// ---- digital inputs and outputs --------------------------------------------------

// Only a connected board is asked: a port that is merely open may belong to the
// firmware upload, whose bootloader must not receive `din` from a polling timer.
int DeviceLayer::ReadDigital() {
  if (connected_) {
    const int r = AskForDigitalInputs();
    if (r < 0) ClosePort();
    return r;
  }
  uint8_t pins = 0;
  bus_->Select(settings_.i2cdin);
  // Without an input expander the inputs show the bit pattern of analog input A.
  int r = bus_->Read(&pins, 1) >= 0 ? pins : ReadAnalog(1);
  bus_->Select(settings_.i2clcd);
  lastDigitalIn_ = static_cast<uint8_t>(r);
  return r;
}

int DeviceLayer::ProbeBoard(int timeoutMs) {
  if (!serial_.IsConfigured()) return -1;
  const int r = AskForDigitalInputs(timeoutMs);
  connected_ = r >= 0;
  return r;
}

// Stale input is dropped first, so the answer read is the one to this question.
int DeviceLayer::AskForDigitalInputs(int timeoutMs) {
  serial_.FlushInput();
  serial_.SendByte(settings_.din);
  return serial_.ReceiveByte(timeoutMs);
}

void DeviceLayer::WriteDigital(uint8_t value) {
  lastDigitalOut_ = value;
  if (connected_) {
    serial_.SendByte(settings_.dout);
    serial_.SendByte(value);
  }
  if (ProbeI2c(settings_.i2cdout)) I2cWrite({value});
  bus_->Select(settings_.i2clcd);
}

void DeviceLayer::WriteAnalog(uint8_t value) {
  lastAnalogOut_ = value;
  if (connected_) {
    serial_.SendByte(settings_.aout);
    serial_.SendByte(value);
  }
  if (ProbeI2c(settings_.i2cdac)) {
    I2cWrite({0x40, value});  // PCF8591: analog output on
  } else if (ProbeI2c(kDac12Address)) {
    const int w = value == 255 ? 4095 : value * 16;
    I2cWrite({0x40, static_cast<uint8_t>(w / 256), static_cast<uint8_t>(w % 256)});
  }
  bus_->Select(settings_.i2clcd);
}

bool DeviceLayer::ProbeI2c(uint8_t address) {
  uint8_t probe = 0;
  bus_->Select(address);
  return bus_->Read(&probe, 1) >= 0;
}

int DeviceLayer::I2cWrite(std::initializer_list<uint8_t> bytes) {
  return bus_->Write(bytes.begin(), static_cast<int>(bytes.size()));
}

void DeviceLayer::Beep() {
  RunBeepCommand();
}

// ---- stopwatch ---------------------------------------------------------------------

void DeviceLayer::StopwatchStart() {
  stopwatchStart_ = Tick();
}

uint32_t DeviceLayer::StopwatchElapsed() const {
  return Tick() - stopwatchStart_;
}

// ---- start, exit, serial connection ------------------------------------------------

void DeviceLayer::LoadSettings(const std::string& settingsPath) {
  ReadSettingsFile(settingsPath, settings_);
  GreetOnLcd();
}

// Sent whether or not an LCD is there: without one every transfer just fails.
void DeviceLayer::GreetOnLcd() {
  I2cOpen();
  I2cSelect(settings_.i2clcd);
  lcd_.Initialise();  // the controller may still be in its 8-bit power-up mode
  lcd_.Clear();
  lcd_.SetCursor(0, 0);
  lcd_.WriteText("Willkommen bei");
  lcd_.Backlight(true);
  lcd_.WriteAt(0, 1, "TarvikRubrin");
}

void DeviceLayer::ShutdownDevices() {
  lcd_.Off();
  I2cClose();
  ClosePort();
}

void DeviceLayer::I2cOpen() {
  lcd_.SetBusOpen(bus_->Open(settings_.i2cBUS));
}

void DeviceLayer::I2cClose() {
  bus_->Close();
  lcd_.SetBusOpen(false);
}

int DeviceLayer::OpenPort(const std::string& name, int baud, int dataBits, int stopBits) {
  ClosePort();
  return serial_.Open(name, baud, dataBits, stopBits);
}

int DeviceLayer::OpenPortWithSettings(const std::string& name) {
  return OpenPort(name, settings_.baudrate, settings_.databits, settings_.stopbits);
}

void DeviceLayer::ClosePort() {
  serial_.Close();
  connected_ = false;
}

}  // namespace tarvik
