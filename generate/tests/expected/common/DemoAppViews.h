/*

DemoApp Views Header

Author: Jane Doe

2003 Created using VILO (https://vilo.example.org)

*/

#ifndef __DemoAppVIEWS_H__
#define __DemoAppVIEWS_H__

#include "DemoApp.h"
#include "DemoAppWindows.h"

class DemoAppView : public BView
{
	public:
		DemoAppView(BRect frame);
		virtual void Draw(BRect updateRect);
};

#endif
