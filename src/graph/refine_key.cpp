// F: the fit refined by least squares in y, and the switch of the plotted
// curve between the classic and the refined one.

#include "analysis/refine_text.h"
#include "graph/panel_keys.h"
#include "graph/text_page_view.h"
#include "graph/viewer_message.h"

namespace graph {

void ShowRefinement(ViewerContext& ctx) {
  gfx::Screen& screen = ctx.screen;
  GraphView& v = ctx.view;
  screen.RestoreCrtMode();
  if (!v.Refined || v.Refined->fit != ctx.fit) {
    DrawTextPage(screen.Text(), qx::TextPage{qx::text_colour::kBlue, false,
                                             {{qx::TextFrame{1, 1, 79, 3}, {{27, 1, " Least Squares in y : "}}},
                                              {qx::TextFrame{1, 4, 79, 25}, {{2, 1, "Refining...."}}}}});
    const qx::FitId which[] = {ctx.fit};
    v.Refined = std::make_shared<const qx::RefinedFit>(
        qx::RefineClassicFits(ctx.session, ctx.data_file, which)[static_cast<std::size_t>(ctx.fit)]);
  }
  v.ShowRefined = v.Refined->Refined() && !v.ShowRefined;
  DrawTextPage(screen.Text(), qx::RefinementPage(*v.Refined, v.ShowRefined));
  WaitAndDiscardKey(screen);
  screen.SetGraphMode();
}

}  // namespace graph
