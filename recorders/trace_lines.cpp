#include "recorders/trace_lines.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "recorders/chart_model.h"

namespace tarvik {
namespace {

// The rectangles of two lines this far apart, or nearer, meet: each reaches one pixel
// beyond its line.
constexpr int kJoinDistance = 2;

bool IsVertical(const PixelLine& line) {
  return line.x1 == line.x2 && line.y1 != line.y2;
}

bool IsShortLevel(const PixelLine& line) {
  return line.y1 == line.y2 && std::abs(line.x2 - line.x1) <= kJoinDistance;
}

int Sign(int value) {
  return (value > 0) - (value < 0);
}

// Whether `next`, which starts where `run` ends, goes on along its row or column in
// the same direction.
bool GoesOn(const PixelLine& run, const PixelLine& next) {
  const int dx = Sign(run.x2 - run.x1);
  const int dy = Sign(run.y2 - run.y1);
  return (dx == 0) != (dy == 0) && Sign(next.x2 - next.x1) == dx && Sign(next.y2 - next.y1) == dy;
}

// The same line with its ends in ascending order: a line covers the same pixels
// whichever way it is drawn.
PixelLine Ordered(const PixelLine& line) {
  if (std::pair(line.x1, line.y1) <= std::pair(line.x2, line.y2)) return line;
  return {line.x2, line.y2, line.x1, line.y1};
}

}  // namespace

std::optional<PixelRect> AxisLineCover(const PixelLine& line) {
  if ((line.x1 == line.x2) == (line.y1 == line.y2)) return std::nullopt;
  const PixelLine o = Ordered(line);
  return PixelRect{o.x1 - 1, o.y1 - 1, o.x2 + 1, o.y2 + 1};
}

void TraceLines::Add(int x, int y) {
  if (x == kNoPixel || y == kNoPixel) {
    Finish();
    return;
  }
  if (started_) Extend({lastX_, lastY_, x, y});
  started_ = true;
  lastX_ = x;
  lastY_ = y;
}

void TraceLines::Finish() {
  if (run_) Next(*run_);
  run_.reset();
  if (pending_) Keep(*pending_);
  pending_.reset();
  CloseBlock();
  started_ = false;
  lastVertical_ = false;
}

void TraceLines::Extend(const PixelLine& line) {
  if (thin_ && run_ && GoesOn(*run_, line)) {
    run_->x2 = line.x2;
    run_->y2 = line.y2;
    return;
  }
  if (run_) Next(*run_);
  run_ = line;
}

// A pending level line is dropped when the line after it is vertical: the lines at
// both of its ends are vertical then, and it is short enough for them to cover it.
void TraceLines::Next(const PixelLine& line) {
  if (!thin_) {
    kept_.push_back(line);
    return;
  }
  const bool vertical = IsVertical(line);
  if (pending_ && !vertical) Keep(*pending_);
  pending_.reset();
  if (lastVertical_ && IsShortLevel(line))
    pending_ = line;
  else
    Keep(line);
  lastVertical_ = vertical;
}

void TraceLines::Keep(const PixelLine& line) {
  const PixelLine ordered = Ordered(line);
  for (int i = 0; i < recentCount_; ++i)
    if (recent_[i] == ordered) return;
  if (!IsVertical(line) || !JoinBlock(ordered)) {
    CloseBlock();
    if (IsVertical(line)) block_ = Block{kept_.size(), line.x1, line.x1, ordered.y1, ordered.y2};
  }
  kept_.push_back(line);
  recent_[1] = recent_[0];
  recent_[0] = ordered;
  recentCount_ = std::min(recentCount_ + 1, 2);
}

// A vertical line joins the block when it has the block's height and its rectangle
// meets or overlaps the block's.
bool TraceLines::JoinBlock(const PixelLine& vertical) {
  if (!block_ || vertical.y1 != block_->top || vertical.y2 != block_->bottom) return false;
  if (vertical.x1 < block_->left - kJoinDistance || vertical.x1 > block_->right + kJoinDistance)
    return false;
  block_->left = std::min(block_->left, vertical.x1);
  block_->right = std::max(block_->right, vertical.x1);
  return true;
}

// A wide block is drawn as horizontal lines from its left to its right column, two
// rows apart, the last one on its bottom row: their rectangles make up the block's.
void TraceLines::CloseBlock() {
  if (!block_) return;
  const Block block = *block_;
  block_.reset();
  const int rows = (block.bottom - block.top + 1) / 2 + 1;
  if (block.left == block.right || rows >= static_cast<int>(kept_.size() - block.first)) return;
  kept_.resize(block.first);
  for (int y = block.top; y < block.bottom; y += 2)
    kept_.push_back({block.left, y, block.right, y});
  kept_.push_back({block.left, block.bottom, block.right, block.bottom});
}

}  // namespace tarvik
