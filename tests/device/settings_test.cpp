#include "device/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "tests/device/scratch_dir.h"

namespace tarvik {
namespace {

// Each test writes into a directory of its own: ctest runs the tests of this suite side
// by side, and a shared file would hand one test the other's settings.
class SettingsFileTest : public testing::ScratchDirTest {
 protected:
  std::string Write(const std::string& text) { return ScratchDirTest::Write("tarvik.ini", text); }
};

TEST_F(SettingsFileTest, MissingFileKeepsTheDefaults) {
  Settings s;
  ReadSettingsFile("/nonexistent/tarvik.ini", s);
  EXPECT_EQ(s.baudrate, 9600);
  EXPECT_EQ(s.databits, 8);
  EXPECT_EQ(s.stopbits, 1);
  EXPECT_EQ((std::vector<int>{s.adc1, s.adc2, s.din, s.dout, s.aout}),
            (std::vector<int>{60, 58, 211, 81, 64}));
  EXPECT_EQ(s.i2cBUS, "/dev/i2c-1");
  EXPECT_EQ(s.klasseport, 0);
}

TEST_F(SettingsFileTest, ReadsTheClassViewPort) {
  Settings s;
  ReadSettingsFile(Write("[Hard]\nKlassePort=9000\n"), s);
  EXPECT_EQ(s.klasseport, 9000);
}

TEST_F(SettingsFileTest, ReadsKeysCaseInsensitivelyAndKeepsLowByte) {
  Settings s;
  ReadSettingsFile(Write("[hard]\nBAUDRATE=19200\ni2clcd=300\nI2cBus=/dev/i2c-3\n"
                         "adc1 = 48\n[Other]\nadc2=1\n"),
                   s);
  EXPECT_EQ(s.baudrate, 19200);
  EXPECT_EQ(s.i2clcd, 44);  // 300 mod 256
  EXPECT_EQ(s.i2cBUS, "/dev/i2c-3");
  EXPECT_EQ(s.adc1, 48);
  EXPECT_EQ(s.adc2, 58);  // other sections do not count
}

// Each malformed value leaves its own key at the default; good keys still apply.
TEST_F(SettingsFileTest, MalformedValuesKeepTheDefaultKeyByKey) {
  Settings s;
  ReadSettingsFile(Write("din=1\n[Hard]\nbaudrate=abc\ndatabits=99999999999\nstopbits=2x\n"
                         "aout=\n\x01\x02\xff junk\ndout=-1\n"),
                   s);
  EXPECT_EQ(s.din, 211);  // key without section
  EXPECT_EQ(s.baudrate, 9600);
  EXPECT_EQ(s.databits, 8);
  EXPECT_EQ(s.stopbits, 1);
  EXPECT_EQ(s.aout, 64);
  EXPECT_EQ(s.dout, 255);  // -1 keeps its low 8 bits
}

TEST_F(SettingsFileTest, BinaryJunkAndLongLinesDoNotHang) {
  std::string junk(kMaxSettingsFileBytes / 2, '\0');
  for (size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<char>(i * 7919 % 251);
  Settings s;
  ReadSettingsFile(Write(junk + "\n[Hard]\nadc1=7\n" + std::string(10000, 'x') + "\n"), s);
  EXPECT_EQ(s.adc1, 7);
  EXPECT_EQ(s.baudrate, 9600);
}

// Only a regular file is read, and only up to the size cap: a named pipe would block the
// start for ever in open, a link to /dev/zero or /dev/urandom would read for ever, and
// no settings file is ever that large. Each keeps every default.
TEST_F(SettingsFileTest, AnythingButAModestRegularFileKeepsTheDefaults) {
  namespace fs = std::filesystem;
  fs::create_directories(dir / "directory");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir / "zero");
  fs::create_symlink("/dev/urandom", dir / "urandom");
  const std::string keys = "[Hard]\nadc1=7\nbaudrate=19200\n";
  std::ofstream(dir / "oversize", std::ios::binary)
      << keys << std::string(kMaxSettingsFileBytes - keys.size() + 1, ';');
  std::ofstream(dir / "largest", std::ios::binary)
      << keys << std::string(kMaxSettingsFileBytes - keys.size(), ';');

  for (const char* name : {"directory", "fifo", "zero", "urandom", "oversize"}) {
    Settings s;
    ReadSettingsFile((dir / name).string(), s);
    EXPECT_EQ(s.adc1, 60) << name;
    EXPECT_EQ(s.baudrate, 9600) << name;
  }
  Settings s;
  ReadSettingsFile((dir / "largest").string(), s);
  EXPECT_EQ(s.adc1, 7);
  EXPECT_EQ(s.baudrate, 19200);
}

}  // namespace
}  // namespace tarvik
