/* BPrintJob: pages of views laid out and written to a PDF file. */

#include <PrintJob.h>

#include <Bitmap.h>
#include <Message.h>
#include <Region.h>
#include <View.h>

#include "interface/Painter.h"
#include "interface/PictureData.h"
#include "interface/ViewTree.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

namespace vkit {

// Views are drawn into pictures, the pictures into one white bitmap per page, and the bitmaps
// become the pages of a PDF. BeginJob() opens a temporary file, DrawView() adds a view and its
// children to the current page, SpoolPage() renders that page, and CommitJob() renames the file to
// its final name. The methods share one PrintJobData, whose pdf surface is non-NULL just while a
// job is open; drawing and spooling do nothing without it. A failed or cancelled job, or one
// destroyed before its commit, has its temporary file deleted.
const BRect kA4(0, 0, 595, 842);
const float kMargin = 36;
const int32 kResolution = 300;

// What a view drew for a page, and where: its picture with the view's (0, 0) at the
// origin (in points), kept within the clipping rectangle of the page.
struct PageItem {
	// Owned here, so an item can be moved but not copied.
	std::unique_ptr<BPicture> picture;
	BPoint origin;
	// In points on the paper, with the right and bottom edges included.
	BRect clip;
	rgb_color viewColor;
};

struct PrintJobData {
	std::string name;
	BMessage settings;
	bool configured = false;
	cairo_surface_t* pdf = NULL;
	std::string partial; // the file being written
	std::string target;  // where it goes once complete
	std::vector<PageItem> page;
	bool cancelled = false;
	// Set by an error and kept until the next BeginJob(), so one bad page makes CommitJob()
	// discard the whole file.
	bool failed = false;
	int32 pages = 0;

