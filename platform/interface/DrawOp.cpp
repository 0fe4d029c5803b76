/* Drawing operations: the bounds of what each one draws and how a recorded one plays back. */

#include "interface/DrawOp.h"

#include <View.h>

#include "interface/FontEngine.h"
#include "interface/Painter.h"

#include <math.h>
#include "interface/PictureData.h"
#include "interface/ShapeData.h"

namespace vkit {

// Turns a recorded operation back into calls on a Painter, and works out where a string's baseline
// ends. The kind decides which fields of the operation are read. State operations alter the
// painter for whatever is played next, so a recording has to be played in its own order.
BPoint
text_end(const BFont& font, const DrawOp& op)
{
	// Measured with the font passed in, not op.font, so the caller has to give the one the string
	// is drawn with.
	float width = FontEngine::Default().StringWidth(font, op.text, op.length, op.delta);
	// Rotation() is in degrees; cosf() and sinf() take radians.
	float angle = font.Rotation() * (float)M_PI / 180;
	// The y axis points down, so a counterclockwise turn subtracts: a width of 100 from (10, 50)
	// ends at (110, 50) unrotated and near (10, -50) at 90 degrees.
	return BPoint(op.points[0].x + width * cosf(angle), op.points[0].y - width * sinf(angle));
}

void
Play(const DrawOp& op, Painter& painter)
{
	switch (op.kind) {
		case DrawOp::kPushState:
			painter.PushState();
			break;
		case DrawOp::kPopState:
			painter.PopState();
			break;
		case DrawOp::kSetOrigin:
			painter.SetOrigin(op.points[0]);
			break;
		case DrawOp::kSetHighColor:
			painter.SetHighColor(op.color);
			break;
		case DrawOp::kSetLowColor:
			painter.SetLowColor(op.color);
			break;
		case DrawOp::kSetDrawingMode:
			painter.SetDrawingMode((drawing_mode)op.value);
			break;
		case DrawOp::kSetBlendingMode:
			// The same two integers hold cap and join for kSetLineMode, so they mean nothing
			// without the kind.
			painter.SetBlendingMode((source_alpha)op.value, (alpha_function)op.value2);
			break;
		case DrawOp::kSetPenSize:
			painter.SetPenSize(op.number);
			break;
		case DrawOp::kSetPenLocation:
			painter.SetPenLocation(op.points[0]);
			break;
		case DrawOp::kSetFont:
			// Without a font the painter keeps its current one.
			if (op.font != NULL)
				painter.SetFont(*op.font);
			break;
		case DrawOp::kSetLineMode:
			painter.SetLineMode((cap_mode)op.value, (join_mode)op.value2, op.number);
			break;
		case DrawOp::kSetFillRule:
			painter.SetFillRule(op.value);
			break;
		case DrawOp::kSetScale:
			painter.SetScale(op.number);
			break;
		case DrawOp::kConstrainClipping:
		{
			// Only a missing list with value 0 lifts the clipping. A missing list with another
			// value, or a count of 0, passes on an empty region instead of NULL.
			if (op.rects == NULL && op.value == 0) {
				painter.ConstrainClipping(NULL);
				break;
			}
			Region region;
			for (int32 i = 0; op.rects != NULL && i < op.count; i++)
				region.Include(to_int_rect(op.rects[i]));
			painter.ConstrainClipping(&region);
			break;
		}
		case DrawOp::kStrokeLine:
			painter.StrokeLine(op.points[0], op.points[1], op.pat);
			break;
		case DrawOp::kStrokeRect:
			painter.StrokeRect(op.rect, op.pat);
			break;
		case DrawOp::kFillRect:
			painter.FillRect(op.rect, op.pat);
			break;
		case DrawOp::kInvertRect:
			painter.InvertRect(op.rect);
			break;
		case DrawOp::kStrokeTriangle:
			painter.StrokeTriangle(op.points[0], op.points[1], op.points[2], op.pat);
			break;
		case DrawOp::kFillTriangle:
			painter.FillTriangle(op.points[0], op.points[1], op.points[2], op.pat);
			break;
		case DrawOp::kStrokeEllipse:
			painter.StrokeEllipse(op.rect, op.pat);
			break;
		case DrawOp::kFillEllipse:
			painter.FillEllipse(op.rect, op.pat);
			break;
		case DrawOp::kStrokeRoundRect:
			painter.StrokeRoundRect(op.rect, op.radii[0], op.radii[1], op.pat);
			break;
		case DrawOp::kFillRoundRect:
			painter.FillRoundRect(op.rect, op.radii[0], op.radii[1], op.pat);
			break;
		case DrawOp::kStrokeArc:
			painter.StrokeArc(op.rect, op.radii[0], op.radii[1], op.pat);
			break;
		case DrawOp::kFillArc:
			painter.FillArc(op.rect, op.radii[0], op.radii[1], op.pat);
			break;
		case DrawOp::kStrokePolygon:
			painter.StrokePolygon(op.pointList, op.count, op.closed, op.pat);
			break;
		case DrawOp::kFillPolygon:
			painter.FillPolygon(op.pointList, op.count, op.pat);
			break;
		case DrawOp::kStrokeBezier:
			// A cubic curve needs exactly four control points; with another count nothing is
			// drawn.
			if (op.count == 4)
				painter.StrokeBezier(op.pointList, op.pat);
			break;
		case DrawOp::kFillBezier:
			if (op.count == 4)
				painter.FillBezier(op.pointList, op.pat);
			break;
		case DrawOp::kStrokeShape:
		case DrawOp::kFillShape:
		{
			if (op.shape == NULL)
				break;
			std::vector<Contour> contours;
			std::vector<bool> closed;
			// Fills both lists, but only stroking uses the closed flags.
			op.shape->Contours(&contours, &closed);
			if (op.kind == DrawOp::kFillShape)
				painter.FillContours(contours, op.pat);
			else
				painter.StrokeContours(contours, closed, op.pat);
			break;
		}
		case DrawOp::kLineArray:
		{
			// Each line overwrites the high colour, so the guard confines that change to this
			// block and later operations keep the colour set before it.
			PainterStateGuard guard(painter);
			for (int32 i = 0; i < op.count; i++) {
				painter.SetHighColor(op.lines[i].color);
				painter.StrokeLine(op.lines[i].start, op.lines[i].end);
			}
			break;
		}
		case DrawOp::kDrawBitmap:
			painter.DrawBitmap(op.bitmap, op.rect, op.rect2, (uint32)op.value);
			break;
		case DrawOp::kDrawTiledBitmap:
			// The tiling option is fixed here; op.value is not read, unlike for kDrawBitmap.
			painter.DrawTiledBitmap(op.bitmap, op.rect, op.rect2, op.rect3, B_TILE_BITMAP);
			break;
		case DrawOp::kCopyBits:
			painter.CopyBits(op.rect, op.rect2);
			break;
		case DrawOp::kDrawString:
			painter.DrawString(op.text, op.length, op.points[0], op.delta);
			break;
		case DrawOp::kDrawPicture:
			if (op.picture != NULL)
				op.picture->Play(painter, op.points[0]);
			break;
		// Not an operation, only the end of the enumeration. There is no default label, so a new
		// kind without a case of its own would silently draw nothing.
		case DrawOp::kKindCount:
			break;
	}
}

} // namespace vkit
