// Polygons, ellipses, arcs, curves and shapes, as a view draws them into a bitmap.
#include "ViewFixture.h"

#include <Message.h>
#include <Polygon.h>
#include <Shape.h>

#include <math.h>

#include <vector>

TEST(ShapesTest, PolygonsCoverTheirOutlineAndInside)
{
	const BPoint square[4] = {BPoint(2, 2), BPoint(9, 2), BPoint(9, 9), BPoint(2, 9)};
	BitmapView filled(12, 12);
	filled->FillPolygon(square, 4);
	BitmapView rect(12, 12);
	rect->FillRect(BRect(2, 2, 9, 9));
	EXPECT_EQ(filled.CountNot(kWhitePixel), 64);
	for (int32 y = 0; y < 12; y++)
		EXPECT_EQ(filled.Row(y, kBlackPixel), rect.Row(y, kBlackPixel)) << y;

	// Stroked, closed or open; through a BPolygon; into a bounding rectangle.
	BitmapView stroked(12, 12);
	BPolygon polygon(square, 4);
	EXPECT_EQ(polygon.CountPoints(), 4);
	EXPECT_EQ(polygon.Frame(), BRect(2, 2, 9, 9));
	stroked->StrokePolygon(&polygon);
	EXPECT_EQ(stroked.CountNot(kWhitePixel), 28);
	BitmapView open(12, 12);
	open->StrokePolygon(square, 4, false);
	EXPECT_EQ(open.At(2, 5), kWhitePixel);
	EXPECT_EQ(open.At(9, 5), kBlackPixel);

	const BPoint unit[3] = {BPoint(0, 0), BPoint(1, 0), BPoint(0, 1)};
	BitmapView mapped(24, 24);
	mapped->FillPolygon(unit, 3, BRect(10, 10, 19, 19));
	EXPECT_EQ(mapped.At(10, 10), kBlackPixel);
	EXPECT_EQ(mapped.At(19, 10), kBlackPixel);
	EXPECT_EQ(mapped.At(10, 19), kBlackPixel);
	EXPECT_EQ(mapped.At(18, 18), kWhitePixel);
	EXPECT_EQ(mapped.At(9, 10), kWhitePixel);
}

TEST(ShapesTest, ASelfCrossingStarIsFilledByTheFillRule)
{
	std::vector<BPoint> star;
	for (int32 i = 0; i < 5; i++) {
		double angle = M_PI / 2 + i * 4 * M_PI / 5;
		star.push_back(BPoint(20 + 18 * cos(angle), 20 - 18 * sin(angle)));
	}
	BitmapView nonzero(41, 41);
	EXPECT_EQ(nonzero->FillRule(), B_NONZERO);
	nonzero->FillPolygon(star.data(), 5);
	EXPECT_EQ(nonzero.At(20, 21), kBlackPixel);
	BitmapView evenOdd(41, 41);
	evenOdd->SetFillRule(B_EVEN_ODD);
	evenOdd->FillPolygon(star.data(), 5);
	EXPECT_EQ(evenOdd.At(20, 21), kWhitePixel);
	// The points of the star are filled either way.
	EXPECT_EQ(evenOdd.At(20, 5), kBlackPixel);
	EXPECT_EQ(nonzero.At(20, 5), kBlackPixel);
}

TEST(ShapesTest, PolygonsOfNoOneOrThousandsOfPointsAndWildCoordinates)
{
	BitmapView view(40, 40);
	view->FillPolygon((const BPoint*)NULL, 3);
	const BPoint one(5, 5);
	view->FillPolygon(&one, 0);
	EXPECT_EQ(view.CountNot(kWhitePixel), 0);
	view->FillPolygon(&one, 1);
	view->StrokePolygon(&one, 1);
	EXPECT_EQ(view.CountNot(kWhitePixel), 1);

	// Five thousand points round a circle fill about as much as the circle.
	std::vector<BPoint> circle;
	for (int32 i = 0; i < 5000; i++) {
		double angle = i * 2 * M_PI / 5000;
		circle.push_back(BPoint(20 + 15 * cos(angle), 20 + 15 * sin(angle)));
	}
	BitmapView round(40, 40);
	round->FillPolygon(circle.data(), (int32)circle.size());
	int32 covered = round.CountNot(kWhitePixel);
	EXPECT_NEAR(covered, M_PI * 15 * 15, 100);

	// An undefined point draws nothing; huge ones cost no more than what shows.
	const float nan = NAN;
	const BPoint broken[3] = {BPoint(0, 0), BPoint(nan, 10), BPoint(10, 10)};
	BitmapView wild(40, 40);
	wild->FillPolygon(broken, 3);
	wild->StrokePolygon(broken, 3);
	EXPECT_EQ(wild.CountNot(kWhitePixel), 0);
	const BPoint huge[3] = {BPoint(-1e30f, -1e30f), BPoint(1e30f, -1e30f), BPoint(0, 1e30f)};
	wild->FillPolygon(huge, 3);
	EXPECT_EQ(wild.CountNot(kBlackPixel), 0);
	wild->SetHighColor(255, 0, 0);
	wild->SetPenSize(3);
	wild->StrokePolygon(huge, 3);
	const BPoint inf[2] = {BPoint(-INFINITY, 20), BPoint(INFINITY, 20)};
	wild->StrokePolygon(inf, 2, false);
	EXPECT_EQ(wild.At(20, 20), rgb(255, 0, 0));
}

