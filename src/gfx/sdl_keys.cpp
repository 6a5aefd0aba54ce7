/*
 * Maps SDL key-down and text events to KeyCodes by pairing the scan code of the physical key with
 * the character of the text event. KeyDown either gives a code at once (control keys, or Ctrl or
 * Alt held) and sets drop_text_ so the text that may follow is ignored, or stores the key in
 * pending_. Text completes pending_ with the typed character, and EndBatch completes it with the
 * US character when no text came. A key-up of a non-modifier clears drop_text_, so text arriving
 * after the release counts as text of its own.
 */
#include "gfx/sdl_keys.h"

#include "base/cp437.h"
#include "base/utf8.h"
#include "gfx/pc_keyboard.h"

namespace gfx {
namespace {

// A physical key as the PC knows it: scan code and, for character keys,
// the unshifted US character.
struct PcKey {
  // Zero means the SDL key has no PC counterpart, and KeyDown ignores such keys.
  std::uint8_t scan = 0;
  char us_char = 0;
  bool keypad_digit = false;  // types a digit with Num Lock, moves without
  std::uint8_t moves = 0;     // scan code of the cursor key it is without Num Lock
};

// Letters and the digit row use SDL's consecutive scancode numbering. F1..F10 are offsets from
// scan::F1, while F11 and F12 come from the switch.
PcKey FromScancode(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
    const char c = static_cast<char>('a' + (sc - SDL_SCANCODE_A));
    return {UsScanOf(c), c};
  }
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0) {
    // SDL orders the digit row 1..9 then 0, so 0 is special-cased; SDL_SCANCODE_3 is two past
    // SDL_SCANCODE_1 and gives '1' + 2 = '3'.
    const char c = sc == SDL_SCANCODE_0 ? '0' : static_cast<char>('1' + (sc - SDL_SCANCODE_1));
    return {UsScanOf(c), c};
  }
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10)
    return {static_cast<std::uint8_t>(scan::F1 + (sc - SDL_SCANCODE_F1)), 0};
  switch (sc) {
    case SDL_SCANCODE_RETURN: return {scan::Enter, 0};
    case SDL_SCANCODE_KP_ENTER: return {scan::Enter, 0};
    case SDL_SCANCODE_ESCAPE: return {scan::Esc, 0};
    case SDL_SCANCODE_BACKSPACE: return {scan::Backspace, 0};
    case SDL_SCANCODE_TAB: return {scan::Tab, 0};
    case SDL_SCANCODE_SPACE: return {scan::Space, ' '};
    case SDL_SCANCODE_MINUS: return {0x0C, '-'};
    case SDL_SCANCODE_EQUALS: return {0x0D, '='};
    case SDL_SCANCODE_LEFTBRACKET: return {0x1A, '['};
    case SDL_SCANCODE_RIGHTBRACKET: return {0x1B, ']'};
    case SDL_SCANCODE_BACKSLASH: return {0x2B, '\\'};
    // The non-US hash key shares the backslash's scan code and character.
    case SDL_SCANCODE_NONUSHASH: return {0x2B, '\\'};
    case SDL_SCANCODE_SEMICOLON: return {0x27, ';'};
    case SDL_SCANCODE_APOSTROPHE: return {0x28, '\''};
    case SDL_SCANCODE_GRAVE: return {0x29, '`'};
    case SDL_SCANCODE_COMMA: return {0x33, ','};
    case SDL_SCANCODE_PERIOD: return {0x34, '.'};
    case SDL_SCANCODE_SLASH: return {scan::Slash, '/'};
    case SDL_SCANCODE_NONUSBACKSLASH: return {0x56, '\\'};
    case SDL_SCANCODE_F11: return {scan::F11, 0};
    case SDL_SCANCODE_F12: return {scan::F12, 0};
    case SDL_SCANCODE_INSERT: return {scan::Ins, 0};
    case SDL_SCANCODE_DELETE: return {scan::Del, 0};
    case SDL_SCANCODE_HOME: return {scan::Home, 0};
    case SDL_SCANCODE_END: return {scan::End, 0};
    case SDL_SCANCODE_PAGEUP: return {scan::PgUp, 0};
    case SDL_SCANCODE_PAGEDOWN: return {scan::PgDn, 0};
    case SDL_SCANCODE_UP: return {scan::Up, 0};
    case SDL_SCANCODE_DOWN: return {scan::Down, 0};
    case SDL_SCANCODE_LEFT: return {scan::Left, 0};
    case SDL_SCANCODE_RIGHT: return {scan::Right, 0};
    // The grey keypad keys type their character with the main keys' codes
    // except the scan code, as on the PC.
    case SDL_SCANCODE_KP_DIVIDE: return {scan::Slash, '/'};
    case SDL_SCANCODE_KP_MULTIPLY: return {scan::PadStar, '*'};
    case SDL_SCANCODE_KP_MINUS: return {scan::PadMinus, '-'};
    case SDL_SCANCODE_KP_PLUS: return {scan::PadPlus, '+'};
    // Each keypad digit carries both its digit and the cursor key it acts as without Num Lock.
    // Keypad 5 has no cursor meaning, so its moves is 0.
    case SDL_SCANCODE_KP_7: return {0x47, '7', true, scan::Home};
    case SDL_SCANCODE_KP_8: return {0x48, '8', true, scan::Up};
    case SDL_SCANCODE_KP_9: return {0x49, '9', true, scan::PgUp};
    case SDL_SCANCODE_KP_4: return {0x4B, '4', true, scan::Left};
    case SDL_SCANCODE_KP_5: return {0x4C, '5', true, 0};
    case SDL_SCANCODE_KP_6: return {0x4D, '6', true, scan::Right};
    case SDL_SCANCODE_KP_1: return {0x4F, '1', true, scan::End};
    case SDL_SCANCODE_KP_2: return {0x50, '2', true, scan::Down};
    case SDL_SCANCODE_KP_3: return {0x51, '3', true, scan::PgDn};
    case SDL_SCANCODE_KP_0: return {0x52, '0', true, scan::Ins};
    case SDL_SCANCODE_KP_PERIOD: return {0x53, '.', true, scan::Del};
    // Any other key gives scan 0.
    default: return {};
  }
}

