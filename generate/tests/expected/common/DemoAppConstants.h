/*

DemoApp Constants

Author: Jane Doe

2004 Created using VILO (https://vilo.example.org)

*/

#ifndef __DEMOAPPCONSTANTS_H__
#define __DEMOAPPCONSTANTS_H__

// Pointers to BWindows
extern DemoAppWindow* ptrDemoAppWindow;

// Product Name and Properties
const char projtitle[]="DemoApp";
const char projversion[]="v0.1";
const char projauthor[]="Jane Doe";

#endif
