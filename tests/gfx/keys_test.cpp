// Key codes, key names and the key script reader.

#include <gtest/gtest.h>

#include "gfx/key_names.h"
#include "gfx/keys.h"
#include "gfx/pc_keyboard.h"

namespace gfx {
namespace {

// Every key the viewer and its pages look for, by name, with the code the
// PC keyboard service gives.
struct NamedKey {
  const char* name;
  KeyCode code;
};
// Each code holds the scan code in its high byte and the typed character in its low byte, with 0
// for keys that type none; Esc, 0x011B, splits into scan 0x01 and character 0x1B, as checked
// below. Names are spelled exactly as KeyName prints them, because each pair is checked in both
// directions.
constexpr NamedKey kViewerKeys[] = {
    {"F1", 0x3B00},     {"A-F1", 0x6800},   {"F2", 0x3C00},      {"F3", 0x3D00},     {"A-F3", 0x6A00},
    {"F4", 0x3E00},     {"F5", 0x3F00},     {"F6", 0x4000},      {"A-F6", 0x6D00},   {"F7", 0x4100},
    {"F8", 0x4200},     {"F9", 0x4300},     {"F10", 0x4400},     {"Ins", 0x5200},    {"Del", 0x5300},
    {"Up", 0x4800},     {"Down", 0x5000},   {"Left", 0x4B00},    {"Right", 0x4D00},  {"PgUp", 0x4900},
    {"PgDn", 0x5100},   {"C-PgUp", 0x8400}, {"C-PgDn", 0x7600},  {"C-Left", 0x7300}, {"C-Right", 0x7400},
    {"A-x", 0x2D00},    {"A-y", 0x1500},    {"Esc", 0x011B},     {"Enter", 0x1C0D},  {"BS", 0x0E08},
    {"Home", 0x4700},   {"End", 0x4F00},    {"Tab", 0x0F09},     {"S-Tab", 0x0F00},  {"F11", 0x8500},
    {"z", 0x2C7A},      {"Z", 0x2C5A},      {"[", 0x1A5B},       {"]", 0x1B5D},      {"{", 0x1A7B},
    {"}", 0x1B7D},      {"/", 0x352F},      {"?", 0x353F},       {"h", 0x2368},      {"H", 0x2348},
    {"q", 0x1071},      {"Q", 0x1051},      {"e", 0x1265},       {"P", 0x1950},      {"0", 0x0B30},
    {"-", 0x0C2D},      {".", 0x342E},      {"Space", 0x3920},   {"C-a", 0x1E01},    {"A-1", 0x7800},
    {"S-F1", 0x5400},   {"C-F10", 0x6700},  {"A-F10", 0x7100},   {"C-Home", 0x7700}, {"C-End", 0x7500},
};

TEST(KeyNames, NamesGiveThePcCodesAndBack) {
  for (const NamedKey& k : kViewerKeys) {
    EXPECT_EQ(ParseKeyName(k.name), k.code) << k.name;
    EXPECT_EQ(KeyName(k.code), k.name) << std::hex << k.code;
  }
}

TEST(KeyNames, ConstantsAgreeWithTheNames) {
  EXPECT_EQ(keys::F1, *ParseKeyName("F1"));
  EXPECT_EQ(keys::AltF3, *ParseKeyName("A-F3"));
  EXPECT_EQ(keys::CtrlPgUp, *ParseKeyName("C-PgUp"));
  EXPECT_EQ(keys::AltX, *ParseKeyName("A-x"));
  // CharKey pairs a character with its key's scan code, so 'z' and 'Z' share scan 0x2C and differ
  // only in the low byte.
  EXPECT_EQ(CharKey('z'), 0x2C7A);
  EXPECT_EQ(CharKey('Z'), 0x2C5A);
  EXPECT_EQ(ScanOf(keys::Esc), 0x01);
  EXPECT_EQ(CharOf(keys::Esc), 0x1B);
}

TEST(KeyNames, AcceptsLongSpellingsAndIgnoresCaseOfNames) {
  // Long and short modifier spellings are accepted in any case, and M- is one more spelling of
  // Alt. S- on a letter gives the capital, and 0x followed by hex digits gives that raw code.
  const std::pair<const char*, KeyCode> cases[] = {
      {"Escape", keys::Esc},      {"esc", keys::Esc},        {"Return", keys::Enter},  {"Backspace", keys::Backspace},
      {"Insert", keys::Ins},      {"Delete", keys::Del},     {"Ctrl-Left", keys::CtrlLeft},
      {"ctrl-pageup", keys::CtrlPgUp}, {"Alt-F1", keys::AltF1}, {"M-x", keys::AltX}, {"A-X", keys::AltX},
      {"Shift-Tab", keys::ShiftTab}, {"S-z", CharKey('Z')},  {"0x1234", 0x1234},      {"f2", keys::F2},
  };
  for (const auto& [name, code] : cases) EXPECT_EQ(ParseKeyName(name), code) << name;
}

TEST(KeyNames, RejectsUnknownNames) {
  // Rejected: empty text, F13, a modifier with no key after it, 0x with no digits, a value past 16
  // bits, non-hex digits, Ctrl with '=', and a control character.
  for (const char* bad : {"", "F13", "Ctrl-", "A-", "0x", "0x10000", "0xZZ", "Fx", "C-=", "\x01"})
    EXPECT_FALSE(ParseKeyName(bad).has_value()) << bad;
}

// A code without a name prints as 0x followed by four upper-case hex digits.
TEST(KeyNames, CodesWithoutANameShowInHex) { EXPECT_EQ(KeyName(0x00FF), "0x00FF"); }

TEST(PcKeyboard, AltCtrlAndShiftFollowTheServicesRules) {
  // KeyMods flags are in the order Shift, Ctrl, Alt, as the expected codes show: the first flag
  // gives the S-F1 code, the second C-Left, the third A-F3.
  struct Case {
    std::uint8_t scan;
    char ch;
    KeyMods mods;
    std::optional<KeyCode> code;
  } cases[] = {
      {scan::Left, 0, {false, true, false}, 0x7300},
      {scan::PgDn, 0, {false, true, false}, 0x7600},
      {scan::F1 + 2, 0, {false, false, true}, 0x6A00},
      {scan::F1, 0, {true, false, false}, 0x5400},
      {scan::Enter, 0, {false, true, false}, 0x1C0A},
      {0x2D, 'x', {false, false, true}, 0x2D00},
      {0x2E, 'c', {false, true, false}, 0x2E03},
      {0x1A, '[', {false, true, false}, 0x1A1B},
      {0x0D, '=', {false, false, true}, 0x8300},
      {0x28, '\'', {false, true, false}, std::nullopt},
  };
  // Alt zeroes the character and may change the scan code: Alt-x keeps scan 0x2D with character 0,
  // while Alt-= gives 0x8300. Ctrl turns 'c' into 0x03 and '[' into 0x1B, and Ctrl-Enter keeps
  // Enter's scan with 0x0A. Ctrl-' yields no code at all.
  for (const Case& c : cases) EXPECT_EQ(ModifiedKeyCode(c.scan, c.ch, c.mods), c.code) << int(c.scan);
}

TEST(KeyScript, ReadsNamesQuotedTextAndComments) {
  // Names are split on blanks, and // starts a comment that runs to the end of the line. Each
  // quoted character becomes its own key, where a blank inside quotes is Space and \" is a quote.
  const base::Result<std::vector<KeyCode>> keys = ParseKeyScript(
      "F2 z Z [ { / ? Ins Del Left C-Left  // pans\n"
      "\"a b\" \"q\\\"\" Esc Enter\n",
      "s.keys");
  const std::vector<KeyCode> expected = {keys::F2, 0x2C7A, 0x2C5A, 0x1A5B, 0x1A7B, 0x352F, 0x353F,
                                         keys::Ins, keys::Del, keys::Left, keys::CtrlLeft, CharKey('a'),
                                         keys::Space, CharKey('b'), CharKey('q'), CharKey('"'), keys::Esc,
                                         keys::Enter};
  EXPECT_EQ(keys.value(), expected);
  // A script holding only blanks and a comment parses to an empty list, not an error.
  EXPECT_TRUE(ParseKeyScript("  \n// nothing\n", "e").value().empty());
}

TEST(KeyScript, QuotedTextMayBeginHoldAndEndWithBlanks) {
  const KeyCode sp = keys::Space, minus = CharKey('-'), two = CharKey('2');
  // Blanks inside quotes are keys, so "  -2" types Space twice before - and 2.
  const std::pair<const char*, std::vector<KeyCode>> cases[] = {
      {"F10 \"  -2\" Enter", {keys::F10, sp, sp, minus, two, keys::Enter}},
      {"\"2 \" \" \"", {two, sp, sp}},
      {"\" \" Esc", {sp, keys::Esc}},
      {"\" Esc\n\"", {CharKey('"'), keys::Esc, CharKey('"')}},  // lone quotes are the key
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseKeyScript(text, "s.keys").value(), expected) << text;
}

TEST(KeyScript, ErrorsNameFileLineAndColumn) {
  const std::pair<const char*, const char*> cases[] = {
      {"F1\n  F2 Fx", "s.keys:2:6: unknown key name 'Fx'"},
      {"Esc \"abc", "s.keys:1:5: quoted text without its closing \""},
      {"\"a\tb\"", "s.keys:1:3: character that no key types inside quotes"},
  };
  for (const auto& [text, message] : cases) {
    const base::Result<std::vector<KeyCode>> keys = ParseKeyScript(text, "s.keys");
    // The Result converts to false on failure, and error() then holds the message.
    EXPECT_FALSE(keys) << text;
    EXPECT_EQ(keys.error(), message);
  }
}

}  // namespace
}  // namespace gfx
