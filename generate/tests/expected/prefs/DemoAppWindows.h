/*

DemoApp Windows Header

Author: Jane Doe

2004 Created using VILO (https://vilo.example.org)

*/

#ifndef __DEMOAPPWINDOWS_H__
#define __DEMOAPPWINDOWS_H__

#include "DemoApp.h"
#include "DemoAppViews.h"

class DemoAppView;

class DemoAppWindow : public BWindow
{
	public:
		DemoAppWindow(BRect frame);
		~DemoAppWindow();
		virtual bool QuitRequested();
		virtual void MessageReceived(BMessage *message);
	private:
		void InitWindow(void);

		void LoadSettings(BMessage *msg);
		void SaveSettings(void);
		DemoAppView*		ptrDemoAppView;
};

#endif
