/*
 * Parses Hershey font text into a StrokeFont. Reader walks the text, tracking position and line
 * number: Next reads a record's 8-column head, then gathers twice the vertex count of characters
 * across line breaks, and Decode turns those pairs into bearings and pen-down polylines. Parse
 * stores the first 96 glyphs and requires at least 95. It then takes cap top and baseline from 'H'
 * and the descent from the lowest point of 'a'..'z'. Every error is a FontError naming the source
 * and, inside a record, the line on which that record began.
 */
#include "gfx/stroke_font.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace gfx {
namespace {

class Reader {
 public:
  Reader(std::string_view text, const std::string& source) : text_(text), source_(source) {}

  // Blank and whitespace-only lines are skipped first, so trailing empty lines end the loop
  // instead of being read as a short record.
  bool AtEnd() {
    SkipBlankLines();
    return pos_ >= text_.size();
  }

  // One glyph record, joined across line breaks.
  StrokeGlyph Next() {
    // The record's first line is kept for error messages, because reading the body advances line_.
    const int line = line_;
    const std::string_view head = Take(8, line);
    int count = 0;
    // The count sits in columns 5..7, padded with spaces: "  9" gives 9, and an all-blank field
    // gives 0, which fails below.
    for (char c : head.substr(5, 3)) {
      if (c == ' ') continue;
      if (c < '0' || c > '9') Fail(line, "vertex count is not a number");
      count = count * 10 + (c - '0');
    }
    if (count < 1) Fail(line, "a glyph needs at least its left/right pair");
    std::string body;
    // Newlines and CRs inside the body are skipped and not counted, so a count of 3 needs 6 body
    // characters, however many lines they span.
    while (static_cast<int>(body.size()) < 2 * count) {
      if (pos_ >= text_.size()) Fail(line, "glyph ends before its " + std::to_string(count) + " vertices");
      const char c = text_[pos_++];
      if (c == '\n') {
        ++line_;
      } else if (c != '\r') {
        body.push_back(c);
      }
    }
    // Only spaces and CRs may follow the last vertex on its line.
    SkipRestOfLine(line);
    return Decode(body, line);
  }

 private:
  // Each character is an offset from 'R', so 'R' is 0 and 'M' is -5. The first pair holds the left
  // and right bearings. The first point after a " R" pair, or after the bearings, starts a new
  // polyline, so a record holding only its bearings has no strokes.
  StrokeGlyph Decode(const std::string& body, int line) const {
    StrokeGlyph g;
    g.left = body[0] - 'R';
    g.right = body[1] - 'R';
    bool pen_up = true;
    for (std::size_t i = 2; i + 1 < body.size(); i += 2) {
      if (body[i] == ' ' && body[i + 1] == 'R') {
        pen_up = true;
        continue;
      }
      if (body[i] < ' ' || body[i + 1] < ' ') Fail(line, "control character inside a glyph");
      if (pen_up) g.strokes.emplace_back();
      pen_up = false;
      g.strokes.back().push_back({body[i] - 'R', body[i + 1] - 'R'});
    }
    return g;
  }

  // Fails unless the current line has at least n characters before its newline; pos_ advances but
  // line_ does not.
  std::string_view Take(std::size_t n, int line) {
    const std::size_t end = text_.find('\n', pos_);
    const std::size_t avail = (end == std::string_view::npos ? text_.size() : end) - pos_;
    if (avail < n) Fail(line, "record shorter than its 8-column head");
    const std::string_view s = text_.substr(pos_, n);
    pos_ += n;
    return s;
  }

  void SkipBlankLines() {
    while (pos_ < text_.size()) {
      std::size_t end = text_.find('\n', pos_);
      if (end == std::string_view::npos) end = text_.size();
      const std::string_view l = text_.substr(pos_, end - pos_);
      if (l.find_first_not_of(" \t\r") != std::string_view::npos) return;
      // min keeps pos_ at the end of the text when the last blank line has no newline.
      pos_ = std::min(end + 1, text_.size());
      ++line_;
    }
  }

  void SkipRestOfLine(int line) {
    while (pos_ < text_.size() && text_[pos_] != '\n') {
      if (text_[pos_] != '\r' && text_[pos_] != ' ') Fail(line, "text after the glyph's last vertex");
      ++pos_;
    }
    if (pos_ < text_.size()) {
      ++pos_;
      ++line_;
    }
  }

  [[noreturn]] void Fail(int line, const std::string& what) const {
    throw FontError(source_ + ": line " + std::to_string(line) + ": " + what);
  }

  std::string_view text_;
  // A reference to Parse's source argument; the Reader lives only inside Parse.
  const std::string& source_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

}  // namespace

StrokeFont StrokeFont::Parse(std::string_view text, const std::string& source) {
  StrokeFont font;
  Reader reader(text, source);
  while (!reader.AtEnd()) {
    StrokeGlyph g = reader.Next();
    if (font.glyph_count_ < kCharCount) font.glyphs_[font.glyph_count_] = std::move(g);
    ++font.glyph_count_;
  }
  if (font.glyph_count_ < 95)
    throw FontError(source + ": " + std::to_string(font.glyph_count_) +
                    " glyphs, but a font needs the 95 printable ASCII characters");
  font.glyph_count_ = std::min(font.glyph_count_, kCharCount);

  auto y_range = [&](unsigned char c, int& lo, int& hi) {
    for (const auto& stroke : font.glyphs_[c - kFirstChar].strokes)
      for (const StrokePoint& p : stroke) {
        lo = std::min(lo, p.y);
        hi = std::max(hi, p.y);
      }
  };
  // The start values lie far outside any offset a character can encode, so the first point of 'H'
  // replaces both; top > base afterwards means 'H' had no points.
  int top = 1 << 20, base = -(1 << 20);
  y_range('H', top, base);
  if (top > base) throw FontError(source + ": the capital H has no strokes, so the font has no cap height");
  font.cap_top_ = top;
  font.baseline_ = base;
  // The scan over the letters starts from H's range, so letters without descenders leave
  // descent_bottom_ at the baseline; with baseline 9 and a 'g' reaching 16, DescentBottom is 16.
  int lo = top, bottom = base;
  for (int c = 'a'; c <= 'z'; ++c) y_range(static_cast<unsigned char>(c), lo, bottom);
  font.descent_bottom_ = bottom;
  return font;
}

// The file is read in binary, so CR bytes reach the parser, which skips them itself.
StrokeFont StrokeFont::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FontError(path + ": " + std::strerror(errno));
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) throw FontError(path + ": read error");
  return Parse(buffer.str(), path);
}

// Valid codes run from kFirstChar up to glyph_count_ past it; with 95 glyphs, 127 gives nullptr.
const StrokeGlyph* StrokeFont::Glyph(unsigned char c) const {
  if (c < kFirstChar || c >= kFirstChar + glyph_count_) return nullptr;
  return &glyphs_[c - kFirstChar];
}

}  // namespace gfx
