/*
 * The input box: a small modal window that asks for one line of text and sends the answer,
 * as 'IBAN' with the string "IB_ANSWER", to the window that opened it. A new box is made
 * for every question; it closes itself when Okay is pressed (or Enter typed in its field).
 * Closing it any other way sends nothing.
 */
#ifndef VILO_INPUT_BOX_WINDOW_H
#define VILO_INPUT_BOX_WINDOW_H

#include <Messenger.h>
#include <String.h>
#include <View.h>
#include <Window.h>

#include "ModalWindow.h"

class BButton;
class BStringView;
class BTextControl;

class InputBoxView : public BView {
public:
	InputBoxView(BRect frame);
	virtual ~InputBoxView();
};

class InputBoxWindow : public BWindow, public ModalWindow<InputBoxWindow> {
public:
	// The answer goes to answerTarget; when that window has ended by then, it is dropped.
	InputBoxWindow(BRect frame, const BMessenger& answerTarget);
	virtual ~InputBoxWindow();
	virtual void MessageReceived(BMessage* message);
	virtual bool QuitRequested();

	// Title, question and default answer; locks the window itself, so any thread may call it.
	virtual void SetTo(BString title, BString question, BString answer);

	void InitWindow();

private:
	InputBoxView* ptrInputBoxView;
	BButton* btnOkay;
	BTextControl* txtQuestion;
	BStringView* stvQuestion;
	BMessenger fAnswerTarget;
};

#endif // VILO_INPUT_BOX_WINDOW_H
