/*
 * BMenuField: a label and a pop-up menu that shows its choice.
 * The class is declared here by name; the kit does not provide it yet.
 */
#ifndef _MENU_FIELD_H
#define _MENU_FIELD_H

#include <BeBuild.h>
#include <Menu.h>
#include <View.h>

class BMenuField;

#endif /* _MENU_FIELD_H */
