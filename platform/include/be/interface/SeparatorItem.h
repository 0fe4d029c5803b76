/* BSeparatorItem is declared with BMenuItem. */
#ifndef _SEPARATOR_ITEM_H
#define _SEPARATOR_ITEM_H

#include <MenuItem.h>

#endif /* _SEPARATOR_ITEM_H */
