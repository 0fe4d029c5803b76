/*
 * BPrintJob: pages that a program draws, printed into a PDF file. ConfigPage() and
 * ConfigJob() answer at once (no dialog): an A4 page, 595 x 842 points, printable within a
 * margin of 36 points, at 300 dots an inch, all pages; Settings() holds them. BeginJob()
 * starts the file, DrawView() puts a view's drawing (and its children's) onto the page,
 * SpoolPage() ends the page, CommitJob() finishes the file; CancelJob() leaves none.
 *
 * The file is "<job name>.pdf" (blanks kept, a slash made a hyphen) in the folder of
 * $VILO_PRINT_DIRECTORY, else the user's home folder; a settings message with the string
 * "vilo:file" names it outright. It takes its place only when it is complete.
 */
#ifndef _PRINT_JOB_H
#define _PRINT_JOB_H

#include <BeBuild.h>
#include <Picture.h>
#include <Rect.h>

class BMessage;
class BView;

namespace vkit {
struct PrintJobData;
}

class BPrintJob {
public:
	enum {
		B_BW_PRINTER = 0,
		B_COLOR_PRINTER
	};

	BPrintJob(const char* jobName);
	virtual ~BPrintJob();

	status_t ConfigPage();
	status_t ConfigJob();
	void BeginJob();
	void CommitJob();
	void CancelJob();
	status_t SpoolPage();
	bool CanContinue();

	// Draws the rectangle of the view (in its coordinates) with its left top at the point of
	// the page (in points), as the view's Draw() and its children draw it, IsPrinting() true.
	virtual void DrawView(BView* view, BRect rect, BPoint where);

	BMessage* Settings();
	void SetSettings(BMessage* archive);
	bool IsSettingsMessageValid(BMessage* archive) const;

	BRect PaperRect();
	BRect PrintableRect();
	void GetResolution(int32* xdpi, int32* ydpi);
	int32 FirstPage();
	int32 LastPage();
	int32 PrinterType(void* = NULL) const;

private:
	BPrintJob(const BPrintJob&) = delete;
	BPrintJob& operator=(const BPrintJob&) = delete;

	vkit::PrintJobData* fData;
};

#endif /* _PRINT_JOB_H */
