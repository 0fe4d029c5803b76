// The input box that asks the Menu Creator's questions.
#include "InputBoxWindow.h"

#include <Button.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <StringView.h>
#include <TextControl.h>

#include "MessageCodes.h"
#include "Placement.h"
#include "WindowAccess.h"

#include <stdio.h>


InputBoxView::InputBoxView(BRect frame) :
	BView(frame, "InputBoxView", B_FOLLOW_ALL_SIDES, B_WILL_DRAW)
{
	SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
}


InputBoxView::~InputBoxView()
{
}


InputBoxWindow::InputBoxWindow(BRect frame, const BMessenger& answerTarget) :
	// A modal window with a title bar, so that the title SetTo gives is seen: the answer
	// field covers the question label.
	BWindow(frame, "InputBox", B_TITLED_WINDOW_LOOK, B_MODAL_APP_WINDOW_FEEL,
		B_NOT_CLOSABLE | B_NOT_ZOOMABLE | B_NOT_RESIZABLE, B_CURRENT_WORKSPACE),
	fAnswerTarget(answerTarget)
{
	InitWindow();
	CenterWindowOnScreen(this);
	Show();

	// Once shown the box runs on its own thread, and may already have been answered.
	WindowLock lock(this);
	if (lock.IsLocked())
		txtQuestion->MakeFocus(true);
}


InputBoxWindow::~InputBoxWindow()
{
}


void
InputBoxWindow::InitWindow()
{
	BRect bounds = Bounds();
	stvQuestion = new BStringView(BRect(6, 8, bounds.right - 10, 18), "stvQuestion",
		"Question:", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);
	txtQuestion = new BTextControl(BRect(6, 4, bounds.right - 10, 18), "txtQuestion", "", "",
		new BMessage('TOky'), B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);
	txtQuestion->SetViewColor(0, 0, 0, 0);
	btnOkay = new BButton(
		BRect(bounds.right - 90, bounds.bottom - 35, bounds.right - 20, bounds.bottom - 15),
		"Okay", "Okay", new BMessage(kMsgOkay), B_FOLLOW_LEFT | B_FOLLOW_TOP,
		B_WILL_DRAW | B_NAVIGABLE);
	btnOkay->MakeDefault(true);

	ptrInputBoxView = new InputBoxView(bounds);
	AddChild(ptrInputBoxView, ChildAt(0));
	ptrInputBoxView->AddChild(stvQuestion);
	ptrInputBoxView->AddChild(txtQuestion);
	ptrInputBoxView->AddChild(btnOkay);
}


void
InputBoxWindow::SetTo(BString title, BString question, BString answer)
{
	WindowLock lock(this);
	if (!lock.IsLocked())
		return;
	SetTitle(title.String());
	stvQuestion->SetText(question.String());
	txtQuestion->SetText(answer.String());
	// Printed by design: part of what the workbench says on standard output.
	printf("SetTo %s\n", question.String());
	printf("SetTo %s\n", answer.String());
}


void
InputBoxWindow::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kMsgOkay:
		{
			BMessage answer(kMsgInputBoxAnswer);
			answer.AddString(kInputBoxAnswer, txtQuestion->Text());
			// A window that has ended answers B_BAD_PORT_ID: the answer is dropped.
			SendNotice(fAnswerTarget, &answer);
			Quit();
			break;
		}
		default:
			BWindow::MessageReceived(message);
	}
}


bool
InputBoxWindow::QuitRequested()
{
	return true;
}