TEST(ShapesTest, EllipsesByCentreAndRadiiAndArcs)
{
	BitmapView byRect(30, 30);
	byRect->FillEllipse(BRect(5, 5, 25, 25));
	BitmapView byCentre(30, 30);
	byCentre->FillEllipse(BPoint(15, 15), 10, 10);
	for (int32 y = 0; y < 30; y++)
		EXPECT_EQ(byCentre.Row(y, kBlackPixel), byRect.Row(y, kBlackPixel)) << y;
	byCentre->SetHighColor(255, 0, 0);
	byCentre->StrokeEllipse(BPoint(15, 15), 10, 10);
	EXPECT_EQ(byCentre.At(15, 5), rgb(255, 0, 0));
	EXPECT_EQ(byCentre.At(15, 15), kBlackPixel);

	// A quarter from the right towards the top: y points down, so upwards is counter-clockwise.
	BitmapView slice(30, 30);
	slice->FillArc(BRect(5, 5, 25, 25), 0, 90);
	EXPECT_EQ(slice.At(20, 10), kBlackPixel);
	EXPECT_EQ(slice.At(10, 10), kWhitePixel);
	EXPECT_EQ(slice.At(20, 20), kWhitePixel);
	EXPECT_EQ(slice.At(10, 20), kWhitePixel);
	BitmapView half(30, 30);
	half->StrokeArc(BPoint(15, 15), 10, 10, 180, 180);
	EXPECT_EQ(half.At(15, 25), kBlackPixel);
	EXPECT_EQ(half.At(15, 5), kWhitePixel);
	EXPECT_EQ(half.At(15, 15), kWhitePixel);
	// A span beyond a full turn is a full turn; a negative one goes the other way.
	BitmapView whole(30, 30);
	whole->FillArc(BRect(5, 5, 25, 25), 0, 720);
	EXPECT_EQ(whole.CountNot(kWhitePixel), byRect.CountNot(kWhitePixel));
	BitmapView back(30, 30);
	back->FillArc(BRect(5, 5, 25, 25), 0, -90);
	EXPECT_EQ(back.At(20, 20), kBlackPixel);
	EXPECT_EQ(back.At(20, 10), kWhitePixel);
}

TEST(ShapesTest, BezierCurvesStrokedAndFilled)
{
	// A curve whose points lie on a line is that line.
	BPoint straight[4] = {BPoint(2, 5), BPoint(8, 5), BPoint(14, 5), BPoint(20, 5)};
	BitmapView line(24, 24);
	line->StrokeBezier(straight);
	EXPECT_EQ(line.Row(5, kBlackPixel), "..###################...");
	EXPECT_EQ(line.CountNot(kWhitePixel), 19);
	// An arch pulled up from a baseline at y = 20, filled with the line that closes it.
	BPoint arch[4] = {BPoint(2, 20), BPoint(2, 0), BPoint(22, 0), BPoint(22, 20)};
	BitmapView filled(24, 24);
	filled->FillBezier(arch);
	EXPECT_EQ(filled.At(12, 10), kBlackPixel);
	EXPECT_EQ(filled.At(12, 2), kWhitePixel);
	EXPECT_EQ(filled.At(12, 20), kBlackPixel);
	EXPECT_EQ(filled.At(12, 21), kWhitePixel);
}