	BRect Paper() const
	{
		BRect paper;
		return settings.FindRect("paper_rect", &paper) == B_OK ? paper : kA4;
	}
	int32 Resolution() const
	{
		// The one value serves both directions. Anything outside 1 to 1200 falls back to 300,
		// which bounds the size of the bitmap Render() allocates.
		int32 dpi;
		return settings.FindInt32("xres", &dpi) == B_OK && dpi > 0 && dpi <= 1200 ? dpi
																				  : kResolution;
	}
	void Defaults()
	{
		// Only missing fields are added, so what SetSettings() brought in is kept.
		if (!settings.HasRect("paper_rect"))
			settings.AddRect("paper_rect", kA4);
		if (!settings.HasRect("printable_rect"))
			settings.AddRect("printable_rect", kA4.InsetByCopy(kMargin, kMargin));
		if (!settings.HasInt32("xres"))
			settings.AddInt32("xres", kResolution);
		if (!settings.HasInt32("yres"))
			settings.AddInt32("yres", kResolution);
		if (!settings.HasInt32("orientation"))
			settings.AddInt32("orientation", 0);
		if (!settings.HasInt32("first_page"))
			settings.AddInt32("first_page", 1);
		if (!settings.HasInt32("last_page"))
			settings.AddInt32("last_page", INT32_MAX);
		configured = true;
	}
	// The file the job writes: named in the settings, else after the job in the print folder.
	std::string Target() const
	{
		const char* file;
		if (settings.FindString("vilo:file", &file) == B_OK && file[0] != '\0')
			return file;
		std::string folder;
		const char* asked = getenv("VILO_PRINT_DIRECTORY");
		const char* home = getenv("HOME");
		if (asked != NULL && asked[0] != '\0')
			folder = asked;
		else if (home != NULL && home[0] != '\0')
			folder = home;
		else
			folder = ".";
		std::string leaf = name.empty() ? "Untitled" : name;
		// A slash would name another folder: the job "a/b" is written as "a-b.pdf".
		for (char& c : leaf) {
			if (c == '/')
				c = '-';
		}
		if (leaf == "." || leaf == "..")
			leaf = "Untitled";
		return folder + "/" + leaf + ".pdf";
	}
	void Close(bool keep)
	{
		if (pdf != NULL) {
			// Finishing writes out what is still pending, so the status has to be read after it
			// and before the file is renamed.
			cairo_surface_finish(pdf);
			if (cairo_surface_status(pdf) != CAIRO_STATUS_SUCCESS)
				keep = false;
			cairo_surface_destroy(pdf);
			pdf = NULL;
		}
		if (partial.empty())
			return;
		if (!keep || rename(partial.c_str(), target.c_str()) != 0)
			unlink(partial.c_str());
		// Makes a second call harmless: the destructor's Close(false) after a commit finds no name
		// and leaves the finished file alone.
		partial.clear();
	}
	// Draws the page's items at the resolution and adds the page to the file.
	status_t Render()
	{
		BRect paper = Paper();
		int32 dpi = Resolution();
		float scale = dpi / 72.0f;
		// A BRect's width is one less than the points it covers, hence the + 1. A4 at 300 dpi
		// gives 596 * 300 / 72 = 2483.3, rounded up to 2484 pixels.
		int32 width = (int32)ceilf((paper.Width() + 1) * scale);
		int32 height = (int32)ceilf((paper.Height() + 1) * scale);
		BBitmap sheet(BRect(0, 0, width - 1, height - 1), B_RGB32);
		if (sheet.InitCheck() != B_OK)
			return sheet.InitCheck();
		uint32* bits = (uint32*)sheet.Bits();
		std::fill(bits, bits + sheet.BitsLength() / 4, 0xffffffff);
		Painter painter;
		painter.SetTarget(&sheet);
		for (const PageItem& item : page) {
			PainterStateGuard guard(painter);
			painter.SetOrigin(BPoint(item.origin.x * scale, item.origin.y * scale));
			painter.SetScale(scale);
			Region clip;
			// The far edges are inclusive: at a scale of 2, points 10 to 19 become pixels 20 to
			// 39, where 19 * 2 would lose the last one.
			clip.Include(to_int_rect(BRect(item.clip.left * scale, item.clip.top * scale,
				(item.clip.right + 1) * scale - 1, (item.clip.bottom + 1) * scale - 1)));
			painter.SetClipping(clip);
			if (item.viewColor != B_TRANSPARENT_COLOR) {
				painter.SetHighColor(item.viewColor);
				// The origin is already set to the item's, so the clip is moved back into the
				// view's own coordinates.
				painter.FillRect(
					BRect(item.clip.left - item.origin.x, item.clip.top - item.origin.y,
						item.clip.right - item.origin.x, item.clip.bottom - item.origin.y));
			}
			painter.DrawPicture(item.picture.get(), BPoint(0, 0));
		}
		// The surface uses the sheet's memory without copying it, and so must be destroyed before
		// the sheet goes.
		cairo_surface_t* image = cairo_image_surface_create_for_data(
			(unsigned char*)bits, CAIRO_FORMAT_RGB24, width, height, sheet.BytesPerRow());
		cairo_t* cr = cairo_create(pdf);
		// One bitmap pixel takes 1 / scale points, which brings the sheet back to the size of the
		// paper.
		cairo_scale(cr, 1 / scale, 1 / scale);
		cairo_set_source_surface(cr, image, 0, 0);
		cairo_paint(cr);
		cairo_show_page(cr);
		cairo_status_t status = cairo_status(cr);
		cairo_destroy(cr);
		cairo_surface_destroy(image);
		page.clear();
		return status == CAIRO_STATUS_SUCCESS ? B_OK : B_IO_ERROR;
	}
};

} // namespace vkit

using vkit::PrintJobData;

BPrintJob::BPrintJob(const char* jobName) :
	fData(new PrintJobData())
{
	fData->name = jobName != NULL ? jobName : "";
}

BPrintJob::~BPrintJob()
{
	// A job never committed leaves no file.
	fData->Close(false);
	delete fData;
}

status_t
BPrintJob::ConfigPage()
{
	fData->Defaults();
	return B_OK;
}

status_t
BPrintJob::ConfigJob()
{
	fData->Defaults();
	return B_OK;
}

void
BPrintJob::BeginJob()
{
	if (fData->pdf != NULL)
		return;
	if (!fData->configured)
		fData->Defaults();
	fData->cancelled = false;
	fData->failed = false;
	fData->pages = 0;
	fData->target = fData->Target();
	// Written beside its place and renamed there when complete.
	std::string partial = fData->target + ".XXXXXX";
	// mkstemp() writes the generated name over the X's, so it needs a writable, terminated buffer.
	std::vector<char> name(partial.begin(), partial.end());
	name.push_back('\0');
	int fd = mkstemp(name.data());
	if (fd < 0) {
		fData->failed = true;
		return;
	}
	// Only the name is needed; cairo opens the file again by it.
	close(fd);
	fData->partial = name.data();
	BRect paper = fData->Paper();
	fData->pdf =
		cairo_pdf_surface_create(fData->partial.c_str(), paper.Width() + 1, paper.Height() + 1);
	if (cairo_surface_status(fData->pdf) != CAIRO_STATUS_SUCCESS) {
		fData->failed = true;
		// Also sets pdf back to NULL, so later drawing and spooling calls return early.
		fData->Close(false);
	}
}