// Lock keys count with the true modifiers, so pressing Caps Lock or Num Lock neither flushes a
// waiting key nor gives a code.
bool IsModifierKey(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_LSHIFT: case SDLK_RSHIFT: case SDLK_LCTRL: case SDLK_RCTRL: case SDLK_LALT: case SDLK_RALT:
    case SDLK_LGUI: case SDLK_RGUI: case SDLK_MODE: case SDLK_CAPSLOCK: case SDLK_NUMLOCKCLEAR:
    case SDLK_SCROLLLOCK:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Only key-down, key-up and text events matter; all others give nothing.
void SdlKeyTranslator::Feed(const SDL_Event& event, std::vector<KeyCode>& out) {
  switch (event.type) {
    case SDL_KEYDOWN: KeyDown(event.key, out); break;
    case SDL_KEYUP:
      if (!IsModifierKey(event.key.keysym.sym)) drop_text_ = false;
      break;
    case SDL_TEXTINPUT: Text(event.text.text, out); break;
    default: break;
  }
}

void SdlKeyTranslator::EndBatch(std::vector<KeyCode>& out) {
  // With nothing waiting, drop_text_ keeps its value, so a batch boundary does not let dropped
  // text through.
  if (!pending_) return;
  out.push_back(MakeKey(pending_->scan, static_cast<std::uint8_t>(pending_->fallback)));
  pending_.reset();
  drop_text_ = true;  // its text may still come in a later batch
}

// A new key first flushes any key still waiting, so two quick presses keep their order. drop_text_
// is then cleared, because the flush sets it and text after this press belongs to this key.
void SdlKeyTranslator::KeyDown(const SDL_KeyboardEvent& key, std::vector<KeyCode>& out) {
  if (IsModifierKey(key.keysym.sym)) return;
  EndBatch(out);
  drop_text_ = false;
  const Uint16 mod = key.keysym.mod;
  const KeyMods mods{(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0};
  PcKey pc = FromScancode(key.keysym.scancode);
  // Keys with no PC scan code give nothing.
  if (pc.scan == 0) return;
  // Without Num Lock a keypad digit becomes its cursor key with no character and keypad_digit
  // false, so it is handled like the main cursor key; keypad 5 then gives nothing.
  if (pc.keypad_digit && !(mod & KMOD_NUM)) {
    if (pc.moves == 0) return;
    pc = PcKey{pc.moves, 0};
  }
  // A keypad digit with Num Lock and without Ctrl or Alt skips the code path below even with
  // Shift, and its fallback is the digit itself rather than a shifted form.
  const bool keypad_char = pc.keypad_digit && !mods.ctrl && !mods.alt;
  // ModifiedKeyCode may give no code, and then nothing is added. drop_text_ is set either way, so
  // any text SDL sends for the combination is ignored.
  if (!keypad_char && (IsControlKey(pc.scan) || mods.ctrl || mods.alt)) {
    if (const std::optional<KeyCode> code = ModifiedKeyCode(pc.scan, pc.us_char, mods)) out.push_back(*code);
    drop_text_ = true;
    return;
  }
  const bool letter = pc.us_char >= 'a' && pc.us_char <= 'z';
  // Caps Lock inverts Shift for letters only: 'a' with Shift held and Caps Lock on gives true !=
  // true, so it is not shifted.
  const bool shifted = letter ? (mods.shift != ((mod & KMOD_CAPS) != 0)) : mods.shift;
  // The key now waits until Text, the next EndBatch or the next KeyDown completes it.
  pending_ = Pending{pc.scan, keypad_char ? pc.us_char : UsShifted(pc.us_char, shifted)};
}

// Text is ignored only while dropping with no key waiting. Each decoded character that code page
// 437 can show either completes the waiting key, keeping that key's scan code, or stands alone.
// Completing a key sets drop_text_, so later text events are dropped until a key is released or
// another key goes down.
void SdlKeyTranslator::Text(const char* utf8, std::vector<KeyCode>& out) {
  if (drop_text_ && !pending_) return;
  const std::string_view text(utf8);
  for (std::size_t i = 0; i < text.size();) {
    const std::optional<std::uint8_t> ch = base::UnicodeToCp437(base::DecodeUtf8At(text, i));
    if (!ch) continue;  // a character the text screen cannot show
    if (pending_) {
      out.push_back(MakeKey(pending_->scan, *ch));
      pending_.reset();
      drop_text_ = true;
    } else {
      // A lone character below 0x80 takes the scan code of the US key that types it; any higher
      // character gets scan 0.
      out.push_back(MakeKey(*ch < 0x80 ? UsScanOf(static_cast<char>(*ch)) : 0, *ch));
    }
  }
}

}  // namespace gfx
