/*
 * Tests the conversion of hex-file lines into a Pascal constant array. HexToSourceText is checked
 * on its own, with a table of line lists and the exact text each must give. ConvertHexToSource is
 * checked on real files in a scratch directory, where it writes the array beside the input under
 * the input's name plus ".pas". It returns an empty string on success and otherwise an error text
 * that names the file concerned. The last tests cover inputs and outputs that are folders, named
 * pipes, links to endless devices or oversized files; none of these may produce or replace an
 * output.
 */
#include "firmware/hex_to_source.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "firmware/firmware_hex_lines.h"

namespace tarvik {
namespace {

namespace fs = std::filesystem;

// One text case: `name` becomes the test's suffix, `lines` is the input and `output` the exact
// text expected.
struct TextCase {
  const char* name;
  std::vector<std::string> lines;
  std::string output;
};

class HexToSourceTextTest : public ::testing::TestWithParam<TextCase> {};

// The OneLine case shows the layout: a header with bounds 0..N-1, then each line in single quotes,
// separated by ",\n" and closed by ");\n". The apostrophe and the blanks in QuoteAndBlanksKept
// come out unchanged.
TEST_P(HexToSourceTextTest, QuotesEveryLineAsItIs) {
  EXPECT_EQ(HexToSourceText(GetParam().lines), GetParam().output);
}

// The lambda names each instance after `name`, so every name must be a valid identifier and differ
// from the others.
INSTANTIATE_TEST_SUITE_P(
    Cases, HexToSourceTextTest,
    ::testing::Values(TextCase{"OneLine",
                               {":00000001FF"},
                               "Const lines: Array[0..0] of String = (\n':00000001FF');\n"},
                      TextCase{"Empty", {}, "Const lines: Array[0..-1] of String = (\n"},
                      TextCase{"QuoteAndBlanksKept",
                               {" a'b ", ""},
                               "Const lines: Array[0..1] of String = (\n' a'b ',\n'');\n"}),
    [](const auto& info) { return info.param.name; });

class HexToSourceFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The directory is named after the current test, so the file tests cannot share or clash over
    // files.
    dir =
        fs::temp_directory_path() /
        ("hex2pas_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Leftovers from an earlier interrupted run are removed before the directory is created again.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  static std::string Read(const fs::path& path) {
    // Binary mode, so the output's "\n" bytes are compared exactly as written.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void Write(const fs::path& path, const std::string& text) {
    // Binary mode, so a "\r\n" in `text` reaches the file untranslated.
    std::ofstream(path, std::ios::binary) << text;
  }

  fs::path dir;
};

TEST_F(HexToSourceFileTest, BuiltInTableBecomesItsSourceNextToTheInput) {
  std::string hex;
  for (std::string_view line : FirmwareHexLines) (hex += line) += "\n";
  Write(dir / "fw.hex", hex);
  // A longer existing output must be replaced entirely; the line count checked below would fail if
  // its tail survived.
  Write(dir / "fw.hex.pas", "old content that is longer than nothing");

  ASSERT_EQ(ConvertHexToSource((dir / "fw.hex").string()), "");

  std::string pas = Read(dir / "fw.hex.pas");
  const size_t n = FirmwareHexLines.size();
  EXPECT_EQ(pas.substr(0, pas.find('\n') + 1),
            "Const lines: Array[0.." + std::to_string(n - 1) + "] of String = (\n");
  // The header and each of the n quoted lines end in '\n', giving n + 1 line ends.
  EXPECT_EQ(std::count(pas.begin(), pas.end(), '\n'), static_cast<long>(n + 1));
  // The last 16 characters are the quoted end record (13 characters) followed by ");\n".
  EXPECT_EQ(pas.substr(pas.size() - 16), "':00000001FF');\n");
}

TEST_F(HexToSourceFileTest, LastLineWithoutLineEndAndWindowsLineEndsAreFullLines) {
  // ":AA" ends in "\r\n" and ":BB" has no line end at all, yet both become whole lines without the
  // '\r'.
  Write(dir / "a.hex", ":AA\r\n:BB");
  ASSERT_EQ(ConvertHexToSource((dir / "a.hex").string()), "");
  EXPECT_EQ(Read(dir / "a.hex.pas"), "Const lines: Array[0..1] of String = (\n':AA',\n':BB');\n");
}

TEST_F(HexToSourceFileTest, FileErrorsNameTheFile) {
  std::string missing = (dir / "missing.hex").string();
  EXPECT_NE(ConvertHexToSource(missing).find(missing), std::string::npos);
  // A failed read leaves no output file behind.
  EXPECT_FALSE(fs::exists(missing + ".pas"));

  Write(dir / "b.hex", ":BB\n");
  // Writing fails here because the output path is a directory; the error must name the output, not
  // the input.
  fs::create_directory(dir / "b.hex.pas");  // the output name is taken by a folder
  std::string error = ConvertHexToSource((dir / "b.hex").string());
  EXPECT_NE(error.find("b.hex.pas"), std::string::npos) << error;
}

// Only a regular input of sensible size is converted: a named pipe would block for ever
// in open, a link to /dev/zero would read for ever. Each is refused by name and no
// output is written.
TEST_F(HexToSourceFileTest, InputThatIsNoModestRegularFileIsRefused) {
  fs::create_directory(dir / "folder.hex");
  ASSERT_EQ(::mkfifo((dir / "pipe.hex").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir / "zero.hex");
  // One byte over the limit, so this input is refused for its size alone.
  std::ofstream(dir / "huge.hex", std::ios::binary)
      << std::string(kMaxHexToSourceInputBytes + 1, '\n');
  for (const char* name : {"folder.hex", "pipe.hex", "zero.hex", "huge.hex"}) {
    const std::string input = (dir / name).string();
    const std::string error = ConvertHexToSource(input);
    // The error must contain the input path in double quotes.
    EXPECT_NE(error.find("\"" + input + "\""), std::string::npos) << name << ": " << error;
    EXPECT_FALSE(fs::exists(input + ".pas")) << name;
  }
}

// An output name taken by a named pipe would block for ever in open; it is refused and
// the pipe stays.
TEST_F(HexToSourceFileTest, OutputNameTakenByAPipeIsRefused) {
  Write(dir / "c.hex", ":CC\n");
  ASSERT_EQ(::mkfifo((dir / "c.hex.pas").c_str(), 0600), 0);
  const std::string error = ConvertHexToSource((dir / "c.hex").string());
  EXPECT_NE(error.find("c.hex.pas"), std::string::npos) << error;
  // The pipe still exists as a pipe afterwards, so the conversion neither replaced nor removed it.
  EXPECT_TRUE(fs::is_fifo(dir / "c.hex.pas"));
}

}  // namespace
}  // namespace tarvik
