// Key translation of the SDL window: events pushed into SDL's queue with the
// dummy video driver come back as the PC keyboard service's codes.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "gfx/keys.h"
#include "gfx/sdl_backend.h"

namespace gfx {
namespace {

// One keystroke: scan code, modifiers (none by default) and the text event SDL would send with it,
// if any.
struct Press {
  SDL_Scancode scancode;
  Uint16 mod = KMOD_NONE;
  const char* text = nullptr;  // the text event SDL sends after the key, if any
};

void Push(Uint32 type, SDL_Scancode sc, Uint16 mod) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = sc;
  // The key symbol is looked up from the scan code, as SDL would fill it in for a real event.
  e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
  e.key.keysym.mod = mod;
  // ASSERT inside a void helper only leaves Push; the test goes on and fails later at its own
  // check.
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void PushText(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // e is zero-initialised and at most size-1 bytes are copied, so the text stays terminated.
  std::strncpy(e.text.text, text, sizeof e.text.text - 1);
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// Down, text, up: the order in which SDL delivers a typed key.
void PushPress(const Press& p) {
  Push(SDL_KEYDOWN, p.scancode, p.mod);
  if (p.text) PushText(p.text);
  Push(SDL_KEYUP, p.scancode, p.mod);
}

class SdlKeys : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // SDL itself reads the variable; the back end is told that it is set.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    DisplaySettings display;
    display.driver_chosen = true;
    base::Result<std::unique_ptr<SdlBackend>> opened = SdlBackend::Open("gfx test", display);
    ASSERT_TRUE(opened) << opened.error();
    // The suite keeps one raw back end for all tests; TearDownTestSuite deletes it.
    backend_ = std::move(opened).value().release();
  }
  static void TearDownTestSuite() {
    delete backend_;
    backend_ = nullptr;
  }
  // If Open failed, each test stops here instead of using a null back end.
  void SetUp() override { ASSERT_NE(backend_, nullptr); }

  std::vector<KeyCode> Poll() {
    std::vector<KeyCode> keys;
    backend_->Poll(keys);
    return keys;
  }

