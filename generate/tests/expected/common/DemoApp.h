/*

DemoApp Header

Author: Jane Doe

2004 Created using VILO (https://vilo.example.org)

*/

#ifndef __DEMOAPP_H__
#define __DEMOAPP_H__

extern const char *APP_SIGNATURE;

class DemoApp : public BApplication
{
	public:
		DemoApp();
		virtual void MessageReceived(BMessage *message);
	private:

};

#endif
