#pragma once
// DeviceLayer: the one module through which the program measures and switches.
// Sources in fixed precedence: a serial board that has answered, then the host I²C
// chips, then the built-in simulation. Hardware faults are never errors: they show
// only as a -1 result (serial board fell silent) and as flags.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "device/board.h"
#include "device/clock.h"
#include "device/i2c_bus.h"
#include "device/interface_detection.h"
#include "device/lcd.h"
#include "device/serial_port.h"
#include "device/settings.h"

namespace tarvik {

class DeviceLayer : public Board {
 public:
  static constexpr double kSimulationBaseFrequency = 0.025;  // cycles/s of input A
  static constexpr double kTwoPi = 6.283185307179586;
  static constexpr uint8_t kDac12Address = 0x60;

  DeviceLayer(Clock& clock, std::unique_ptr<I2cBus> bus, std::string devDir = "/dev");
  DeviceLayer(const DeviceLayer&) = delete;
  DeviceLayer& operator=(const DeviceLayer&) = delete;

  // Measuring and switching.
  int ReadAnalog(int channel) override;
  int ReadDigital() override;
  void WriteDigital(uint8_t value) override;
  void WriteAnalog(uint8_t value) override;

  bool IsConnected() const { return connected_; }
  bool I2cAnswered() const { return i2cAnswered_; }
  uint8_t LastDigitalOut() const override { return lastDigitalOut_; }
  uint8_t LastDigitalIn() const override { return lastDigitalIn_; }
  uint8_t LastAnalogOut() const override { return lastAnalogOut_; }
  void SetSimulationFactor(double factor) { simulationFactor_ = factor; }

  void StopwatchStart() override;
  uint32_t StopwatchElapsed() const override;
  Clock& clock() const override { return clock_; }

  // A 440 Hz tone of about 80 ms from the sound system; returns when it has ended.
  void Beep();

  // Start-up: settings file (in the working directory), I²C bus, LCD greeting.
  void LoadSettings(const std::string& settingsPath = kSettingsFileName);
  // Exit: blank the LCD, close the I²C bus, close the serial port.
  void ShutdownDevices();

  // Serial port operations.
  int OpenPort(const std::string& name, int baud, int dataBits, int stopBits);
  int OpenPortWithSettings(const std::string& name);
  void ClosePort();
  bool PortOpen() const { return serial_.IsConfigured(); }
  // Why the last OpenPort failed (an errno value); 0 after a success.
  int PortOpenError() const { return serial_.OpenError(); }
  // The device file of a port name ("/dev/ttyUSB0").
  std::string PortPath(const std::string& name) const { return serial_.PathOf(name); }
  // The connect procedure's question to the port it has just opened: the digital
  // inputs, asked although no board is connected yet, with `timeoutMs` for the answer.
  // An answer sets the connected flag; silence leaves the port open, so the procedure
  // may ask again. -1 when no answer came or no port is open.
  int ProbeBoard(int timeoutMs = kAnswerTimeoutMs);
  void FlushPortInput() { serial_.FlushInput(); }
  void FlushPortOutput() { serial_.FlushOutput(); }
  void SetPortDtr(bool on) { serial_.SetDtr(on); }
  void SetPortRts(bool on) { serial_.SetRts(on); }
  void SendByte(uint8_t byte) { serial_.SendByte(byte); }
  int ReceiveByte() { return serial_.ReceiveByte(); }
  // Tells which kind of board answers; may change adc1/adc2 in memory.
  std::string DetectInterface();
  HardwareKind DetectHardwareKind();

  // I²C bus operations.
  void I2cOpen();
  void I2cClose();
  void I2cSelect(uint8_t address) { bus_->Select(address); }
  int I2cWrite(const uint8_t* data, int count) { return bus_->Write(data, count); }
  int I2cWrite(std::initializer_list<uint8_t> bytes);
  int I2cRead(uint8_t* data, int count) { return bus_->Read(data, count); }
  uint8_t LcdAddress() const { return settings_.i2clcd; }
  uint8_t DigitalInAddress() const { return settings_.i2cdin; }
  uint8_t DigitalOutAddress() const { return settings_.i2cdout; }
  // Whether a chip answers a one-byte read at `address`; leaves it selected.
  bool ProbeI2c(uint8_t address);

  // The LCD behind the expander at i2clcd (selected after every exchange).
  void LcdClear() { lcd_.Clear(); }
  void LcdHome() { lcd_.Home(); }
  void LcdSetCursor(int column, int row) { lcd_.SetCursor(column, row); }
  void LcdWriteText(std::string_view text) { lcd_.WriteText(text); }
  void LcdWriteAt(int column, int row, std::string_view text) { lcd_.WriteAt(column, row, text); }
  void LcdBacklight(bool on) { lcd_.Backlight(on); }
  void LcdOff() { lcd_.Off(); }

  const Settings& settings() const { return settings_; }

 private:
  int ReadSerialAnalog(int channel);
  int AskForDigitalInputs(int timeoutMs = kAnswerTimeoutMs);
  int ReadHostAnalog(int channel);
  int SimulatedAnalog(int channel) const;
  bool ReadPcf8591(int channel, int& value);
  bool ReadBh1750(int channel, int& value);
  bool ReadAds1115(int channel, int& value);
  void GreetOnLcd();
  uint32_t Tick() const { return static_cast<uint32_t>(clock_.MonotonicMs()); }

  Clock& clock_;
  std::unique_ptr<I2cBus> bus_;
  Lcd lcd_{*bus_, clock_};
  SerialPort serial_;
  Settings settings_;
  bool connected_ = false;
  bool i2cAnswered_ = false;
  uint8_t lastDigitalOut_ = 0;
  uint8_t lastDigitalIn_ = 0;
  uint8_t lastAnalogOut_ = 0;
  double simulationFactor_ = 1.0;
  uint32_t stopwatchStart_ = 0;
};

}  // namespace tarvik