  static SdlBackend* backend_;
};
SdlBackend* SdlKeys::backend_ = nullptr;

struct PressCase {
  const char* name;
  Press press;
  KeyCode code;
};

// gtest prints a parameter through PrintTo, so failures show the case's name.
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

constexpr Uint16 kShift = KMOD_LSHIFT, kCtrl = KMOD_LCTRL, kAlt = KMOD_LALT;

// PC codes put the scan code in the high byte and the character in the low: 0x2C7A is scan 0x2C
// with 'z' (0x7A), Ctrl-C is scan 0x2E with character 3, and keypad 8 is 0x4838 with NumLock but
// Up without it.
const PressCase kPresses[] = {
    {"F1", {SDL_SCANCODE_F1}, keys::F1},
    {"F10", {SDL_SCANCODE_F10}, keys::F10},
    {"AltF1", {SDL_SCANCODE_F1, kAlt}, keys::AltF1},
    {"AltF3", {SDL_SCANCODE_F3, kAlt}, keys::AltF3},
    {"AltF6", {SDL_SCANCODE_F6, kAlt}, keys::AltF6},
    {"Esc", {SDL_SCANCODE_ESCAPE}, keys::Esc},
    {"Enter", {SDL_SCANCODE_RETURN}, keys::Enter},
    {"KeypadEnter", {SDL_SCANCODE_KP_ENTER}, keys::Enter},
    {"Backspace", {SDL_SCANCODE_BACKSPACE}, keys::Backspace},
    {"Ins", {SDL_SCANCODE_INSERT}, keys::Ins},
    {"Del", {SDL_SCANCODE_DELETE}, keys::Del},
    {"Up", {SDL_SCANCODE_UP}, keys::Up},
    {"Down", {SDL_SCANCODE_DOWN}, keys::Down},
    {"Left", {SDL_SCANCODE_LEFT}, keys::Left},
    {"Right", {SDL_SCANCODE_RIGHT}, keys::Right},
    {"CtrlLeft", {SDL_SCANCODE_LEFT, kCtrl}, keys::CtrlLeft},
    {"CtrlRight", {SDL_SCANCODE_RIGHT, kCtrl}, keys::CtrlRight},
    {"CtrlPgUp", {SDL_SCANCODE_PAGEUP, kCtrl}, keys::CtrlPgUp},
    {"CtrlPgDn", {SDL_SCANCODE_PAGEDOWN, KMOD_RCTRL}, keys::CtrlPgDn},
    {"AltX", {SDL_SCANCODE_X, kAlt, "x"}, keys::AltX},
    {"AltY", {SDL_SCANCODE_Y, KMOD_RALT}, keys::AltY},
    {"LowerZ", {SDL_SCANCODE_Z, KMOD_NONE, "z"}, 0x2C7A},
    {"UpperZ", {SDL_SCANCODE_Z, kShift, "Z"}, 0x2C5A},
    {"UpperZByCapsLock", {SDL_SCANCODE_Z, KMOD_CAPS, "Z"}, 0x2C5A},
    {"Bracket", {SDL_SCANCODE_LEFTBRACKET, KMOD_NONE, "["}, 0x1A5B},
    {"Brace", {SDL_SCANCODE_LEFTBRACKET, kShift, "{"}, 0x1A7B},
    {"ClosingBrace", {SDL_SCANCODE_RIGHTBRACKET, kShift, "}"}, 0x1B7D},
    {"Slash", {SDL_SCANCODE_SLASH, KMOD_NONE, "/"}, 0x352F},
    {"Question", {SDL_SCANCODE_SLASH, kShift, "?"}, 0x353F},
    {"KeypadSlash", {SDL_SCANCODE_KP_DIVIDE, KMOD_NONE, "/"}, 0x352F},
    {"KeypadDigitWithNumLock", {SDL_SCANCODE_KP_8, KMOD_NUM, "8"}, 0x4838},
    {"KeypadDigitWithoutNumLock", {SDL_SCANCODE_KP_8}, keys::Up},
    {"CtrlC", {SDL_SCANCODE_C, kCtrl}, 0x2E03},
    {"ShiftTab", {SDL_SCANCODE_TAB, kShift}, keys::ShiftTab},
    // The layout decides the character: a German keyboard types 'z' on
    // the key in the US 'y' position, and the scan code stays the key's.
    {"LayoutCharacter", {SDL_SCANCODE_Y, KMOD_NONE, "z"}, 0x157A},
    // Without its text event a key still counts, with its US character.
    {"NoTextEvent", {SDL_SCANCODE_Q, kShift}, 0x1051},
};

class SdlKeyPresses : public SdlKeys, public ::testing::WithParamInterface<PressCase> {};

TEST_P(SdlKeyPresses, GiveThePcCode) {
  PushPress(GetParam().press);
  EXPECT_EQ(Poll(), std::vector<KeyCode>{GetParam().code});
}

// Each instance is named after its case, as in Keys/SdlKeyPresses.GiveThePcCode/AltX.
INSTANTIATE_TEST_SUITE_P(Keys, SdlKeyPresses, ::testing::ValuesIn(kPresses),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlKeys, ModifierKeysAloneGiveNothing) {
  PushPress({SDL_SCANCODE_LSHIFT});
  PushPress({SDL_SCANCODE_LCTRL, kCtrl});
  PushPress({SDL_SCANCODE_LALT, kAlt});
  EXPECT_TRUE(Poll().empty());
}

TEST_F(SdlKeys, KeysArriveInOrderAndTextIsNotCountedTwice) {
  PushPress({SDL_SCANCODE_F2});
  PushPress({SDL_SCANCODE_Z, KMOD_NONE, "z"});
  PushPress({SDL_SCANCODE_Z, kShift, "Z"});
  PushPress({SDL_SCANCODE_RETURN});
  EXPECT_EQ(Poll(), (std::vector<KeyCode>{keys::F2, 0x2C7A, 0x2C5A, keys::Enter}));
}

TEST_F(SdlKeys, TextArrivingInALaterBatchIsDropped) {
  Push(SDL_KEYDOWN, SDL_SCANCODE_A, KMOD_NONE);
  // The key is turned into 'a' (0x1E61) in this batch; the text event in the next batch must not
  // add a second 'a'.
  EXPECT_EQ(Poll(), std::vector<KeyCode>{0x1E61});
  PushText("a");
  Push(SDL_KEYUP, SDL_SCANCODE_A, KMOD_NONE);
  EXPECT_TRUE(Poll().empty());
}

TEST_F(SdlKeys, TextWithoutAKeyGetsTheUsScanCode) {
  // '?' gets the US slash key's scan 0x35; é has no key, so it becomes CP437 0x82 with scan 0; the
  // euro has no CP437 code and is dropped.
  PushText("?\xC3\xA9\xE2\x82\xAC");  // ?, e acute (CP437 0x82), euro (not in CP437)
  EXPECT_EQ(Poll(), (std::vector<KeyCode>{0x353F, 0x0082}));
}

TEST_F(SdlKeys, ClosingTheWindowIsEsc) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  EXPECT_EQ(Poll(), std::vector<KeyCode>{keys::Esc});
}

TEST_F(SdlKeys, WaitShowsTheFrameAndReturnsWithTheKey) {
  PushPress({SDL_SCANCODE_F5});
  Surface frame;
  std::vector<KeyCode> keys;
  backend_->Wait(frame, keys);
  EXPECT_EQ(keys, std::vector<KeyCode>{keys::F5});
  // Whatever the window size, the display scale is at least 1.
  EXPECT_GE(backend_->Scale(), 1);
}

}  // namespace
}  // namespace gfx
