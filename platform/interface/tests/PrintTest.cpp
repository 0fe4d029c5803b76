// Printing: the pages a program draws become a PDF file, and a cancelled job leaves none.
#include "ViewFixture.h"

#include <Message.h>
#include <PrintJob.h>

#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// Draws a red square and a line of text, and notes whether it was drawing for a job.
class PageView : public BView {
public:
	PageView(BRect frame) :
		BView(frame, "page", B_FOLLOW_NONE, B_WILL_DRAW)
	{
	}
	void Draw(BRect) override
	{
		// Once true it stays true, so the test can read it after the job's drawing is over, when
		// IsPrinting() is false again.
		printing = printing || IsPrinting();
		draws++;
		SetHighColor(255, 0, 0);
		FillRect(BRect(0, 0, 99, 99));
		SetHighColor(0, 0, 0);
		DrawString("Printed by the kit", BPoint(10, 130));
	}
	bool printing = false;
	int32 draws = 0;
};

// A file that cannot be opened gives an empty string, which the size check in the test then
// catches.
std::string
contents(const std::string& path)
{
	std::ifstream file(path, std::ios::binary);
	std::stringstream text;
	text << file.rdbuf();
	return text.str();
}

// The search resumes one character after each match, so overlapping matches count too: "aa" occurs
// twice in "aaa".
int32
count_of(const std::string& text, const std::string& what)
{
	int32 count = 0;
	for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
		count++;
	return count;
}

// The names in a folder, but . and ..
std::vector<std::string>
names_in(const std::string& folder)
{
	std::vector<std::string> names;
	DIR* dir = opendir(folder.c_str());
	// dir is tested before readdir() is called, so a folder that cannot be opened gives an empty
	// list.
	for (dirent* entry; dir != NULL && (entry = readdir(dir)) != NULL;) {
		std::string name = entry->d_name;
		if (name != "." && name != "..")
			names.push_back(name);
	}
	if (dir != NULL)
		closedir(dir);
	return names;
}

// mkdtemp() writes the name it chose over the X's, so it needs a writable buffer ending in a zero
// byte, not the string itself.
std::string
fresh_folder()
{
	std::string pattern = testing::TempDir() + "/vilo-print-XXXXXX";
	std::vector<char> name(pattern.begin(), pattern.end());
	name.push_back('\0');
	EXPECT_NE(mkdtemp(name.data()), nullptr);
	return name.data();
}

} // namespace

TEST(PrintTest, EachSpooledPageBecomesAPageOfThePdf)
{
	std::string folder = fresh_folder();
	BitmapView holder(300, 200);
	PageView* page = new PageView(BRect(0, 0, 199, 149));
	PageView* inner = new PageView(BRect(150, 10, 190, 50));
	holder->AddChild(page);
	page->AddChild(inner);

	BPrintJob job("Two pages");
	ASSERT_EQ(job.ConfigPage(), B_OK);
	EXPECT_EQ(job.PaperRect(), BRect(0, 0, 595, 842));
	// A margin of 36 on each side: 595 - 36 = 559 and 842 - 36 = 806.
	EXPECT_EQ(job.PrintableRect(), BRect(36, 36, 559, 806));
	int32 x, y;
	job.GetResolution(&x, &y);
	EXPECT_EQ(x, 300);
	EXPECT_EQ(job.FirstPage(), 1);
	BMessage* settings = job.Settings();
	ASSERT_NE(settings, nullptr);
	std::string path = folder + "/printed.pdf";
	// Names the output file; the message takes effect once it is handed back through
	// SetSettings().
	settings->AddString("vilo:file", path.c_str());
	EXPECT_TRUE(job.IsSettingsMessageValid(settings));
	job.SetSettings(settings);
	ASSERT_EQ(job.ConfigJob(), B_OK);

	job.BeginJob();
	ASSERT_TRUE(job.CanContinue());
	job.DrawView(page, page->Bounds(), job.PrintableRect().LeftTop());
	EXPECT_EQ(job.SpoolPage(), B_OK);
	// The second page takes only the top left 50 by 50 part of the view and places it at (100,
	// 100).
	job.DrawView(page, BRect(0, 0, 49, 49), BPoint(100, 100));
	EXPECT_EQ(job.SpoolPage(), B_OK);
	EXPECT_TRUE(page->printing);
	EXPECT_TRUE(inner->printing) << "the children are drawn too";
	EXPECT_FALSE(page->IsPrinting()) << "only while drawing for the job";
	// Not there before the job is committed.
	EXPECT_NE(access(path.c_str(), F_OK), 0);
	job.CommitJob();

	std::string pdf = contents(path);
	ASSERT_GT(pdf.size(), 200u);
	EXPECT_EQ(pdf.compare(0, 5, "%PDF-"), 0);
	EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
	// The page tree's "/Type /Pages" would match a bare "/Type /Page", so the character after it
	// is part of each search.
	EXPECT_EQ(count_of(pdf, "/Type /Page\n") + count_of(pdf, "/Type /Page ")
			+ count_of(pdf, "/Type /Page/"),
		2);
	// Also shows that no temporary file stays behind beside the PDF.
	EXPECT_EQ(names_in(folder), std::vector<std::string>{"printed.pdf"});
	unlink(path.c_str());
	rmdir(folder.c_str());
}

TEST(PrintTest, ACancelledOrAbandonedJobLeavesNoFile)
{
	std::string folder = fresh_folder();
	// These jobs name no file of their own, so their output goes to this folder, where any
	// leftover would be seen.
	setenv("VILO_PRINT_DIRECTORY", folder.c_str(), 1);
	BitmapView holder(200, 200);
	PageView* page = new PageView(BRect(0, 0, 149, 149));
	holder->AddChild(page);
	{
		BPrintJob job("Cancelled");
		job.BeginJob();
		job.DrawView(page, page->Bounds(), BPoint(0, 0));
		job.SpoolPage();
		job.CancelJob();
		EXPECT_FALSE(job.CanContinue());
		// Committing after a cancel must not bring the file back.
		job.CommitJob();
	}
	{
		BPrintJob job("Abandoned");
		job.BeginJob();
		job.DrawView(page, page->Bounds(), BPoint(0, 0));
		// The job goes out of scope with a page spooled but never committed, so its destructor has
		// to clean up.
		job.SpoolPage();
	}
	EXPECT_TRUE(names_in(folder).empty());

	// Named after the job in the print folder, a slash made a hyphen.
	{
		BPrintJob job("Report 1/2");
		job.BeginJob();
		job.DrawView(page, page->Bounds(), BPoint(0, 0));
		job.CommitJob(); // the page drawn is spooled
	}
	// Left as it was, the slash would make "Report 1" a folder in the path.
	EXPECT_EQ(names_in(folder), std::vector<std::string>{"Report 1-2.pdf"});
	unlink((folder + "/Report 1-2.pdf").c_str());
	rmdir(folder.c_str());
	// The environment belongs to the whole process, so later tests would otherwise print into a
	// folder that is gone.
	unsetenv("VILO_PRINT_DIRECTORY");
}
