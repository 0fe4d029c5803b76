#include <Picture.h>

#include "interface/Painter.h"
#include "interface/PictureData.h"

BPicture::BPicture() :
	fData(new vkit::PictureData())
{
}

BPicture::BPicture(const BPicture& other) :
	fData(new vkit::PictureData(*other.fData))
{
}

BPicture::~BPicture()
{
	delete fData;
}

BPicture&
BPicture::operator=(const BPicture& other)
{
	if (this != &other)
		*fData = *other.fData;
	return *this;
}

namespace vkit {

PictureOp::PictureOp(Kind k) :
	kind(k),
	pat(B_SOLID_HIGH),
	color(make_color(0, 0, 0)),
	value(0),
	value2(0),
	number(0)
{
}

void
PictureData::AppendBitmap(const BBitmap* bitmap, BRect source, BRect destination)
{
	if (bitmap == NULL || bitmap->InitCheck() != B_OK)
		return;
	PictureOp op(PictureOp::kDrawBitmap);
	op.bitmap = std::make_shared<const BBitmap>(*bitmap);
	op.rect = source;
	op.rect2 = destination;
	fOps.push_back(op);
}

void
PictureData::Play(Painter& painter, BPoint where) const
{
	PainterStateGuard guard(painter);
	BPoint base = painter.Origin() + where;
	painter.SetOrigin(base);
	int32 depth = painter.StateDepth();
	for (const PictureOp& op : fOps) {
		switch (op.kind) {
			case PictureOp::kPushState:
				painter.PushState();
				break;
			case PictureOp::kPopState:
				// Never below the state the picture started in.
				if (painter.StateDepth() > depth)
					painter.PopState();
				break;
			case PictureOp::kSetOrigin:
				painter.SetOrigin(base + op.points[0]);
				break;
			case PictureOp::kSetHighColor:
				painter.SetHighColor(op.color);
				break;
			case PictureOp::kSetLowColor:
				painter.SetLowColor(op.color);
				break;
			case PictureOp::kSetDrawingMode:
				painter.SetDrawingMode((drawing_mode)op.value);
				break;
			case PictureOp::kSetBlendingMode:
				painter.SetBlendingMode((source_alpha)op.value, (alpha_function)op.value2);
				break;
			case PictureOp::kSetPenSize:
				painter.SetPenSize(op.number);
				break;
			case PictureOp::kSetPenLocation:
				painter.SetPenLocation(op.points[0]);
				break;
			case PictureOp::kSetFont:
				painter.SetFont(op.font);
				break;
			case PictureOp::kStrokeLine:
				painter.StrokeLine(op.points[0], op.points[1], op.pat);
				break;
			case PictureOp::kStrokeRect:
				painter.StrokeRect(op.rect, op.pat);
				break;
			case PictureOp::kFillRect:
				painter.FillRect(op.rect, op.pat);
				break;
			case PictureOp::kInvertRect:
				painter.InvertRect(op.rect);
				break;
			case PictureOp::kStrokeTriangle:
				painter.StrokeTriangle(op.points[0], op.points[1], op.points[2], op.pat);
				break;
			case PictureOp::kFillTriangle:
				painter.FillTriangle(op.points[0], op.points[1], op.points[2], op.pat);
				break;
			case PictureOp::kStrokeEllipse:
				painter.StrokeEllipse(op.rect, op.pat);
				break;
			case PictureOp::kFillEllipse:
				painter.FillEllipse(op.rect, op.pat);
				break;
			case PictureOp::kDrawBitmap:
				painter.DrawBitmap(op.bitmap.get(), op.rect, op.rect2);
				break;
			case PictureOp::kDrawString:
				painter.DrawString(op.text.c_str(), (int32)op.text.size(), op.points[0]);
				break;
			case PictureOp::kDrawPicture:
				if (op.picture)
					op.picture->Play(painter, op.points[0]);
				break;
		}
	}
	while (painter.StateDepth() > depth)
		painter.PopState();
}

} // namespace vkit