void
BPrintJob::CommitJob()
{
	if (fData->pdf == NULL)
		return;
	// A page drawn but not spooled is printed too.
	if (!fData->page.empty())
		SpoolPage();
	// SpoolPage() above may have set failed, so this is decided after it. A job without pages
	// leaves no file.
	fData->Close(!fData->failed && !fData->cancelled && fData->pages > 0);
}

void
BPrintJob::CancelJob()
{
	fData->cancelled = true;
	fData->page.clear();
	fData->Close(false);
}

status_t
BPrintJob::SpoolPage()
{
	if (fData->pdf == NULL)
		return B_NO_INIT;
	// A page on which nothing was drawn still comes out, as a blank one.
	status_t status = fData->Render();
	if (status != B_OK) {
		fData->failed = true;
		return status;
	}
	fData->pages++;
	return B_OK;
}

bool
BPrintJob::CanContinue()
{
	return fData->pdf != NULL && !fData->cancelled && !fData->failed;
}

void
BPrintJob::DrawView(BView* view, BRect rect, BPoint where)
{
	if (view == NULL || fData->pdf == NULL || !rect.IsValid())
		return;
	// The view, then each child within the rectangle, each into a picture of its own.
	struct Walk {
		PrintJobData* data;
		void Record(BView* v, BRect area, BPoint at)
		{
			vkit::PageItem item;
			item.picture.reset(new BPicture());
			// Puts the area's left top at the requested place: an area starting at 10, printed at
			// 100, has its origin at 90.
			item.origin = at - area.LeftTop();
			item.clip = area.OffsetToCopy(at);
			item.viewColor = v->ViewColor();
			vkit::ViewTree::BeginPrinting(v, item.picture.get());
			// Keeps changes Draw() makes to the view's drawing state from outlasting the printing.
			v->PushState();
			v->Draw(area);
			v->PopState();
			vkit::ViewTree::EndPrinting(v);
			// Added before the children are visited, since Render() draws in list order and
			// children must land on top of their parent.
			data->page.push_back(std::move(item));
			for (int32 i = 0; i < v->CountChildren(); i++) {
				BView* child = v->ChildAt(i);
				if (child->IsHidden(child))
					continue;
				BRect inChild = child->ConvertFromParent(area) & child->Bounds();
				if (!inChild.IsValid())
					continue;
				// With a child at 50 in its parent, an area starting at 20 and printed at 100, the
				// child's part starts 50 - 20 = 30 further on, at 130.
				BPoint offset = child->ConvertToParent(inChild.LeftTop()) - area.LeftTop();
				Record(child, inChild, at + offset);
			}
		}
	};
	Walk walk{fData};
	walk.Record(view, rect, where);
}

BMessage*
BPrintJob::Settings()
{
	if (!fData->configured)
		fData->Defaults();
	// A copy, which the caller owns; changes to it count only once handed to SetSettings().
	return new BMessage(fData->settings);
}

void
BPrintJob::SetSettings(BMessage* archive)
{
	if (archive == NULL)
		return;
	fData->settings = *archive;
	// The message belongs to the job from the call on, so the caller must not use or delete it
	// afterwards.
	delete archive;
	fData->Defaults();
}

bool
BPrintJob::IsSettingsMessageValid(BMessage* archive) const
{
	BRect paper;
	return archive != NULL && archive->FindRect("paper_rect", &paper) == B_OK && paper.IsValid();
}

BRect
BPrintJob::PaperRect()
{
	if (!fData->configured)
		fData->Defaults();
	return fData->Paper();
}

BRect
BPrintJob::PrintableRect()
{
	if (!fData->configured)
		fData->Defaults();
	BRect printable;
	if (fData->settings.FindRect("printable_rect", &printable) != B_OK)
		printable = fData->Paper().InsetByCopy(vkit::kMargin, vkit::kMargin);
	return printable;
}

void
BPrintJob::GetResolution(int32* xdpi, int32* ydpi)
{
	int32 dpi = fData->Resolution();
	if (xdpi != NULL)
		*xdpi = dpi;
	if (ydpi != NULL)
		*ydpi = dpi;
}

int32
BPrintJob::FirstPage()
{
	int32 page = 1;
	fData->settings.FindInt32("first_page", &page);
	return page;
}

int32
BPrintJob::LastPage()
{
	int32 page = INT32_MAX;
	fData->settings.FindInt32("last_page", &page);
	return page;
}

int32
BPrintJob::PrinterType(void*) const
{
	return B_COLOR_PRINTER;
}
