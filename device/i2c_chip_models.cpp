/*
 * Implements the I²C chip models at byte level. Each Write accepts only the exact transaction form
 * the device layer sends and returns its byte count; anything else returns -1, which the caller
 * sees as an absent chip. Writes set per-chip state that later Reads consult: the control byte,
 * the measuring flag, the register pointer, the latch or the DAC code. The ADS1115 result depends
 * on the clock, because a started conversion reaches the conversion register only once 8 ms have
 * passed. That check happens lazily on the next write or read.
 */
#include "device/i2c_chip_models.h"

namespace tarvik {

// ---- PCF8591 -----------------------------------------------------------------------

int Pcf8591::Write(const uint8_t* data, int count) {
  // Bits 7 and 3 of the control byte must be 0; only four single-ended inputs (bits 5..4
  // = 00) are wired.
  if (count < 1 || (data[0] & 0xB8) != 0) return -1;
  control_ = data[0];
  // The two low bits pick the first input: 0x45 passes the 0xB8 check and starts at AIN1, with
  // auto-increment (0x04) and the output enabled (0x40).
  channel_ = control_ & 3;
  // With several bytes after the control byte, only the last one sets the output.
  if (count > 1) output_ = data[count - 1];
  return count;
}

int Pcf8591::Read(uint8_t* data, int count) {
  if (count < 1) return -1;
  for (int i = 0; i < count; ++i) {
    data[i] = inputs[channel_];
    // Auto-increment wraps from AIN3 to AIN0, so a four-byte read after 0x45 gives AIN1, AIN2,
    // AIN3, AIN0. Without it, every byte repeats one input.
    if (control_ & kAutoIncrement) channel_ = (channel_ + 1) & 3;
  }
  return count;
}

// ---- BH1750 ------------------------------------------------------------------------

int Bh1750::Write(const uint8_t* data, int count) {
  constexpr uint8_t kContinuousLowResolution = 0x13;
  if (count != 1 || data[0] != kContinuousLowResolution) return -1;
  measuring_ = true;
  return 1;
}

int Bh1750::Read(uint8_t* data, int count) {
  // A read before the 0x13 mode command fails.
  if (count != 2 || !measuring_) return -1;
  data[0] = static_cast<uint8_t>(level >> 8);
  data[1] = static_cast<uint8_t>(level & 0xFF);
  return 2;
}

// ---- ADS1115 -----------------------------------------------------------------------

int Ads1115::Write(const uint8_t* data, int count) {
  constexpr uint8_t kConversionRegister = 0x00, kConfigRegister = 0x01;
  if (count == 1 && data[0] == kConversionRegister) {
    pointer_ = kConversionRegister;
    return 1;
  }
  // Start single-shot, ±6.144 V, single-shot mode (0xC1: AIN0, 0xD1: AIN1), 128 SPS,
  // comparator off (0x83).
  if (count == 3 && data[0] == kConfigRegister && (data[1] == 0xC1 || data[1] == 0xD1) &&
      data[2] == 0x83) {
    // A due earlier conversion stores its result before pendingInput_ is replaced; an unfinished
    // one is dropped.
    FinishConversion();
    pointer_ = kConfigRegister;
    config_ = static_cast<uint16_t>(data[1] << 8 | data[2]);
    pendingInput_ = data[1] == 0xC1 ? 0 : 1;
    conversionStart_ = clock_.MonotonicMs();
    return 3;
  }
  return -1;
}

void Ads1115::FinishConversion() {
  // Started at 100 ms, the conversion stays pending for a read at 105 ms and is stored at 108 ms.
  if (pendingInput_ < 0 || clock_.MonotonicMs() - conversionStart_ < kConversionMs) return;
  conversion_ = inputs[pendingInput_];
  pendingInput_ = -1;
}

int Ads1115::Read(uint8_t* data, int count) {
  if (count != 2) return -1;
  // A due conversion lands here, so a read after the device layer's 10 ms wait sees the new code.
  FinishConversion();
  // The config register's top bit reads 0 while a conversion is running.
  const uint16_t value = pointer_ == 0 ? static_cast<uint16_t>(conversion_)
                                       : (config_ & 0x7FFF) | (pendingInput_ < 0 ? 0x8000 : 0);
  data[0] = static_cast<uint8_t>(value >> 8);
  data[1] = static_cast<uint8_t>(value & 0xFF);
  return 2;
}

// ---- PCF8574 -----------------------------------------------------------------------

int Pcf8574::Write(const uint8_t* data, int count) {
  if (count != 1) return -1;
  latch_ = data[0];
  OnLatch(latch_);
  return 1;
}

int Pcf8574::Read(uint8_t* data, int count) {
  if (count != 1) return -1;
  // A pin reads high only when both the outside and the latch leave it high: pins 0xFF with latch
  // 0xF0 read 0xF0.
  data[0] = pins & latch_;
  return 1;
}

// ---- 12-bit DAC ----------------------------------------------------------------------

int Dac12::Write(const uint8_t* data, int count) {
  constexpr uint8_t kWriteRegister = 0x40;
  // The high byte must fit in four bits, which keeps the code within 12 bits: 0x0F then 0xFF gives
  // 4095.
  if (count != 3 || data[0] != kWriteRegister || data[1] > 0x0F) return -1;
  code_ = data[1] << 8 | data[2];
  return 3;
}

int Dac12::Read(uint8_t* data, int count) {
  if (count != 1) return -1;
  data[0] = 0xC0;  // status: ready, powered up
  return 1;
}

}  // namespace tarvik
