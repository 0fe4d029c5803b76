/*
 * BPopUpMenu: a menu that opens where the program asks.
 * The class is declared here by name; the kit does not provide it yet.
 */
#ifndef _POP_UP_MENU_H
#define _POP_UP_MENU_H

#include <BeBuild.h>
#include <Menu.h>

class BPopUpMenu;

#endif /* _POP_UP_MENU_H */
