#pragma once
// The upload's serial port is the device layer's one port: opening it ends any board
// connection, and the layer works without serial hardware until the next connect.
#include "device/device_layer.h"
#include "firmware/bootloader_upload.h"

namespace tarvik {

class DeviceLayerPort : public UploadPort {
 public:
  explicit DeviceLayerPort(DeviceLayer& layer) : layer_(layer) {}
  int OpenPort(const std::string& name, int baud, int dataBits, int stopBits) override {
    return layer_.OpenPort(name, baud, dataBits, stopBits);
  }
  void ClosePort() override { layer_.ClosePort(); }
  void SendByte(uint8_t byte) override { layer_.SendByte(byte); }
  int ReceiveByte() override { return layer_.ReceiveByte(); }
  void FlushPortInput() override { layer_.FlushPortInput(); }
  void SetPortDtr(bool on) override { layer_.SetPortDtr(on); }
  void SetPortRts(bool on) override { layer_.SetPortRts(on); }

 private:
  DeviceLayer& layer_;
};

}  // namespace tarvik
