#pragma once
// Models of the chips the program uses on the host's I²C bus. Each takes exactly the
// transactions the program sends to it and refuses (-1) anything else, so a wrong
// byte sequence shows up as an absent chip in tests.
#include <array>
#include <cstdint>

#include "device/clock.h"
#include "device/simulated_i2c_bus.h"

namespace tarvik {

// PCF8591: four 8-bit analog inputs and one analog output. The control byte chooses
// the first input and auto-increment; further bytes of a write set the output.
class Pcf8591 : public I2cChip {
 public:
  int Write(const uint8_t* data, int count) override;
  int Read(uint8_t* data, int count) override;

  uint8_t Output() const { return output_; }
  bool OutputEnabled() const { return control_ & kOutputEnable; }

  std::array<uint8_t, 4> inputs{};  // levels at AIN0..AIN3

 private:
  static constexpr uint8_t kOutputEnable = 0x40;
  static constexpr uint8_t kAutoIncrement = 0x04;
  uint8_t control_ = 0;
  int channel_ = 0;
  uint8_t output_ = 0;
};

// BH1750 light sensor in continuous low-resolution mode: a 16-bit reading, high byte
// first.
class Bh1750 : public I2cChip {
 public:
  int Write(const uint8_t* data, int count) override;
  int Read(uint8_t* data, int count) override;

  uint16_t level = 0;

 private:
  bool measuring_ = false;
};

// ADS1115 16-bit ADC: single-shot conversions of AIN0 or AIN1 against ground. A
// conversion at 128 samples/s takes 1/128 s; until then the conversion register keeps
// its previous result.
class Ads1115 : public I2cChip {
 public:
  explicit Ads1115(const Clock& clock) : clock_(clock) {}
  int Write(const uint8_t* data, int count) override;
  int Read(uint8_t* data, int count) override;

  std::array<int16_t, 2> inputs{};  // conversion codes of AIN0 and AIN1

 private:
  static constexpr int kConversionMs = 8;
  void FinishConversion();

  const Clock& clock_;
  uint8_t pointer_ = 0;
  uint16_t config_ = 0x8583;  // power-on default
  int16_t conversion_ = 0;
  int pendingInput_ = -1;
  uint64_t conversionStart_ = 0;
};

// PCF8574 8-bit port expander: single-byte reads of the pins and writes of the latch.
// The pins are quasi-bidirectional: a pin reads low when the latch or the outside
// pulls it low.
class Pcf8574 : public I2cChip {
 public:
  int Write(const uint8_t* data, int count) override;
  int Read(uint8_t* data, int count) override;

  uint8_t Latch() const { return latch_; }

  uint8_t pins = 0xFF;  // what the outside drives; open inputs read high

 protected:
  virtual void OnLatch(uint8_t /*latch*/) {}

 private:
  uint8_t latch_ = 0xFF;
};

// The 12-bit DAC at 0x60: a probe read, and the three-byte write of its register
// (0x40, then the 12-bit code right-aligned, high byte first).
class Dac12 : public I2cChip {
 public:
  int Write(const uint8_t* data, int count) override;
  int Read(uint8_t* data, int count) override;

  int Code() const { return code_; }

 private:
  int code_ = 0;
};

}  // namespace tarvik
