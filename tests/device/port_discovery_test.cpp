/*
 * Builds a small sysfs-like tree in a per-process temporary directory for each test and checks the
 * text that ListSerialPorts produces from a tty class directory and a device directory. That text
 * is split back into names with SplitPortList before it is compared.
 */
#include "device/port_discovery.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

// A small /sys/class/tty and /dev: a USB adapter, a Bluetooth link, a legacy port whose
// device node cannot be opened, one that opens (a plain file: the driver request fails,
// so it is kept) and a console tty without a driver.
class FakeSysfs : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel test runs apart, and the removal clears whatever an aborted
    // earlier run left behind.
    root = fs::path(::testing::TempDir()) / ("sysfs_" + std::to_string(getpid()));
    fs::remove_all(root);
    tty = root / "class/tty";
    dev = root / "dev";
    fs::create_directories(tty);
    fs::create_directories(dev);
    fs::create_directories(root / "drivers/ftdi_sio");
    fs::create_directories(root / "drivers/serial8250");
    AddTty("ttyUSB0", "ftdi_sio");
    AddTty("ttyS0", "serial8250");
    AddTty("ttyS1", "serial8250");
    // Only ttyS1 gets a device node, so of the two serial8250 ports ttyS0 is the one left out of
    // the list.
    std::ofstream(dev / "ttyS1");
    fs::create_directories(tty / "tty1");
    fs::create_directories(tty / "rfcomm0");
  }
  void TearDown() override { fs::remove_all(root); }

  void AddTty(const std::string& name, const std::string& driver) {
    fs::path device = root / "devices" / name;
    fs::create_directories(device);
    // The links copy the sysfs shape: class/tty/<name>/device leads to devices/<name>, whose
    // driver link leads to drivers/<driver>.
    fs::create_directory_symlink(root / "drivers" / driver, device / "driver");
    fs::create_directories(tty / name);
    fs::create_directory_symlink(device, tty / name / "device");
  }
  std::vector<std::string> Listed() {
    std::vector<std::string> names = SplitPortList(ListSerialPorts(tty.string(), dev.string()));
    // Sorted because the listing follows directory order, which the filesystem does not fix.
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path root, tty, dev;
};

TEST_F(FakeSysfs, ListsPortsWithDriverAndRfcomm) {
  EXPECT_EQ(Listed(), (std::vector<std::string>{"rfcomm0", "ttyS1", "ttyUSB0"}));
}

TEST_F(FakeSysfs, RepeatedCallsGiveTheSameText) {
  EXPECT_EQ(ListSerialPorts(tty.string(), dev.string()),
            ListSerialPorts(tty.string(), dev.string()));
}

TEST_F(FakeSysfs, QuotesNamesWithCommaBlankOrQuote) {
  fs::create_directories(root / "drivers/cdc_acm");
  AddTty("odd name", "cdc_acm");
  AddTty("a,b", "cdc_acm");
  std::string text = ListSerialPorts(tty.string(), dev.string());
  EXPECT_NE(text.find("\"odd name\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"a,b\""), std::string::npos) << text;
  // Split back, the quoted names come out whole, so the comma inside a,b is not taken as a
  // separator.
  EXPECT_EQ(Listed(), (std::vector<std::string>{"a,b", "odd name", "rfcomm0", "ttyS1", "ttyUSB0"}));
}

TEST(PortDiscovery, MissingDirectoryGivesEmptyText) {
  EXPECT_EQ(ListSerialPorts("/nonexistent/tty", "/nonexistent/dev"), "");
}

}  // namespace
}  // namespace tarvik
