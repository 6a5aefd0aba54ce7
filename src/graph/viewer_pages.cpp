/*
 * Builds the viewer's help page, label-entry page and area-entry page on the text screen, and the
 * title picture on the graphics screen. Both entry pages open with OpenEntryPage and close with
 * CloseEntryPage. Between those calls, prompts are written with WriteAt and answers read with
 * ReadField. The closing call is what returns the screen to graphics mode with the cursor hidden.
 */
#include "graph/viewer_pages.h"

#include "graph/text_tools.h"
#include "graph/view_mapping.h"
#include "numerics/number_text.h"
#include "numerics/user_number.h"

namespace graph {
namespace {

// Palette numbers passed to TextColor, TextBackground and SetColor.
constexpr int kYellow = 14, kWhite = 15, kBlue = 1, kLightRed = 12;

// \xE5 is the code page 437 sigma.
constexpr const char* kHelpRows[] = {
    " F3 / Alt F3  -  CYCLE FORWARD/BACKWARD THROUGH DATA POINT MARKS",
    " Alt-F1 | F2  -  TOGGLES :  GRID           |  GRID LABELING",
    " F4     | F5  -             ZOOM WINDOW    |  GRAPH TITLING",
    " Alt-F6 | F6  -             DRAW FITTED EQ |  LINE THICKNESS",
    " F7           -  POLE MARKING            W  -  (W)RITE PLOT TO k.PNG/SVG/PDF",
    " F8           -  SET XSCALE = YSCALE     F  -  RE(F)INED FIT, STD ERRORS",
    " F9           -  CHANGES LINE COLOR",
    " F10          -  MANUALLY CHANGE VIEWING AREA",
    " CURSOR KEYS  -  MOVE VIEWING AREA",
    " [   ]        -  DECREASE / INCREASE X SCALE ",
    " {   }        -  DECREASE / INCREASE Y SCALE ",
    " /   ?        -  TOGGLES DIVISION OF GRID SPACING BY 2 (X Y)",
    " C            -  DISPLAYS EQUATION (C)OEFF. / GET POLYNOMIAL R,\xE5,MaxErr",
    " D            -  DISPLAYS (D)ATA COMPARISON",
    " E            -  PRINT GRAPH SCREEN",
    " M            -  (M)OMENTS OF DATA",
    " P            -  OUTPUT DATA, FITTED DATA AND COEFFICIENTS TO TEXT FILE",
    " Q            -  PLOT RESIDUALS",
    " R            -  (R)ESETS GRAPH SETTINGS ",
    " S            -  (S)AVE CURRENT GRAPH CONFIGURATION AS DEFAULT",
    " V            -  CALCULATE (V)ALUE FROM FITTED EQUATION",
    " z   Z        -  (Z)OOM IN,ZOOM OUT",
    " Ins          -  LABEL AXES",
};

// Text mode with a blue page framed over rows 1..24.
void OpenEntryPage(gfx::Screen& screen) {
  screen.RestoreCrtMode();
  gfx::TextScreen& t = screen.Text();
  t.SetCursorVisible(true);
  t.TextBackground(kBlue);
  t.Window(1, 1, gfx::TextScreen::kColumns, gfx::TextScreen::kRows);
  t.ClrScr();
  FramedBox(t, 1, 1, 80, 24);
  // FramedBox hides the cursor, so it is shown again for the fields that follow.
  t.SetCursorVisible(true);
  t.TextColor(kYellow);
}

void CloseEntryPage(gfx::Screen& screen) {
  screen.Text().SetCursorVisible(false);
  // Keys left over from the entry are dropped so that the viewer's key loop does not act on them.
  screen.FlushKeyboard();
  screen.SetGraphMode();
}

void WriteAt(gfx::TextScreen& t, int x, int y, const std::string& text) {
  t.GotoXY(x, y);
  t.PutGlyphs(text);
}

bool AskNumber(gfx::Screen& screen, int row, const char* prompt, long double& value) {
  WriteAt(screen.Text(), 2, row, prompt);
  // A field of 30 allows 31 characters. value is written only when the text parses, so a failed
  // entry leaves it as it was.
  const std::optional<long double> typed = qx::ParseUserReal(ReadField(screen, 30));
  if (typed) value = *typed;
  return typed.has_value();
}

}  // namespace

void ShowHotkeyHelp(gfx::Screen& screen) {
  screen.RestoreCrtMode();
  gfx::TextScreen& t = screen.Text();
  t.SetCursorVisible(false);
  t.TextColor(kYellow);
  t.TextBackground(kBlue);
  t.ClrScr();
  FramedBox(t, 1, 1, 79, 25);
  int row = 1;
  for (const char* line : kHelpRows) {
    // Counting from 1, rows 15 and 17 are the E (print) and P (text file) lines, and these are
    // shown in white.
    const bool stands_out = row == 15 || row == 17;
    if (stands_out) t.TextColor(kWhite);
    WriteAt(t, 2, row, line);
    if (stands_out) t.TextColor(kYellow);
    ++row;
  }
  screen.FlushKeyboard();
  screen.WaitForKey();
  screen.FlushKeyboard();
  screen.SetGraphMode();
}

void EnterAxisLabels(gfx::Screen& screen, GraphView& view) {
  OpenEntryPage(screen);
  gfx::TextScreen& t = screen.Text();
  WriteAt(t, 2, 6, "Enter X Label : ");
  // ReadField edits from the cursor position, so each field follows its prompt.
  view.XLabel = ReadField(screen, 50);
  WriteAt(t, 2, 7, "Enter Y Label : ");
  view.YLabel = ReadField(screen, 50);
  view.AxisLabels = true;
  CloseEntryPage(screen);
}

void EnterViewingArea(gfx::Screen& screen, GraphView& view) {
  OpenEntryPage(screen);
  gfx::TextScreen& t = screen.Text();
  WriteAt(t, 2, 1, "Upper Left  X : " + qx::RealToText(view.Left, 23, -1));
  WriteAt(t, 2, 2, "Upper Left  Y : " + qx::RealToText(view.Top, 23, -1));
  WriteAt(t, 2, 3, "Lower Right X : " + qx::RealToText(view.Right, 23, -1));
  WriteAt(t, 2, 4, "Lower Right Y : " + qx::RealToText(view.Bottom, 23, -1));
  long double ulx = 0, uly = 0, lrx = 0, lry = 0;
  // The && chain stops at the first entry that does not parse, and SetArea runs only when all four
  // parsed. If SetArea returns false, the area stays as it was.
  if (AskNumber(screen, 6, "Enter New Upper Left X  : ", ulx) &&
      AskNumber(screen, 7, "Enter New Upper Left Y  : ", uly) &&
      AskNumber(screen, 8, "Enter New Lower Right X : ", lrx) &&
      AskNumber(screen, 9, "Enter New Lower Right Y : ", lry))
    SetArea(view, ulx, uly, lrx, lry);
  CloseEntryPage(screen);
}

void ShowTitlePicture(gfx::Screen& screen, const TitleWait& wait) {
  screen.SetGraphMode();
  gfx::Canvas& g = screen.Graphics();
  g.SetTextJustify(gfx::HorizontalJustify::Center, gfx::VerticalJustify::Center);
  g.SetColor(kLightRed);
  g.SetTextStyle(gfx::FontId::Triplex, gfx::TextDirection::Horizontal, 9);
  g.OutTextXY(g.GetMaxX() / 2, g.GetMaxY() / 2 - 40, "Varnoquil");
  g.SetColor(kWhite);
  g.SetTextStyle(gfx::FontId::Triplex, gfx::TextDirection::Horizontal, 2);
  g.OutTextXY(g.GetMaxX() / 2, g.GetMaxY() / 2 + 90, "Version 5.15");
  screen.FlushKeyboard();
  // A positive limit ends the wait after that time or when other_key reports a key; otherwise only
  // a key ends the picture.
  if (wait.limit.count() > 0) {
    screen.WaitForKeyFor(wait.limit, wait.other_key);
  } else {
    screen.WaitForKey();
  }
  // Leaving in text mode with an empty keyboard means the key that closed the picture is not read
  // again.
  screen.RestoreCrtMode();
  screen.FlushKeyboard();
}

}  // namespace graph
