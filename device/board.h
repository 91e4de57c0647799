#pragma once
// Board: what the pages, the recorders and the interpreter measure and switch with.
// The device layer implements it over its sources (a serial board, the host I²C chips,
// the simulation); tests hand a scripted board to the constructors instead.
#include <cstdint>

#include "device/clock.h"

namespace tarvik {

class Board {
 public:
  virtual ~Board() = default;

  // Analog input 1..4 as 0..255; -1 when the serial board did not answer (the
  // connection has then been dropped and the next reads use the fallback sources).
  virtual int ReadAnalog(int channel) = 0;
  // The eight digital inputs; -1 as for ReadAnalog.
  virtual int ReadDigital() = 0;
  virtual void WriteDigital(uint8_t value) = 0;
  virtual void WriteAnalog(uint8_t value) = 0;

  virtual uint8_t LastDigitalOut() const = 0;
  virtual uint8_t LastDigitalIn() const = 0;
  virtual uint8_t LastAnalogOut() const = 0;

  // The program clock of "Uhr Start" and the pauses of "Warte".
  virtual void StopwatchStart() = 0;
  virtual uint32_t StopwatchElapsed() const = 0;
  // Time as the board's users see it: sample stamps, file names, pauses.
  virtual Clock& clock() const = 0;
};

}  // namespace tarvik