namespace {

// Writes what the iterator hands out as text.
class Recorder : public BShapeIterator {
public:
	status_t IterateMoveTo(BPoint* point) override
	{
		text += "M" + std::to_string((int)point->x) + "," + std::to_string((int)point->y) + " ";
		return B_OK;
	}
	status_t IterateLineTo(int32 count, BPoint*) override
	{
		text += "L" + std::to_string(count) + " ";
		return B_OK;
	}
	status_t IterateBezierTo(int32 count, BPoint*) override
	{
		text += "B" + std::to_string(count) + " ";
		return B_OK;
	}
	status_t IterateClose() override
	{
		text += "Z ";
		return B_OK;
	}
	std::string text;
};

} // namespace

TEST(ShapesTest, ShapesHoldPartsOfLinesAndCurves)
{
	// A square with a square hole going the same way: the nonzero rule fills the hole too.
	BShape shape;
	shape.MoveTo(BPoint(2, 2));
	shape.LineTo(BPoint(17, 2));
	shape.LineTo(BPoint(17, 17));
	shape.LineTo(BPoint(2, 17));
	shape.Close();
	shape.MoveTo(BPoint(7, 7));
	shape.LineTo(BPoint(12, 7));
	shape.LineTo(BPoint(12, 12));
	shape.LineTo(BPoint(7, 12));
	shape.Close();
	EXPECT_EQ(shape.Bounds(), BRect(2, 2, 17, 17));
	EXPECT_EQ(shape.CurrentPosition(), BPoint(7, 7));
	BitmapView nonzero(20, 20);
	nonzero->FillShape(&shape);
	EXPECT_EQ(nonzero.At(9, 9), kBlackPixel);
	BitmapView evenOdd(20, 20);
	evenOdd->SetFillRule(B_EVEN_ODD);
	evenOdd->FillShape(&shape);
	EXPECT_EQ(evenOdd.At(9, 9), kWhitePixel);
	EXPECT_EQ(evenOdd.At(4, 4), kBlackPixel);
	EXPECT_EQ(evenOdd.At(7, 9), kBlackPixel) << "the hole's edge belongs to the shape";
	BitmapView stroked(20, 20);
	stroked->StrokeShape(&shape);
	EXPECT_EQ(stroked.At(2, 9), kBlackPixel);
	EXPECT_EQ(stroked.At(7, 9), kBlackPixel);
	EXPECT_EQ(stroked.At(4, 9), kWhitePixel);

	// The iterator sees runs of lines and curves as one call each.
	BShape mixed;
	mixed.MoveTo(BPoint(1, 2));
	mixed.LineTo(BPoint(3, 4));
	mixed.LineTo(BPoint(5, 6));
	mixed.BezierTo(BPoint(7, 8), BPoint(9, 10), BPoint(11, 12));
	mixed.Close();
	mixed.LineTo(BPoint(0, 0));
	Recorder recorder;
	EXPECT_EQ(recorder.Iterate(&mixed), B_OK);
	EXPECT_EQ(recorder.text, "M1,2 L2 B1 Z L1 ");
	EXPECT_EQ(mixed.CurrentPosition(), BPoint(0, 0));

	// An arc: half a circle of radius 10 from (0, 10) to (20, 10), over the top.
	BShape arc;
	arc.MoveTo(BPoint(0, 10));
	arc.ArcTo(10, 10, 0, false, false, BPoint(20, 10));
	BitmapView arcView(24, 24);
	arcView->StrokeShape(&arc);
	EXPECT_EQ(arcView.At(10, 0), kBlackPixel);
	EXPECT_EQ(arcView.At(10, 20), kWhitePixel);
	EXPECT_EQ(arc.CurrentPosition(), BPoint(20, 10));
}

TEST(ShapesTest, ShapesArchiveAndRefuseArchivesThatDoNotAddUp)
{
	BShape shape;
	shape.MoveTo(BPoint(1, 1));
	shape.BezierTo(BPoint(2, 2), BPoint(3, 3), BPoint(4, 1));
	shape.Close();
	BMessage archive;
	ASSERT_EQ(shape.Archive(&archive), B_OK);
	BShape again(&archive);
	EXPECT_TRUE(again == shape);
	BShape copy(shape);
	copy.AddShape(&copy);
	EXPECT_TRUE(copy != shape);

	// One point short of the curve it claims.
	archive.RemoveData("pts", 3);
	BShape broken(&archive);
	EXPECT_EQ(broken.Bounds(), BRect());
	Recorder recorder;
	EXPECT_EQ(recorder.Iterate(&broken), B_OK);
	EXPECT_EQ(recorder.text, "");
}
