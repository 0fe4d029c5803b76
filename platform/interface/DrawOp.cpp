#include "interface/DrawOp.h"

#include <View.h>

#include "interface/Painter.h"
#include "interface/PictureData.h"

namespace vkit {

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
			painter.SetBlendingMode((source_alpha)op.value, (alpha_function)op.value2);
			break;
		case DrawOp::kSetPenSize:
			painter.SetPenSize(op.number);
			break;
		case DrawOp::kSetPenLocation:
			painter.SetPenLocation(op.points[0]);
			break;
		case DrawOp::kSetFont:
			if (op.font != NULL)
				painter.SetFont(*op.font);
			break;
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
		case DrawOp::kDrawBitmap:
			painter.DrawBitmap(op.bitmap, op.rect, op.rect2, (uint32)op.value);
			break;
		case DrawOp::kDrawTiledBitmap:
			painter.DrawTiledBitmap(op.bitmap, op.rect, op.rect2, op.rect3, B_TILE_BITMAP);
			break;
		case DrawOp::kCopyBits:
			painter.CopyBits(op.rect, op.rect2);
			break;
		case DrawOp::kDrawString:
			painter.DrawString(op.text, op.length, op.points[0]);
			break;
		case DrawOp::kDrawPicture:
			if (op.picture != NULL)
				op.picture->Play(painter, op.points[0]);
			break;
	}
}

} // namespace vkit
