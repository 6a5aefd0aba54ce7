#pragma once
// The viewing area: where it starts, how each redraw maps it onto the
// pixels, and how the zoom, pan and scale keys move it.
//
// Mapping of a world point (x, y): column = XScale·x + XOffset (0 at Left,
// ScreenRight at Right), height = YScale·y + YOffset (0 at Bottom, counted
// upwards); row = ScreenBottom − height once the height is an integer.

#include "fit/fit_session.h"
#include "graph/graph_view.h"

namespace graph {

// The extremes of the data as the last fitting run recorded them.
struct DataRanges {
  long double XMin = 0, XMax = 0, YMin = 0, YMax = 0;
};
// From the session's last fitting run.
DataRanges CurrentDataRanges(const qx::FitSession& session);

// Grid spacings of one redraw: powers of ten giving 5 to 50 intervals
// across the area (10 to 100 when halved).
struct GridSpacing {
  long double gx = 1, gy = 1;
};

// The data with a margin of a tenth of their range on each side. A range of
// zero (constant data) gets the margin of a tenth of its value, or 1 at 0,
// so that the area never has zero width. Zoom is left alone.
void ResetView(GraphView& v, const DataRanges& d);

// Derives scales, offsets and pan steps; returns the grid spacings. An area
// that has lost its width or height (or never had one) is first widened
// about its position as ResetView widens constant data.
GridSpacing ViewMapping(GraphView& v);

// The world x of a screen column.
long double ColumnToX(const GraphView& v, long double column);

// Zoom by a factor of two about the centre. At the limits (2^23 in, 1/64
// out) nothing changes.
void ZoomIn(GraphView& v);
void ZoomOut(GraphView& v);

// Both axes over the same interval, from the smaller to the larger of all
// four data extremes; Zoom back to 1.
void EqualRanges(GraphView& v, const DataRanges& d);

// Pans by `steps` pan steps (negative: down or left).
void PanVertical(GraphView& v, int steps);
void PanHorizontal(GraphView& v, int steps);

// [ and ]: Right by a tenth of the width; { and }: Top by a tenth of the
// height (direction -1 or +1). Alt-X and Alt-Y halve the width or height.
void ScaleX(GraphView& v, int direction);
void ScaleY(GraphView& v, int direction);
void HalveXRange(GraphView& v);
void HalveYRange(GraphView& v);

// Accepts a new area when it has positive width and height; false (and the
// area unchanged) otherwise.
bool SetArea(GraphView& v, long double upper_left_x, long double upper_left_y, long double lower_right_x,
             long double lower_right_y);

}  // namespace graph
