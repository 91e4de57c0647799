/*
 * Checks the analog meter's drawing against a RecordingCanvas, which keeps each drawing call as a
 * text line such as "Line x1 y1 x2 y2" that the tests filter by kind. It checks
 * ComputeMeterGeometry's numbers for two sizes, and PaintMeter's ticks, labels, boxes and needle
 * for several MeterLook settings. It also checks which values TAnal's setters accept and how often
 * they repaint.
 */
#include "ui/meter_paint.h"

#include <gtest/gtest.h>

#include "tests/ui/recording_canvas.h"
#include "ui/analog_meter.h"

namespace tarvik {
namespace {

using testing::RecordingCanvas;
using Calls = std::vector<std::string>;

// The defaults match TAnal's size of 190 by 145.
RecordingCanvas Painted(const MeterLook& look, int w = 190, int h = 145) {
  RecordingCanvas canvas;
  PaintMeter(look, w, h, 11, canvas);
  return canvas;
}

TEST(MeterGeometry, DefaultSizeAndPanelInside) {
  MeterGeometry g = ComputeMeterGeometry(190, 145);
  EXPECT_EQ((std::vector<int>{g.s, g.yb, g.cy, g.cx, g.R}),
            (std::vector<int>{167, 83, 125, 95, 108}));
  // Only cx follows the width: 201 / 2 = 100, against 190 / 2 = 95 before.
  g = ComputeMeterGeometry(201, 133);
  EXPECT_EQ((std::vector<int>{g.s, g.yb, g.cy, g.cx, g.R}),
            (std::vector<int>{167, 83, 125, 100, 108}));
}

TEST(MeterPaint, FiveVoltScaleTicksLabelsAndBoxes) {
  RecordingCanvas c = Painted(MeterLook{});
  Calls lines = c.Calls("Line");
  // Six major ticks, each followed by one minor tick except the last: 11 lines + needle.
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[0], "Line 29 59 19 49");     // tick 0 at 45 degrees
  EXPECT_EQ(lines[10], "Line 161 59 171 49");  // tick 5 at 135 degrees
  // The needle runs from the centre (95, 125) to tick 0's outer end.
  EXPECT_EQ(lines[11], "Line 95 125 19 49");   // needle at value 0
  Calls texts = c.Calls("Text");
  EXPECT_EQ(texts.front(), "Text 3 3 'Volt'");  // the caption
  EXPECT_EQ(texts[1], "Text 7 36 '0'");
  EXPECT_EQ(texts[6], "Text 175 36 '5'");
  EXPECT_EQ(texts[7], "Text 85 67 'Volt'");
  EXPECT_EQ(texts[8], "Text 92 93 '0'");  // value text at cx - 3 * length, yb + 10
  // Two boxes, split at yb = 83.
  EXPECT_EQ(c.Calls("Rect"), (Calls{"Rect 0 0 190 83", "Rect 0 83 190 145"}));
}

TEST(MeterPaint, NeedleFollowsValueOverMax) {
  const struct {
    int value;
    const char* needle;
  } cases[] = {{0, "Line 95 125 19 49"}, {128, "Line 95 125 95 17"}, {255, "Line 95 125 171 49"}};
  for (auto c : cases) {
    MeterLook look;
    look.Value = c.value;
    EXPECT_EQ(Painted(look).Calls("Line").back(), c.needle) << c.value;
  }
}

TEST(MeterPaint, ThreeVoltScaleHasElevenTicksWithSparseLabels) {
  MeterLook look;
  look.Scale = "0;;;1;;;2;;;3;3.3";
  RecordingCanvas c = Painted(look);
  // Eleven major ticks, ten minor ticks and the needle; an empty field gives a tick with an empty
  // label.
  EXPECT_EQ(c.Calls("Line").size(), 11u + 10u + 1u);
  Calls labels;
  for (const std::string& t : c.Calls("Text")) labels.push_back(t.substr(t.find('\'')));
  EXPECT_EQ(labels, (Calls{"'Volt'", "'0'", "''", "''", "'1'", "''", "''", "'2'", "''", "''", "'3'",
                           "'3.3'", "'Volt'", "'0'"}));
}

TEST(MeterPaint, ScaleWithoutSemicolonGivesTwoTicksWithTheWholeText) {
  MeterLook look;
  look.Scale = "abc";
  look.Minor = 0;
  RecordingCanvas c = Painted(look);
  // Without a semicolon there are two ticks, both labelled with the whole text; Minor 0 adds no
  // minor ticks, so two lines plus the needle.
  EXPECT_EQ(c.Calls("Line").size(), 3u);
  EXPECT_EQ(c.Calls("Text")[1], "Text 7 36 'abc'");
  EXPECT_EQ(c.Calls("Text")[2], "Text 175 36 'abc'");
}

TEST(TAnal, AcceptsOnlyValidChangesAndRepaintsOncePerChange) {
  TAnal meter;
  EXPECT_EQ(meter.size(), QSize(190, 145));
  const int start = meter.PaintCount();
  meter.SetValue(100);
  meter.SetValue(100);
  // Setting the same value again does not repaint.
  EXPECT_EQ(meter.PaintCount(), start + 1);

  meter.SetMax(1);
  meter.SetMinor(11);
  meter.SetMinor(-1);
  meter.SetScale("1;");
  // None of these four changes was accepted, so nothing repainted and the defaults stay.
  EXPECT_EQ(meter.PaintCount(), start + 1);
  EXPECT_EQ(meter.Max(), 255);
  EXPECT_EQ(meter.Minor(), 1);
  EXPECT_EQ(meter.Scale(), "0;1;2;3;4;5");

  meter.SetScale("1;2");
  meter.SetMinor(0);
  meter.SetValue(-3);  // never clamped
  // Three accepted changes, three more repaints.
  EXPECT_EQ(meter.PaintCount(), start + 4);
  EXPECT_EQ(meter.Value(), -3);
}

}  // namespace
}  // namespace tarvik
